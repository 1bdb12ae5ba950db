/*
 * Drives an open modal dialog with keys, clicks and typed text, and checks where the focus goes,
 * which handlers run and what the fields hold. A test builds a CTestDlg, sets any starting
 * members, and hands RunModal a lambda that acts while the dialog is up; the value RunModal
 * returns is compared with the id that should have ended it. The counters in the dialog show which
 * notifications arrived. The clipboard and the application object outlive a single dialog, so
 * tests that use them set or read their state first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include "platform/wnd.h"
#include "tests/support/modal_run.h"
#include "tests/support/test_app.h"
#include "tests/support/test_dialog.h"

namespace {

// The id must belong to a control of the dialog, as the result of GetDlgItem is dereferenced
// unchecked.
QWidget* Widget(CWnd& dialog, UINT id) {
    return WidgetOf(*dialog.GetDlgItem(id));
}
QLineEdit* Edit(CWnd& dialog, UINT id) {
    // The cast is not checked either, so the id must be that of an edit field.
    return static_cast<QLineEdit*>(Widget(dialog, id));
}

TEST(DialogKeys, FocusStartsOnTheFirstTabStopAndTabVisitsTheTabStopsInWindowOrder) {
    CTestDlg dlg;
    RunModal(dlg, [&] {
        EXPECT_EQ(FocusedWidget(dlg), Widget(dlg, IDC_PUSH));
        // Seven Tabs go once round and end on the button where they began, so the wrap from the
        // last stop to the first is covered too. The read-only field is a stop like the others.
        const UINT order[] = {IDC_FIRST,    IDC_SECOND, IDC_WIDE, IDC_DIGITS,
                              IDC_READONLY, IDOK,       IDC_PUSH};
        for (UINT id : order) {
            PressKey(dlg, Qt::Key_Tab);
            EXPECT_EQ(FocusedWidget(dlg), Widget(dlg, id)) << id;
        }
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held. From the
        // push button it steps back to OK.
        PressKey(dlg, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(FocusedWidget(dlg), Widget(dlg, IDOK));
    });
}

TEST(DialogKeys, EnterPressesTheFocusedButtonElseTheDefaultOne) {
    CTestDlg dlg;
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           // The focus is still on the push button where it started, so Return
                           // must press that and not OK, which would end the dialog before the
                           // next step.
                           PressKey(dlg, Qt::Key_Return);
                           EXPECT_EQ(dlg.m_nPushes, 1);
                           Widget(dlg, IDC_FIRST)->setFocus();
                           // Key_Enter is the keypad's key, and the focus is now in an edit field,
                           // so the press falls to the default button and the run ends with IDOK.
                           PressKey(dlg, Qt::Key_Enter);
                       }),
              IDOK);
}

TEST(DialogKeys, OkStaysOpenWhileAFieldIsInvalid) {
    CTestDlg dlg;
    // The field starts from 8, so the 9 found at the end can only have come from the text typed
    // over it.
    dlg.m_nSecond = 8;
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           Edit(dlg, IDC_SECOND)->setText("x");
                           Edit(dlg, IDC_SECOND)->setFocus();
                           {
                               // The answerer has to exist before the key press, because the box
                               // opens and is answered inside that press. Its scope ends before
                               // the second Return, which should raise no box.
                               MessageBoxAnswerer answerer;
                               PressKey(dlg, Qt::Key_Return);
                               EXPECT_EQ(answerer.Texts(), QStringList{"Please enter an integer."});
                           }
                           EXPECT_TRUE(WidgetOf(dlg)->isVisible());
                           Edit(dlg, IDC_SECOND)->setText("9");
                           PressKey(dlg, Qt::Key_Return);
                       }),
              IDOK);
    EXPECT_EQ(dlg.m_nSecond, 9) << "members hold what the controls showed";
}

TEST(DialogKeys, EscapeAndTheCloseBoxCancelWithoutATransfer) {
    for (bool closeBox : {false, true}) {
        CTestDlg dlg;
        // The member holds 4 and the field will show 77, so a transfer on the way out would leave
        // 77 here.
        dlg.m_nFirst = 4;
        EXPECT_EQ(RunModal(dlg,
                           [&] {
                               Edit(dlg, IDC_FIRST)->setText("77");
                               if (closeBox) {
                                   WidgetOf(dlg)->close();
                               } else {
                                   PressKey(dlg, Qt::Key_Escape);
                               }
                           }),
                  IDCANCEL);
        EXPECT_EQ(dlg.m_nFirst, 4);
    }
}

TEST(DialogKeys, MnemonicsWithAltAndAloneOutsideEditFields) {
    CTestDlg dlg;
    RunModal(dlg, [&] {
        PressKey(dlg, Qt::Key_P, Qt::AltModifier);
        EXPECT_EQ(dlg.m_nPushes, 1);
        PressKey(dlg, Qt::Key_P);  // the focus is on a button
        EXPECT_EQ(dlg.m_nPushes, 2);

        Widget(dlg, IDC_SECOND)->setFocus();
        // End drops any selection and puts the cursor behind the 0, so the letter is appended to
        // give "0p" and does not replace the text.
        PressKey(dlg, Qt::Key_End);
        TypeText(dlg, "p");
        EXPECT_EQ(dlg.m_nPushes, 2) << "a letter in an edit field is typing";
        EXPECT_EQ(Edit(dlg, IDC_SECOND)->text(), "0p");
        PressKey(dlg, Qt::Key_P, Qt::AltModifier);
        EXPECT_EQ(dlg.m_nPushes, 3);
        // The mnemonic pressed the button without taking the focus out of the edit field.
        EXPECT_EQ(FocusedWidget(dlg), Widget(dlg, IDC_SECOND));
    });
}

TEST(DialogKeys, ArrowsMoveTheCheckWithinTheRadioGroup) {
    CTestDlg dlg;
    RunModal(dlg, [&] {
        QTest::mouseClick(Widget(dlg, IDC_R1), Qt::LeftButton);
        EXPECT_EQ(dlg.m_nRadioClicks, 1);
        EXPECT_EQ(FocusedWidget(dlg), Widget(dlg, IDC_R1));
        PressKey(dlg, Qt::Key_Down);
        EXPECT_EQ(FocusedWidget(dlg), Widget(dlg, IDC_R2))
            << "the label inside the group is skipped";
        EXPECT_EQ(dlg.GetDlgItem(IDC_R2)->GetCheck(), 1);
        EXPECT_EQ(dlg.GetDlgItem(IDC_R1)->GetCheck(), 0);
        // From R2 the first Down goes to R3 and the second wraps to R1; the Up after that wraps
        // back to R3.
        PressKey(dlg, Qt::Key_Down);
        PressKey(dlg, Qt::Key_Down);
        EXPECT_EQ(FocusedWidget(dlg), Widget(dlg, IDC_R1)) << "wraps inside the group";
        PressKey(dlg, Qt::Key_Up);
        EXPECT_EQ(dlg.GetDlgItem(IDC_R3)->GetCheck(), 1);
        // The radio button outside the group stays unchecked although the arrows wrapped at both
        // ends.
        EXPECT_EQ(dlg.GetDlgItem(IDC_R_OUTSIDE)->GetCheck(), 0);
        // An arrow that moves the check notifies like a click: one mouse click, three Downs and
        // one Up make 5.
        EXPECT_EQ(dlg.m_nRadioClicks, 5);
        // Tab leaves the group from R3 in one step and does not visit the other radio buttons.
        PressKey(dlg, Qt::Key_Tab);
        EXPECT_EQ(FocusedWidget(dlg), Widget(dlg, IDC_FIRST));
    });
}

TEST(DialogKeys, ClickingACheckedRadioKeepsItChecked) {
    CTestDlg dlg;
    RunModal(dlg, [&] {
        QTest::mouseClick(Widget(dlg, IDC_R2), Qt::LeftButton);
        QTest::mouseClick(Widget(dlg, IDC_R2), Qt::LeftButton);
        EXPECT_EQ(dlg.GetDlgItem(IDC_R2)->GetCheck(), 1);
        // The second click changes nothing on the screen but is still reported, so a handler must
        // cope with a click on the button that is already checked.
        EXPECT_EQ(dlg.m_nRadioClicks, 2);
    });
}

TEST(DialogKeys, DigitsOnlyFieldRefusesTypedNonDigitsButTakesPastedText) {
    CTestDlg dlg;
    RunModal(dlg, [&] {
        QLineEdit* digits = Edit(dlg, IDC_DIGITS);
        digits->setFocus();
        // The letters, the minus and the space are dropped one by one while the digits around them
        // go in, leaving "123".
        TypeText(dlg, "1a-2 b3");
        EXPECT_EQ(digits->text(), "123");
        // What dead keys, Compose and input methods make arrives as their commits.
        for (const char16_t* commit : {u"é", u"½", u"\uff15", u"e", u"4"}) {
            QInputMethodEvent composed;
            composed.setCommitString(QString::fromUtf16(commit));
            QApplication::sendEvent(digits, &composed);
        }
        // Only the 4 gets in. U+FF15 is a full-width five, which Unicode counts as a decimal
        // digit, so a filter built on QChar::isDigit would wrongly accept it.
        EXPECT_EQ(digits->text(), "1234");
        QApplication::clipboard()->setText("-4x");
        PressKey(dlg, Qt::Key_V, Qt::ControlModifier);
        // The paste lands behind "1234" unfiltered, so code reading this field cannot count on
        // digits alone.
        EXPECT_EQ(digits->text(), "1234-4x");
    });
}

TEST(DialogKeys, ReadOnlyFieldTakesTheFocusAndCopiesButDoesNotChange) {
    CTestDlg dlg;
    RunModal(dlg, [&] {
        QLineEdit* fixed = Edit(dlg, IDC_READONLY);
        fixed->setFocus();
        EXPECT_EQ(FocusedWidget(dlg), fixed);
        TypeText(dlg, "99");
        PressKey(dlg, Qt::Key_Backspace);
        EXPECT_EQ(fixed->text(), "fixed");
        fixed->selectAll();
        PressKey(dlg, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), "fixed");
    });
}

TEST(DialogKeys, ANotifyingLabelReportsClicks) {
    CTestDlg dlg;
    RunModal(dlg, [&] {
        QTest::mouseClick(Widget(dlg, IDC_LABEL), Qt::LeftButton);
        QTest::mouseClick(Widget(dlg, IDC_NOTE), Qt::LeftButton);
        // Two labels were clicked and one click was counted: a label does not report clicks merely
        // by being one.
        EXPECT_EQ(dlg.m_nLabelClicks, 1);
        EXPECT_EQ(dlg.m_nRadioClicks, 0);
    });
}

TEST(DialogKeys, ShiftF10InAnEditFieldOpensItsEditMenuAtTheField) {
    CTestDlg dlg;
    RunModal(dlg, [&] {
        Widget(dlg, IDC_FIRST)->setFocus();
        PressKey(dlg, Qt::Key_F10, Qt::ShiftModifier);
        // The edit menu is already open when PressKey returns, so it can be examined here
        // directly, without a timer.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu opened";
        EXPECT_EQ(menu->parentWidget(), Widget(dlg, IDC_FIRST)) << "the field's own edit menu";
        // The menu is a window of its own with its geometry in screen coordinates, so the field's
        // rectangle is mapped to the screen before the two are compared.
        const QRect field(Widget(dlg, IDC_FIRST)->mapToGlobal(QPoint(0, 0)),
                          Widget(dlg, IDC_FIRST)->size());
        EXPECT_TRUE(field.contains(menu->geometry().topLeft())) << "opened at the field";
        menu->close();
    });
}

TEST(DialogKeys, PlainF1AsksTheApplicationForHelp) {
    CTestDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;
    RunModal(dlg, [&] {
        // The counter belongs to the application object that the tests share, so only its growth
        // from here means anything.
        const int before = TestApp::Get().m_nHelpRequests;
        PressKey(dlg, Qt::Key_F1);
        EXPECT_EQ(TestApp::Get().m_nHelpRequests, before + 1);
        // With a modifier F1 is not a request for help. Shift+F1 is also Qt's usual key for What's
        // This.
        PressKey(dlg, Qt::Key_F1, Qt::ShiftModifier);
        PressKey(dlg, Qt::Key_F1, Qt::ControlModifier);
        PressKey(dlg, Qt::Key_F1, Qt::AltModifier);
        EXPECT_EQ(TestApp::Get().m_nHelpRequests, before + 1);
        EXPECT_EQ(QApplication::activeModalWidget(), WidgetOf(dlg)) << "no What's This mode";
    });
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr) << "cleared with the main window";
}

}  // namespace
