/*
 * Checks what a dialog gets from the framework around it: its font, its template, its system menu,
 * command routing, string resources, and an orderly course when a handler throws or a signal ends
 * the run. Most tests act inside RunModal on a CTestDlg; those where no dialog should come up call
 * DoModal directly. Where a message box is expected, a MessageBoxAnswerer is set up before the
 * step that raises it. The signal tests change state of the whole process, so the handlers must be
 * installed before a signal is raised, and a changed mask or disposition must be put back.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <QApplication>
#include <QFontDatabase>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <new>
#include <stdexcept>

#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/qt/placement/dialog_units.h"
#include "platform/qt/session/end_of_run.h"
#include "platform/wnd.h"
#include "tests/support/modal_run.h"
#include "tests/support/test_app.h"
#include "tests/support/test_dialog.h"

namespace {

TEST(DialogServices, ADialogHasItsOwnFontWhereInstalledAndTheSansSerifFaceElsewhere) {
    // The fallback face depends on the machine, so the expected name is asked of Qt and not
    // written down.
    const std::string general =
        QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
    const struct {
        const char* face;
        int pointSize;
        std::string family;
    } cases[] = {{"DejaVu Serif", 9, "DejaVu Serif"},
                 {"MS Sans Serif", 8, general},
                 {"No Such Face", 12, general}};
    // The point size comes from the template even when the face does not: "No Such Face" at 12
    // gives the general family at 12. The first row needs DejaVu Serif installed.
    for (const auto& row : cases) {
        const QFont font = DialogFont({.caption = "",
                                       .cx = 0,
                                       .cy = 0,
                                       .flags = 0,
                                       .fontFace = row.face,
                                       .pointSize = row.pointSize,
                                       .controls = {}});
        EXPECT_EQ(font.family().toStdString(), row.family) << row.face;
        EXPECT_EQ(font.pointSize(), row.pointSize) << row.face;
        EXPECT_EQ(font.weight(), QFont::Normal) << row.face;
    }
}

TEST(DialogServices, MissingTemplateGivesMinusOneWithoutAWindow) {
    class CNoTemplateDlg : public CDialog {
    public:
        CNoTemplateDlg() : CDialog(12345) {}
    } dlg;
    // With no template there is no window for a RunModal lambda to act in, so DoModal is called
    // directly.
    EXPECT_EQ(dlg.DoModal(), -1);
}

TEST(DialogServices, FailedInitialTransferEndsTheDialogWithMinusOne) {
    CTestDlg dlg;
    dlg.m_bNameMissingControl = true;
    // The failure is reported in a box before DoModal returns, so something must be there to
    // answer it.
    MessageBoxAnswerer answerer;
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(answerer.Texts(), QStringList{"An unsupported operation was attempted."});
}

TEST(DialogServices, SystemMenuHasTheStandardItemsThenTheAppendedOnes) {
    CTestDlg dlg;
    RunModal(dlg, [&] {
        CMenu* menu = dlg.GetSystemMenu(FALSE);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->AppendMenu(MF_SEPARATOR));
        EXPECT_TRUE(menu->AppendMenu(MF_STRING, 0x0010, "&About..."));
        std::vector<UINT> ids;
        for (const CMenu::Item& item : menu->GetItems()) ids.push_back(item.id);
        // Separators have the id 0. The first three entries are the standard menu, the last two
        // those appended above.
        EXPECT_EQ(ids, (std::vector<UINT>{SC_MINIMIZE, 0, SC_CLOSE, 0, 0x0010}));
        EXPECT_EQ(dlg.GetSystemMenu(FALSE), menu) << "one menu per window";
        EXPECT_EQ(dlg.GetDlgItem(IDC_PUSH)->GetSystemMenu(FALSE), nullptr);

        // Reverting drops the appended items, and the menu comes back as it started.
        EXPECT_EQ(dlg.GetSystemMenu(TRUE), nullptr);
        std::vector<UINT> reverted;
        for (const CMenu::Item& item : dlg.GetSystemMenu(FALSE)->GetItems())
            reverted.push_back(item.id);
        EXPECT_EQ(reverted, (std::vector<UINT>{SC_MINIMIZE, 0, SC_CLOSE}));
        // The menu is fetched again after the revert, so nothing here relies on the earlier
        // pointer still being good.
        menu = dlg.GetSystemMenu(FALSE);
        EXPECT_TRUE(menu->AppendMenu(MF_SEPARATOR));
        EXPECT_TRUE(menu->AppendMenu(MF_STRING, 0x0010, "&About..."));

        // Chosen from the popup, an item arrives as a system command.
        QTimer::singleShot(0, [] {
            // This runs from the event loop of the open popup. It is queued before the key press
            // because the command must have arrived by the time that press returns.
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            QTest::keyClick(popup, Qt::Key_Up);  // from no item, Up selects the last one
            QTest::keyClick(popup, Qt::Key_Return);
        });
        // With the focus on a button, Shift+F10 opens the system menu; in an edit field it would
        // open the field's edit menu.
        PressKey(dlg, Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_EQ(dlg.m_nLastSysCommand, 0x0010u);
        EXPECT_TRUE(WidgetOf(dlg)->isVisible());
    });
}

TEST(DialogServices, CloseSystemCommandCancelsTheDialog) {
    CTestDlg dlg;
    // Windows keeps the low four bits of a system command for itself, so SC_CLOSE must be
    // recognised with them masked off.
    EXPECT_EQ(RunModal(dlg, [&] { dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE | 0x2, 0); }), IDCANCEL);
    // The handler still sees the value as it was sent, low bits included.
    EXPECT_EQ(dlg.m_nLastSysCommand, SC_CLOSE | 0x2u);
}

TEST(DialogServices, CommandsTheDialogLeavesGoOnToTheApplication) {
    CTestDlg dlg;
    RunModal(dlg, [&] {
        const int before = TestApp::Get().m_nHelpRequests;
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
        // The dialog has no handler for ID_HELP, so the command passes to the application, whose
        // shared counter grows by one.
        EXPECT_EQ(TestApp::Get().m_nHelpRequests, before + 1);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(0x7FFF, 0), 0);  // nobody's: ignored
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PUSH, BN_CLICKED), 0);
        EXPECT_EQ(dlg.m_nPushes, 1);
    });
}

TEST(DialogServices, StringResourcesAreEmptyAndFalseWhenAbsent) {
    CString text = "old";
    EXPECT_FALSE(text.LoadString(4242));
    // A failed load empties the string, so old text cannot be taken for the resource.
    EXPECT_EQ(text, "");
    EXPECT_TRUE(text.LoadString(0xF110));
    EXPECT_EQ(text, "Please enter an integer.");
}

}  // namespace

namespace {

TEST(DialogServices, AHandlerThatThrowsIsReportedOnceAndTheDialogGoesOn) {
    const struct {
        const char* what;
        std::function<void()> fail;
    } cases[] = {
        {"a standard exception", [] { throw std::length_error("too long"); }},
        {"a framework exception", [] { throw CNotSupportedException(); }},
        {"out of memory", [] { throw std::bad_alloc(); }},
    };
    for (const auto& c : cases) {
        CTestDlg dlg;
        dlg.m_onPush = c.fail;
        MessageBoxAnswerer answerer;
        RunModal(dlg, [&] {
            // The handler throws inside Qt's event delivery, which exceptions must not cross, so
            // it has to be caught and reported before control returns to Qt.
            QTest::mouseClick(WidgetOf(*dlg.GetDlgItem(IDC_PUSH)), Qt::LeftButton);
            EXPECT_EQ(answerer.Boxes().size(), 1u) << c.what;
            EXPECT_TRUE(WidgetOf(dlg)->isVisible()) << c.what << ": the dialog stays up";
            EXPECT_EQ(CDialog::GetActiveDialog(), &dlg) << c.what;
            dlg.m_onPush = nullptr;
            QTest::mouseClick(WidgetOf(*dlg.GetDlgItem(IDC_PUSH)), Qt::LeftButton);
            // The count is 2 because the click whose handler threw was counted as well.
            EXPECT_EQ(dlg.m_nPushes, 2) << c.what << ": and goes on taking clicks";
        });
        // Counted again after the dialog has ended, to show that closing added no second report.
        // The assertion also guards the index below.
        ASSERT_EQ(answerer.Boxes().size(), 1u) << c.what;
        EXPECT_TRUE(answerer.Boxes()[0].warningIcon) << c.what;
        EXPECT_EQ(CDialog::GetActiveDialog(), nullptr) << c.what;
    }
}

// Each of the signals that a terminal, a logout or `kill` sends to end a run.
TEST(DialogServices, EveryEndSignalEndsEveryOpenDialogAndMessageBoxAsEscDoes) {
    // Without these handlers the default action of each of the three signals would kill the test
    // process.
    InstallEndOfRunRequests();
    const struct {
        int number;
        const char* name;
    } endSignals[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}};
    for (const auto& sent : endSignals) {
        CTestDlg outer, inner;
        INT_PTR innerResult = 0;
        bool boxEnded = false;
        EXPECT_EQ(RunModal(outer,
                           [&] {
                               innerResult = RunModal(inner, [&] {
                                   // The timer is queued first and fires in the message box's own
                                   // event loop, so the signal comes with three levels open: the
                                   // box, the inner dialog and the outer one.
                                   QTimer::singleShot(0, [&] { raise(sent.number); });
                                   AfxMessageBox("Open when the signal comes");
                                   // Reached only once AfxMessageBox has returned, so the box
                                   // ended in the ordinary way.
                                   boxEnded = true;
                               });
                           }),
                  IDCANCEL)
            << sent.name;
        EXPECT_EQ(innerResult, IDCANCEL) << sent.name;
        EXPECT_TRUE(boxEnded) << sent.name;
        // One signal has unwound all the levels; none is left registered as active for the next
        // round.
        EXPECT_EQ(CDialog::GetActiveDialog(), nullptr) << sent.name;
    }
}

// A parent that blocked the signals hands its mask on through exec; nohup hands on an ignored
// SIGHUP.
TEST(DialogServices, EndSignalsThatTheParentBlockedStillEndTheRunAndNohupIsKept) {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&blocked, signal);
    // This stands for the mask inherited from a parent. It applies to the calling thread only.
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &blocked, nullptr), 0);
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);

    InstallEndOfRunRequests();
    sigset_t now;
    // With a null set nothing is changed; the current mask is just read into now.
    ASSERT_EQ(pthread_sigmask(SIG_SETMASK, nullptr, &now), 0);
    // The results are noted here and asserted only after the mask and the SIGHUP action are
    // restored, so that a failed assertion does not leave them changed for later tests.
    const bool termBlocked = sigismember(&now, SIGTERM), intBlocked = sigismember(&now, SIGINT);
    struct sigaction hangUp {};
    sigaction(SIGHUP, nullptr, &hangUp);
    sigaction(SIGHUP, &before, nullptr);
    pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
    ASSERT_FALSE(termBlocked);
    ASSERT_FALSE(intBlocked);
    // An ignored SIGHUP must stay ignored, or a run started under nohup would end with its
    // terminal.
    EXPECT_EQ(hangUp.sa_handler, SIG_IGN);
    // SIGHUP is left out, as its earlier action has been put back and this test is about its being
    // ignored.
    for (const int signal : {SIGTERM, SIGINT}) {
        CTestDlg dlg;
        EXPECT_EQ(RunModal(dlg,
                           [&] {
                               QTimer::singleShot(0, [&] { raise(signal); });
                               AfxMessageBox("Open when the signal comes");
                           }),
                  IDCANCEL)
            << signal;
    }
}

}  // namespace
