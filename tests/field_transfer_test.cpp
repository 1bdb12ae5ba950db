/*
 * Runs CTestDlg through RunModal and checks what UpdateData carries between its members and its
 * controls: FALSE writes the members out, TRUE reads the controls in. The checks run in the lambda
 * given to RunModal, while the dialog is up. Where a transfer is meant to fail, a
 * MessageBoxAnswerer is set up before the call and keeps the message texts for the assertions. The
 * m_onExchange hook lets a test act in the middle of a transfer, and the tests that set it clear
 * it before their lambda ends.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/exceptions.h"
#include "platform/wnd.h"
#include "tests/support/modal_run.h"
#include "tests/support/test_dialog.h"

namespace {

// The cast is unchecked and GetDlgItem's result is dereferenced at once, so the id must belong to
// an existing control whose widget is a QLineEdit.
QLineEdit* Edit(CWnd& dialog, UINT id) {
    return static_cast<QLineEdit*>(WidgetOf(*dialog.GetDlgItem(id)));
}

TEST(FieldTransfer, ToTheControlsWritesEveryFieldAndFiresNoHandler) {
    CTestDlg dlg;
    dlg.m_nChoice = 2;
    dlg.m_nFirst = -5;
    // This is 100 times 2147483647, so a transfer that narrowed the field to 32 bits would show
    // another text.
    dlg.m_nWide = 214748364700;
    dlg.m_strLabel = "3k100";
    RunModal(dlg, [&] {
        // No UpdateData call comes before these checks: what was set before RunModal must already
        // stand in the controls when the lambda starts.
        const int changesAtStart = dlg.m_nFirstChanges;
        EXPECT_EQ(changesAtStart, 0) << "the initial transfer is no user edit";
        EXPECT_EQ(Edit(dlg, IDC_FIRST)->text(), "-5");
        EXPECT_EQ(Edit(dlg, IDC_WIDE)->text(), "214748364700");
        EXPECT_EQ(dlg.GetDlgItem(IDC_LABEL)->GetWindowText(), "3k100");
        // The choice is an index from 0, so 2 means the third button.
        EXPECT_EQ(dlg.GetDlgItem(IDC_R3)->GetCheck(), 1);

        dlg.m_nFirst = 12;
        EXPECT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(Edit(dlg, IDC_FIRST)->text(), "12");
        EXPECT_EQ(dlg.m_nFirstChanges, 0);

        // TypeText is given the dialog and no control, so the edit needs the focus first. One
        // typed character takes the count from 0 to 1.
        Edit(dlg, IDC_FIRST)->setFocus();
        TypeText(dlg, "3");
        EXPECT_EQ(dlg.m_nFirstChanges, 1) << "a user's edit reaches the handler";
    });
}

TEST(FieldTransfer, FromTheControlsReadsEveryField) {
    CTestDlg dlg;
    RunModal(dlg, [&] {
        // Blanks on both sides and leading zeros are accepted: " 007 " reads as 7.
        Edit(dlg, IDC_FIRST)->setText(" 007 ");
        Edit(dlg, IDC_SECOND)->setText("-2147483648");
        // Twenty nines lie beyond 9223372036854775807, the largest 64-bit value, yet the transfer
        // succeeds with that limit instead of failing.
        Edit(dlg, IDC_WIDE)->setText("99999999999999999999");
        dlg.GetDlgItem(IDC_R2)->SetCheck(1);
        dlg.GetDlgItem(IDC_LABEL)->SetWindowText("seen");
        EXPECT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_nChoice, 1);
        EXPECT_EQ(dlg.m_nFirst, 7);
        EXPECT_EQ(dlg.m_nSecond, -2147483648);
        EXPECT_EQ(dlg.m_nWide, INT64_MAX) << "clamped at the limit of its own type";
        EXPECT_EQ(dlg.m_strLabel, "seen");
        // The next transfer to the controls shows the number as it was read.
        EXPECT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(Edit(dlg, IDC_FIRST)->text(), "7");
    });
}

TEST(FieldTransfer, FailureStopsAtTheFirstInvalidFieldAndSelectsIt) {
    CTestDlg dlg;
    dlg.m_nFirst = 1;
    dlg.m_nSecond = 2;
    dlg.m_nWide = 3;
    RunModal(dlg, [&] {
        dlg.GetDlgItem(IDC_R1)->SetCheck(1);
        Edit(dlg, IDC_FIRST)->setText("41");
        // The text begins with a number but is refused as a whole, unlike IniValueToInt, which
        // reads 12 from the same text.
        Edit(dlg, IDC_SECOND)->setText("12abc");
        // A second invalid field: if the transfer went on after the first failure, a second
        // message would appear.
        Edit(dlg, IDC_WIDE)->setText("also bad");
        dlg.GetDlgItem(IDC_LABEL)->SetWindowText("changed");
        // The focus starts on the button, so finding it on the failing edit later proves that the
        // failure moved it.
        dlg.GetDlgItem(IDC_PUSH)->SetFocus();

        MessageBoxAnswerer answerer;
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        // ASSERT rather than EXPECT, because the lines below index Boxes()[0] and need one box to
        // be there.
        ASSERT_EQ(answerer.Texts(), QStringList{"Please enter an integer."}) << "one message only";
        EXPECT_TRUE(answerer.Boxes()[0].warningIcon);
        EXPECT_EQ(answerer.Boxes()[0].caption, "vorltest");
        EXPECT_TRUE(answerer.Boxes()[0].ownerBlocked);

        EXPECT_EQ(dlg.m_nChoice, 0) << "fields before the failing one are read";
        EXPECT_EQ(dlg.m_nFirst, 41);
        EXPECT_EQ(dlg.m_nSecond, 2) << "the failing field keeps its value";
        EXPECT_EQ(dlg.m_nWide, 3) << "fields after it are not read";
        EXPECT_EQ(dlg.m_strLabel, "");
        QLineEdit* failed = Edit(dlg, IDC_SECOND);
        EXPECT_EQ(FocusedWidget(dlg), failed);
        EXPECT_EQ(failed->selectedText(), "12abc");
        EXPECT_EQ(failed->text(), "12abc") << "the controls are not changed by the failure";
        EXPECT_EQ(AfxGetLockoutWindow(), nullptr);
    });
}

TEST(FieldTransfer, RadioGroupCountsOnlyRadioButtonsUpToTheNextGroupMark) {
    CTestDlg dlg;
    RunModal(dlg, [&] {
        CWnd* radios[] = {dlg.GetDlgItem(IDC_R1), dlg.GetDlgItem(IDC_R2), dlg.GetDlgItem(IDC_R3)};
        CWnd* outside = dlg.GetDlgItem(IDC_R_OUTSIDE);
        // The values -1, 3 and 7 match none of the three buttons and must leave them all
        // unchecked, without making the transfer fail.
        const struct {
            int value;
            int checked[3];
        } toControls[] = {{0, {1, 0, 0}},  {1, {0, 1, 0}}, {2, {0, 0, 1}},
                          {-1, {0, 0, 0}}, {3, {0, 0, 0}}, {7, {0, 0, 0}}};
        for (const auto& c : toControls) {
            // Checked anew in each round, so that a transfer clearing it would show whatever the
            // round before did.
            outside->SetCheck(1);
            dlg.m_nChoice = c.value;
            ASSERT_TRUE(dlg.UpdateData(FALSE));
            for (int i = 0; i < 3; ++i) EXPECT_EQ(radios[i]->GetCheck(), c.checked[i]) << c.value;
            EXPECT_EQ(outside->GetCheck(), 1)
                << "a radio button after the group mark is not touched";
        }

        // From the controls: the last checked button in window order, -1 for none.
        for (CWnd* radio : radios) radio->SetCheck(0);
        // With the three buttons clear, this one is the only candidate left. Reading -1 shows that
        // it is not counted as index 3.
        outside->SetCheck(1);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_nChoice, -1);
        radios[0]->SetCheck(1);
        radios[2]->SetCheck(1);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_nChoice, 2);
    });
}

TEST(FieldTransfer, AnEqualTextIsNotRewritten) {
    CTestDlg dlg;
    dlg.m_nFirst = 12345;
    RunModal(dlg, [&] {
        QLineEdit* edit = Edit(dlg, IDC_FIRST);
        edit->setFocus();
        // QLineEdit::setText moves the cursor to the end, here 5. A cursor still at 2 after the
        // transfer shows that the text was left alone.
        edit->setCursorPosition(2);
        const int changes = dlg.m_nFirstChanges;
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(edit->cursorPosition(), 2);
        EXPECT_EQ(dlg.m_nFirstChanges, changes);
    });
}

TEST(FieldTransfer, MissingControlIsReportedOnceAndDoesNotMoveTheFocus) {
    CTestDlg dlg;
    RunModal(dlg, [&] {
        dlg.GetDlgItem(IDC_PUSH)->SetFocus();
        // Set once the dialog is up, so the initial transfer does not meet it, and reset before
        // the lambda ends.
        dlg.m_bNameMissingControl = true;
        MessageBoxAnswerer answerer;
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_FALSE(dlg.UpdateData(FALSE));
        // Two messages for two calls: each direction of the transfer reports the missing control
        // once.
        EXPECT_EQ(answerer.Texts(), (QStringList{"An unsupported operation was attempted.",
                                                 "An unsupported operation was attempted."}));
        EXPECT_EQ(FocusedWidget(dlg), WidgetOf(*dlg.GetDlgItem(IDC_PUSH)));
        dlg.m_bNameMissingControl = false;
    });
}

TEST(FieldTransfer, LockoutLastsForTheCallAndNestsWithOtherDialogs) {
    CTestDlg outer;
    RunModal(outer, [&] {
        CTestDlg inner;
        // Both start as null, so the test also fails if the hook never runs.
        CWnd* seenInside = nullptr;
        CWnd* seenAfterInner = nullptr;
        outer.m_onExchange = [&](CDataExchange*) {
            seenInside = AfxGetLockoutWindow();
            RunModal(inner, [&] {
                // The inner dialog is already running here, and the lockout must still name the
                // outer one, whose transfer is in progress.
                EXPECT_EQ(AfxGetLockoutWindow(), &outer);
                inner.UpdateData(TRUE);
            });
            seenAfterInner = AfxGetLockoutWindow();
        };
        // This call runs the hook, and with it the whole inner dialog, before it returns.
        outer.UpdateData(FALSE);
        // The hook refers to inner and the two pointers, which end with this lambda, while outer
        // lives on. It must be cleared before they go.
        outer.m_onExchange = nullptr;
        EXPECT_EQ(seenInside, &outer);
        EXPECT_EQ(seenAfterInner, &outer) << "the inner transfer restores the outer lockout";
        EXPECT_EQ(AfxGetLockoutWindow(), nullptr);
    });
}

TEST(FieldTransfer, OutOfMemoryIsReportedAndRestoresTheLockout) {
    CTestDlg dlg;
    RunModal(dlg, [&] {
        dlg.m_onExchange = [](CDataExchange*) { throw std::bad_alloc(); };
        MessageBoxAnswerer answerer;
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_EQ(answerer.Texts(), QStringList{"Out of memory."});
        EXPECT_EQ(AfxGetLockoutWindow(), nullptr);
        // The same dialog is used again after the first exception, so this also shows that a
        // failed transfer does not block the next one.
        dlg.m_onExchange = [](CDataExchange*) { throw CException(); };
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        // The answerer still holds the text of the first failure, hence last().
        EXPECT_EQ(answerer.Texts().last(), "Internal application error.");
        dlg.m_onExchange = nullptr;
    });
}

}  // namespace
