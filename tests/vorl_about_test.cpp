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

}  // namespace
