#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "dialogs/vorl_dlg.h"
#include "res/version.h"
#include "res/vorl_resources.h"
#include "tests/support/modal_run.h"

namespace {

class AboutBox : public ::testing::Test {
protected:
    void SetUp() override {
        m_dlg.m_nDieType = 3;
        m_dlg.m_nCount = 2;
    }

    // Opens the about box from the main dialog's system menu and does `inBox` while it is open.
    void OpenAbout(const std::function<void(CDialog& about)>& inBox) {
        NextDialog about("the about box", inBox);
        QTimer::singleShot(0, [] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            QTest::keyClick(popup, Qt::Key_Up);  // the last item
            QTest::keyClick(popup, Qt::Key_Return);
        });
        PressKey(m_dlg, Qt::Key_F10, Qt::ShiftModifier);  // on Hoď, which has the focus
    }

    CVorlDlg m_dlg;
};

// Chooses the item `downs` places down a window's menu, opened as a user does with Shift+F10 on
// its focused button, and returns the texts the menu showed, "-" for a separator.
QStringList ChooseFromWindowMenu(CWnd& window, int downs) {
    QStringList shown;
    bool chosen = false;
    QTimer::singleShot(0, [&, downs] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        for (const QAction* action : popup->actions()) {
            shown << (action->isSeparator() ? "-" : action->text());
        }
        for (int i = 0; i < downs; ++i) QTest::keyClick(popup, Qt::Key_Down);
        chosen = true;
        QTest::keyClick(popup, Qt::Key_Return);
    });
    PressKey(window, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(chosen) << "no window menu opened";
    return shown;
}

TEST_F(AboutBox, SystemMenuEndsWithTheAboutItem) {
    RunModal(m_dlg, [&] {
        const auto& items = m_dlg.GetSystemMenu(FALSE)->GetItems();
        ASSERT_GE(items.size(), 2u);
        EXPECT_EQ(items[items.size() - 2].flags, MF_SEPARATOR);
        EXPECT_EQ(items.back().id, UINT(IDM_ABOUTBOX));
        EXPECT_EQ(items.back().text, "&O Programu...");
    });
}

TEST_F(AboutBox, ShowsTheIconAndVersionWithTheFocusOnOk) {
    RunModal(m_dlg, [&] {
        OpenAbout([&](CDialog& about) {
            QWidget* box = WidgetOf(about);
            EXPECT_EQ(box->windowTitle(), "O programu Vorl");
            EXPECT_EQ(FocusedWidget(about), WidgetOf(*about.GetDlgItem(IDOK)));
            EXPECT_EQ(QApplication::activeModalWidget(), box) << "the main dialog takes no input";
            auto* picture = static_cast<QLabel*>(WidgetOf(*ControlsOf(about)[0]));
            EXPECT_EQ(picture->pixmap().size(), QSize(32, 32));
            EXPECT_EQ(ControlsOf(about)[1]->GetWindowText(), "Vorl verze " VORL_VERSION);
        });
    });
}

// The box's controls in window order at pixels worked out by hand, as for the main window: a
// dialog unit is 7/4 pixels across and 13/8 down on the tests' font, rounded half up. The icon
// takes the size of its picture, not the size it is given.
TEST_F(AboutBox, EveryControlStandsAtThePixelsWorkedOutByHandInWindowOrder) {
    const auto across = [](int units) { return (units * 7 + 2) / 4; };
    const auto down = [](int units) { return (units * 13 + 4) / 8; };
    const struct {
        const char* kind;
        int x, y, cx, cy;
    } rows[] = {{"QLabel", 11, 17, 0, 0},   {"QLabel", 40, 10, 119, 8},
                {"QLabel", 40, 25, 119, 8}, {"QPushButton", 178, 7, 50, 14},
                {"QLabel", 40, 40, 123, 8}, {"QGroupBox", 20, 55, 190, 25},
                {"QLabel", 80, 65, 82, 8}};
    RunModal(m_dlg, [&] {
        OpenAbout([&](CDialog& about) {
            EXPECT_EQ(WidgetOf(about)->size(), QSize(411, 146)) << "235 x 90 units";
            const auto& controls = ControlsOf(about);
            ASSERT_EQ(controls.size(), std::size(rows));
            for (std::size_t i = 0; i < std::size(rows); ++i) {
                const auto& row = rows[i];
                QWidget* widget = WidgetOf(*controls[i]);
                EXPECT_TRUE(widget->inherits(row.kind)) << "row " << i + 1;
                const QSize size = i == 0 ? QSize(32, 32) : QSize(across(row.cx), down(row.cy));
                EXPECT_EQ(widget->geometry(), QRect(QPoint(across(row.x), down(row.y)), size))
                    << "row " << i + 1;
            }
            EXPECT_EQ(controls[3]->GetWindowText(), "OK");
            EXPECT_EQ(controls[3]->GetDlgCtrlID(), UINT(IDOK));
        });
    });
}

TEST_F(AboutBox, EveryWayOfClosingItLeavesTheMainDialogAsItWas) {
    const std::function<void(CDialog&)> closings[] = {
        [](CDialog& about) { PressKey(about, Qt::Key_Return); },
        [](CDialog& about) { PressKey(about, Qt::Key_Escape); },
        [](CDialog& about) { WidgetOf(about)->close(); },
        [](CDialog& about) {
            QTest::mouseClick(WidgetOf(*about.GetDlgItem(IDOK)), Qt::LeftButton);
        },
    };
    RunModal(m_dlg, [&] {
        const auto before = std::make_tuple(m_dlg.m_nDieType, m_dlg.m_nCount, m_dlg.m_nFrom,
                                            m_dlg.m_nTo, m_dlg.m_nResult, m_dlg.m_strLabel10);
        for (const auto& close : closings) {
            bool closed = false;
            OpenAbout([&](CDialog& about) {
                close(about);
                closed = !WidgetOf(about)->isVisible();
            });
            EXPECT_TRUE(closed);
            EXPECT_EQ(std::make_tuple(m_dlg.m_nDieType, m_dlg.m_nCount, m_dlg.m_nFrom, m_dlg.m_nTo,
                                      m_dlg.m_nResult, m_dlg.m_strLabel10),
                      before);
            EXPECT_EQ(m_dlg.GetDlgItem(IDC_TO)->GetWindowText(), "20");
            EXPECT_TRUE(WidgetOf(m_dlg)->isVisible());
        }
    });
}

// Each window's own frame: the main window has a task-bar entry and a minimise button; the box is
// a dialog over it with a close box alone; neither can be maximised, stays on top or asks for
// help.
TEST_F(AboutBox, BothWindowsHaveTheFlagsOfTheirFramesAndNoOther) {
    const struct {
        Qt::WindowType flag;
        const char* name;
        bool main, about;
    } flags[] = {{Qt::WindowTitleHint, "title", true, true},
                 {Qt::WindowSystemMenuHint, "window menu", true, true},
                 {Qt::WindowCloseButtonHint, "close box", true, true},
                 {Qt::WindowMinimizeButtonHint, "minimise", true, false},
                 {Qt::WindowMaximizeButtonHint, "maximise", false, false},
                 {Qt::WindowContextHelpButtonHint, "help button", false, false},
                 {Qt::WindowStaysOnTopHint, "on top", false, false},
                 {Qt::FramelessWindowHint, "frameless", false, false}};
    RunModal(m_dlg, [&] {
        QWidget* main = WidgetOf(m_dlg);
        EXPECT_EQ(main->windowType(), Qt::Window);
        EXPECT_EQ(main->minimumSize(), main->maximumSize());
        OpenAbout([&](CDialog& about) {
            QWidget* box = WidgetOf(about);
            EXPECT_EQ(box->windowType(), Qt::Dialog);
            EXPECT_EQ(box->minimumSize(), box->maximumSize()) << "a fixed frame";
            for (const auto& flag : flags) {
                EXPECT_EQ(bool(main->windowFlags() & flag.flag), flag.main)
                    << "main window, " << flag.name;
                EXPECT_EQ(bool(box->windowFlags() & flag.flag), flag.about)
                    << "about box, " << flag.name;
            }
        });
    });
}

// Every item of both window menus, chosen as a user chooses it.
TEST_F(AboutBox, EveryItemOfBothWindowMenusDoesWhatItSays) {
    const QStringList mainMenu{"Minimize", "-", "Close", "-", "&O Programu..."};
    // Minimize, two places down past the separator Close, and the about box.
    EXPECT_EQ(RunModal(m_dlg,
                       [&] {
                           EXPECT_EQ(ChooseFromWindowMenu(m_dlg, 1), mainMenu);
                           EXPECT_TRUE(WidgetOf(m_dlg)->isMinimized());
                           WidgetOf(m_dlg)->showNormal();
                           bool aboutShown = false;
                           {
                               NextDialog about("the about box", [&](CDialog& box) {
                                   aboutShown = WidgetOf(box)->isVisible();
                                   EXPECT_EQ(ChooseFromWindowMenu(box, 1), QStringList{"Close"});
                                   EXPECT_FALSE(WidgetOf(box)->isVisible());
                               });
                               ChooseFromWindowMenu(m_dlg, 3);
                           }
                           EXPECT_TRUE(aboutShown);
                           EXPECT_FALSE(WidgetOf(m_dlg)->isMinimized());
                           EXPECT_TRUE(WidgetOf(m_dlg)->isVisible());
                           EXPECT_EQ(ChooseFromWindowMenu(m_dlg, 2), mainMenu);
                       }),
              IDCANCEL);
}

}  // namespace
