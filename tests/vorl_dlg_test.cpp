/*
 * Drives the main dialog as a user would, with simulated typing, pasting, key presses and mouse
 * clicks, and checks the text on screen and the values in the dialog's members. A test sets the
 * starting values on the dialog first; RunModal then opens it and runs the test's lambda while it
 * is open. Two modes run through the tests: with a die chosen, the count and the die give both
 * bounds, while typing a bound leads to range mode, which is a die type of -1 with no radio button
 * checked. Steps inside one lambda share the open dialog, so their order matters: each starts from
 * what the one before left in the fields.
 */
#include "dialogs/vorl_dlg.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <set>
#include <vector>

#include "res/vorl_resources.h"
#include "tests/support/first_run_dialog.h"
#include "tests/support/modal_run.h"

namespace {

// GoogleTest builds a new fixture for each test, so values written to m_dlg before RunModal never
// reach another test. The helpers find controls through m_dlg; tests that open a dialog of their
// own have to look its controls up themselves.
class MainDialog : public ::testing::Test {
protected:
    // The cast is unchecked, so `id` must belong to an edit field; a label or button would give a
    // pointer of the wrong type.
    QLineEdit* Edit(UINT id) { return static_cast<QLineEdit*>(WidgetOf(*m_dlg.GetDlgItem(id))); }
    // Reads what the control shows rather than the dialog's member, so that a test can compare the
    // two and notice when one was updated without the other.
    QString Text(UINT id) { return QString::fromStdString(m_dlg.GetDlgItem(id)->GetWindowText()); }
    QStringList Labels() {
        return {Text(IDC_LABEL_D4), Text(IDC_LABEL_D6), Text(IDC_LABEL_D8), Text(IDC_LABEL_D10),
                Text(IDC_LABEL_D100)};
    }
    // The order is that of the die types, so the position of the 1 is the value of m_nDieType: {0,
    // 1, 0, 0, 0} is type 1, the six-sided die. All zeros mean range mode. Labels() lists its rows
    // in the same order.
    std::vector<int> Checks() {
        std::vector<int> checks;
        for (UINT id : {IDC_TYPE_D4, IDC_TYPE_D6, IDC_TYPE_D8, IDC_TYPE_D10, IDC_TYPE_D100}) {
            checks.push_back(m_dlg.GetDlgItem(id)->GetCheck());
        }
        return checks;
    }
    // Replaces the field's text with the clipboard's, as Ctrl+V does; an empty text empties it.
    void Paste(UINT id, const QString& text) {
        if (text.isEmpty()) return Retype(id, text);
        // Pasted text arrives as one change, so "-5" reaches the dialog as a finished number.
        // Typed key by key it would pass through a lone "-" first.
        QGuiApplication::clipboard()->setText(text);
        QLineEdit* edit = Edit(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

    // Replaces the whole text of an edit field by typing, as a user does.
    void Retype(UINT id, const QString& text) {
        QLineEdit* edit = Edit(id);
        edit->setFocus();
        // With everything selected, the first key replaces the old text in one step. Clearing the
        // field beforehand would leave it empty for a moment, and an emptied field brings up a
        // message box.
        edit->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            // Sends one key per character, so the dialog reacts to every prefix: "18" is seen as 1
            // and then as 18.
            QTest::keyClicks(edit, text);
        }
    }
    // Types a bound as a user must: a lone "-" is no number, so the sign goes in front of the
    // digits last.
    void TypeBound(UINT id, const QString& bound) {
        if (!bound.startsWith('-')) return Retype(id, bound);
        // For "-10" the field reads 1, then 10, and after Home and the minus sign -10, so it holds
        // a whole number at each step.
        Retype(id, bound.mid(1));
        QTest::keyClick(Edit(id), Qt::Key_Home);
        QTest::keyClick(Edit(id), Qt::Key_Minus);
    }
    void Throw() { QTest::mouseClick(WidgetOf(*m_dlg.GetDlgItem(IDC_THROW)), Qt::LeftButton); }

    CFirstRunDlg m_dlg;
};

TEST_F(MainDialog, FirstStartShowsTheSixSidedDieAndItsRange) {
    RunModal(m_dlg, [&] {
        EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0, 0, 0}));
        EXPECT_EQ(Text(IDC_COUNT), "1");
        EXPECT_EQ(Text(IDC_FROM), "1");
        EXPECT_EQ(Text(IDC_TO), "6");
        EXPECT_EQ(Text(IDC_RESULT), "0");
        EXPECT_EQ(Labels(), (QStringList{"1k4", "1k6", "1k8", "1k10", "1k100"}));
        EXPECT_EQ(FocusedWidget(m_dlg), WidgetOf(*m_dlg.GetDlgItem(IDC_THROW)));
    });
}

// Three six-sided dice give 3 * 1 = 3 to 3 * 6 = 18. The dialog writes both bounds itself here,
// and that must not count as typing a bound, which would drop the die.
TEST_F(MainDialog, TypingACountUpdatesLabelsAndRangeAndKeepsTheDie) {
    RunModal(m_dlg, [&] {
        Retype(IDC_COUNT, "3");
        EXPECT_EQ(Labels(), (QStringList{"3k4", "3k6", "3k8", "3k10", "3k100"}));
        EXPECT_EQ(Text(IDC_FROM), "3");
        EXPECT_EQ(Text(IDC_TO), "18");
        EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0, 0, 0}));
        EXPECT_EQ(m_dlg.m_nDieType, 1);
        EXPECT_EQ(Edit(IDC_COUNT)->cursorPosition(), 1)
            << "the field being typed into keeps its caret";
    });
}

// 2147483647 is the largest signed 32-bit value; times 100 it gives 214748364700, which the upper
// bound must hold and show without wrapping.
TEST_F(MainDialog, TheLargestCountGivesExactBounds) {
    RunModal(m_dlg, [&] {
        QTest::mouseClick(WidgetOf(*m_dlg.GetDlgItem(IDC_LABEL_D100)), Qt::LeftButton);
        Retype(IDC_COUNT, "2147483647");
        EXPECT_EQ(Text(IDC_FROM), "2147483647");
        EXPECT_EQ(Text(IDC_TO), "214748364700");
        EXPECT_EQ(Text(IDC_LABEL_D100), "2147483647k100");
    });
}

TEST_F(MainDialog, TypingABoundEntersRangeModeAndKeepsTheLabels) {
    for (UINT field : {IDC_FROM, IDC_TO}) {
        // A new dialog for each field, because the first edit leaves its dialog in range mode.
        // Both start as 2k8, so from 2 to 16.
        CVorlDlg dlg;
        dlg.m_nDieType = 2;
        dlg.m_nCount = 2;
        RunModal(dlg, [&] {
            auto* edit = static_cast<QLineEdit*>(WidgetOf(*dlg.GetDlgItem(field)));
            edit->setFocus();
            // The digit goes behind the existing text: 2 becomes 25 in the lower field, and 16
            // becomes 165 in the upper one.
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, "5");
            EXPECT_EQ(dlg.m_nDieType, -1);
            for (UINT id : {IDC_TYPE_D4, IDC_TYPE_D6, IDC_TYPE_D8, IDC_TYPE_D10, IDC_TYPE_D100}) {
                EXPECT_EQ(dlg.GetDlgItem(id)->GetCheck(), 0);
            }
            EXPECT_EQ(dlg.GetDlgItem(IDC_LABEL_D8)->GetWindowText(), "2k8");
            EXPECT_EQ(field == IDC_FROM ? dlg.m_nFrom : dlg.m_nTo, field == IDC_FROM ? 25 : 165);
        });
    }
}

TEST_F(MainDialog, ClickingANotationOrARadioWhereItStandsSelectsItsRow) {
    RunModal(m_dlg, [&] {
        // No entry repeats the row chosen just before it, and the first differs from the six-sided
        // die the dialog starts with, so a click that did nothing would fail the check.
        const struct {
            UINT control;
            std::vector<int> checks;
            const char* to;
        } clicks[] = {
            {IDC_LABEL_D100, {0, 0, 0, 0, 1}, "100"}, {IDC_LABEL_D4, {1, 0, 0, 0, 0}, "4"},
            {IDC_LABEL_D8, {0, 0, 1, 0, 0}, "8"},     {IDC_LABEL_D10, {0, 0, 0, 1, 0}, "10"},
            {IDC_LABEL_D6, {0, 1, 0, 0, 0}, "6"},     {IDC_TYPE_D100, {0, 0, 0, 0, 1}, "100"},
            {IDC_TYPE_D4, {1, 0, 0, 0, 0}, "4"},
        };
        for (const auto& click : clicks) {
            QWidget* control = WidgetOf(*m_dlg.GetDlgItem(click.control));
            const QPoint centre = control->geometry().center();
            // Makes sure the point belongs to this control before clicking there; a neighbour
            // overlapping it would otherwise take the click.
            ASSERT_EQ(WidgetAt(m_dlg, centre), control) << click.control << " lies under another";
            ClickAt(m_dlg, centre);
            EXPECT_EQ(Checks(), click.checks) << click.control;
            EXPECT_EQ(Text(IDC_FROM), "1");
            EXPECT_EQ(Text(IDC_TO), click.to) << click.control;
        }
    });
}

// Windows clicks a control with the left button alone, whatever keys are held with it; the
// other buttons leave the die, the bounds and the sum as they were.
TEST_F(MainDialog, OnlyTheLeftButtonClicksAndHeldKeysDoNotStopIt) {
    RunModal(m_dlg, [&] {
        const auto centre = [&](UINT id) {
            return WidgetOf(*m_dlg.GetDlgItem(id))->geometry().center();
        };
        // So large a range that two throws of it never give the same sum.
        const QString wide = "4611686018427387904";
        for (Qt::KeyboardModifiers held :
             {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier},
              Qt::KeyboardModifiers{Qt::ControlModifier}, Qt::KeyboardModifiers{Qt::AltModifier},
              Qt::KeyboardModifiers{Qt::MetaModifier},
              Qt::KeyboardModifiers{Qt::ShiftModifier | Qt::ControlModifier}}) {
            for (Qt::MouseButton button :
                 {Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton}) {
                for (UINT id : {IDC_TYPE_D4, IDC_LABEL_D8, IDC_THROW}) {
                    // Taken anew before every click, since the state carries over: the first round
                    // starts from the six-sided die, later ones from the range mode that the
                    // previous round ended in.
                    const auto checks = Checks();
                    const QStringList fields = {Text(IDC_FROM), Text(IDC_TO), Text(IDC_RESULT)};
                    ClickAt(m_dlg, centre(id), button, held);
                    EXPECT_EQ(Checks(), checks) << "button " << button << " on " << id;
                    EXPECT_EQ(QStringList({Text(IDC_FROM), Text(IDC_TO), Text(IDC_RESULT)}), fields)
                        << "button " << button << " on " << id;
                }
            }
            ClickAt(m_dlg, centre(IDC_TYPE_D4), Qt::LeftButton, held);
            EXPECT_EQ(Checks(), std::vector<int>({1, 0, 0, 0, 0})) << "keys " << held;
            ClickAt(m_dlg, centre(IDC_LABEL_D8), Qt::LeftButton, held);
            EXPECT_EQ(Checks(), std::vector<int>({0, 0, 1, 0, 0})) << "keys " << held;
            // Typing the bound leaves the die just chosen for range mode, so the throw below draws
            // from 1 to the wide bound and a changed sum shows that it took place.
            Retype(IDC_TO, wide);
            const QString before = Text(IDC_RESULT);
            ClickAt(m_dlg, centre(IDC_THROW), Qt::LeftButton, held);
            EXPECT_NE(Text(IDC_RESULT), before) << "keys " << held;
        }
    });
}

TEST_F(MainDialog, AClippedNotationShowsItsWholeTextWhereThePointerRests) {
    m_dlg.m_nCount = 10;
    RunModal(m_dlg, [&] {
        QWidget* label = WidgetOf(*m_dlg.GetDlgItem(IDC_LABEL_D100));
        EXPECT_EQ(WidgetAt(m_dlg, label->geometry().center()), label);
        EXPECT_EQ(label->toolTip(), "10k100");
    });
}

TEST_F(MainDialog, NumbersBeyondThirtyTwoBitsStayWhenTheFieldsAreReadAgain) {
    RunModal(m_dlg, [&] {
        Retype(IDC_COUNT, "2147483647");
        Throw();
        const QString result = Text(IDC_RESULT);
        // Every die adds at least 1, so the sum could equal the count only if all of them showed
        // 1.
        EXPECT_GT(result.toLongLong(), 2147483647);
        ClickAt(m_dlg, WidgetOf(*m_dlg.GetDlgItem(IDC_TYPE_D4))->geometry().center());
        EXPECT_EQ(Text(IDC_RESULT), result) << "nothing was thrown";
        // 2147483647 * 4. Choosing the die works the bounds out again but must leave the earlier
        // sum whole.
        EXPECT_EQ(Text(IDC_TO), "8589934588");

        // Now in range mode, where the upper bound is no longer derived and has to survive being
        // read back from its field.
        Retype(IDC_FROM, "7");
        EXPECT_EQ(Text(IDC_TO), "8589934588");
        EXPECT_EQ(m_dlg.m_nTo, 8589934588);
    });
}

TEST_F(MainDialog, ALongNumberSetByTheProgramShowsFromItsFirstDigit) {
    RunModal(m_dlg, [&] {
        Retype(IDC_COUNT, "2147483647");
        for (UINT id : {IDC_FROM, IDC_TO}) {
            EXPECT_EQ(Edit(id)->cursorPosition(), 0) << id;
            // The field is narrower than the number: its first digit is what must show.
            const QLineEdit* edit = Edit(id);
            // Guards the caret check: if the number fitted the field, its first digit would show
            // wherever the caret stood.
            EXPECT_LE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text())) << id;
        }
    });
}

TEST_F(MainDialog, RangeThrowShowsTheSwappedBoundsFirst) {
    m_dlg.m_nDieType = -1;
    m_dlg.m_nFrom = 9;
    m_dlg.m_nTo = 2;
    RunModal(m_dlg, [&] {
        // The first throw has to swap 9 and 2; the later ones find the bounds in order and must
        // leave them so.
        for (int i = 0; i < 50; ++i) {
            Throw();
            EXPECT_EQ(Text(IDC_FROM), "2");
            EXPECT_EQ(Text(IDC_TO), "9");
            const int result = Text(IDC_RESULT).toInt();
            EXPECT_GE(result, 2);
            EXPECT_LE(result, 9);
        }
        EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 0, 0, 0})) << "still in range mode";
    });
}

// Bounds typed on either side of zero: the throw shows them in order and a sum between them in
// the read-only field, which nobody can type into; editing the count or a bound afterwards
// keeps the sum, asks nothing and stays in range mode.
TEST_F(MainDialog, RangeThrowsOnEitherSideOfZeroKeepTheirSumWhileOtherFieldsAreEdited) {
    const struct {
        const char* from;
        const char* to;
        std::int64_t low, high;
    } ranges[] = {{"-10", "-5", -10, -5},
                  {"-5", "-10", -10, -5},
                  {"-3", "3", -3, 3},
                  {"5", "10", 5, 10},
                  {"-1", "0", -1, 0}};
    RunModal(m_dlg, [&] {
        for (const auto& range : ranges) {
            const std::string what = std::string(range.from) + " to " + range.to;
            // One per range and created before the typing, so it also catches a message raised
            // while the new bounds pass through in-between values beside the old ones.
            MessageBoxAnswerer answerer;
            TypeBound(IDC_FROM, range.from);
            TypeBound(IDC_TO, range.to);
            // Before a throw the bounds stay as typed, even when reversed: "-5" and "-10" are put
            // in order by the throw and not by the edit.
            EXPECT_EQ(Text(IDC_FROM), range.from) << what;
            EXPECT_EQ(Text(IDC_TO), range.to) << what;
            for (int i = 0; i < 20; ++i) {
                Throw();
                EXPECT_EQ(Text(IDC_FROM), QString::number(range.low)) << what;
                EXPECT_EQ(Text(IDC_TO), QString::number(range.high)) << what;
                EXPECT_GE(m_dlg.m_nResult, range.low) << what;
                EXPECT_LE(m_dlg.m_nResult, range.high) << what;
                EXPECT_EQ(Text(IDC_RESULT), QString::number(m_dlg.m_nResult)) << what;
            }
            const QString sum = Text(IDC_RESULT);
            Retype(IDC_RESULT, "7");
            EXPECT_EQ(Text(IDC_RESULT), sum) << what << ": the sum cannot be typed over";
            Retype(IDC_COUNT, "3");
            // Retyping the same bound still changes it on the way, for instance through 1 and 10
            // to -10, and none of these steps may touch the sum.
            TypeBound(IDC_FROM, QString::number(range.low));
            EXPECT_EQ(Text(IDC_RESULT), sum) << what;
            EXPECT_EQ(QString::number(m_dlg.m_nResult), sum) << what;
            EXPECT_EQ(m_dlg.m_nDieType, -1) << what;
            EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 0, 0, 0})) << what;
            EXPECT_EQ(answerer.Texts(), QStringList{}) << what;
        }
    });
}

// Throws a moment apart are new draws: twenty throws of one hundred-sided die, or of a range as
// wide, give a run of different sums (twenty equal draws from a hundred have a chance of 1 in
// 10^38; fewer than ten different ones, of far less than 1 in 10^6).
TEST_F(MainDialog, SuccessiveThrowsInEitherModeAreNewDraws) {
    const struct {
        const char* what;
        int dieType;
    } modes[] = {{"1k100", 4}, {"range 1 to 100", -1}};
    for (const auto& mode : modes) {
        CFirstRunDlg dlg;
        dlg.m_nDieType = mode.dieType;
        dlg.m_nFrom = 1;
        dlg.m_nTo = 100;
        RunModal(dlg, [&] {
            // The set counts the different sums and keeps them sorted, so its ends are the
            // smallest and the largest; the vector keeps the order thrown for the failure message.
            std::set<std::int64_t> sums;
            std::vector<std::int64_t> run;
            for (int i = 0; i < 20; ++i) {
                PressKey(dlg, Qt::Key_Return);  // the focus starts on the throw button
                run.push_back(dlg.m_nResult);
                sums.insert(dlg.m_nResult);
            }
            // Twenty draws from a hundred give about eighteen different values on average, so ten
            // leaves ample room for chance repeats.
            EXPECT_GE(sums.size(), 10u) << mode.what << ": " << ::testing::PrintToString(run);
            EXPECT_GE(*sums.begin(), 1) << mode.what;
            EXPECT_LE(*sums.rbegin(), 100) << mode.what;
        });
    }
}

TEST_F(MainDialog, DieThrowSumsWithinTheDerivedRange) {
    m_dlg.m_nDieType = 4;
    m_dlg.m_nCount = 3;
    RunModal(m_dlg, [&] {
        EXPECT_EQ(Text(IDC_TO), "300");
        for (int i = 0; i < 50; ++i) {
            PressKey(m_dlg, Qt::Key_Return);  // the focus starts on the throw button
            EXPECT_GE(m_dlg.m_nResult, 3);
            EXPECT_LE(m_dlg.m_nResult, 300);
            EXPECT_EQ(Text(IDC_RESULT), QString::number(m_dlg.m_nResult));
        }
        // Return on the throw button must throw and leave the dialog open, whereas in an edit
        // field it closes it.
        EXPECT_TRUE(WidgetOf(m_dlg)->isVisible());
    });
}

TEST_F(MainDialog, AnEmptiedFieldOrAPastedNegativeCountWarnsAtOnceAndShowsItsNumberAgain) {
    // Range mode with bounds of its own, so that the number put back is the one set here and not
    // one derived from a die.
    m_dlg.m_nDieType = -1;
    m_dlg.m_nFrom = -5;
    m_dlg.m_nTo = 5;
    RunModal(m_dlg, [&] {
        const struct {
            UINT id;
            const char* pasted;
            const char* previous;
        } fields[] = {
            {IDC_COUNT, "", "1"}, {IDC_COUNT, "-5", "1"}, {IDC_FROM, "", "-5"}, {IDC_TO, "", "5"}};
        for (const auto& field : fields) {
            MessageBoxAnswerer answerer;
            Paste(field.id, field.pasted);
            EXPECT_EQ(answerer.Texts(), QStringList{"Please enter an integer."})
                << field.id << " '" << field.pasted << "'";
            EXPECT_EQ(Text(field.id), field.previous);
        }
        // The refused entries must not have reached the member either, not just have vanished from
        // the field.
        EXPECT_EQ(m_dlg.m_nCount, 1);
        // A count of none is a count.
        MessageBoxAnswerer answerer;
        Paste(IDC_COUNT, "0");
        EXPECT_EQ(answerer.Texts(), QStringList{});
        EXPECT_EQ(m_dlg.m_nCount, 0);
    });
}

TEST_F(MainDialog, EnterInAnEditFieldCloses) {
    EXPECT_EQ(RunModal(m_dlg,
                       [&] {
                           Retype(IDC_COUNT, "4");
                           PressKey(m_dlg, Qt::Key_Return);
                       }),
              IDOK);
    // Read after the dialog has closed: the typed count and the bound derived from it, 4 * 6 = 24,
    // stay in the members for the caller.
    EXPECT_EQ(m_dlg.m_nCount, 4);
    EXPECT_EQ(m_dlg.m_nTo, 24);
}

TEST_F(MainDialog, AStoredDieTypeOutsideTheTableBecomesRangeMode) {
    // The five dice are types 0 to 4, so 7 names no row. The bounds the dialog already had then
    // stand as the range.
    m_dlg.m_nDieType = 7;
    RunModal(m_dlg, [&] {
        EXPECT_EQ(m_dlg.m_nDieType, -1);
        EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 0, 0, 0}));
        EXPECT_EQ(Text(IDC_FROM), "1");
        EXPECT_EQ(Text(IDC_TO), "6");
    });
}

TEST_F(MainDialog, ResultCanBeSelectedButNotTyped) {
    RunModal(m_dlg, [&] {
        QLineEdit* result = Edit(IDC_RESULT);
        result->setFocus();
        QTest::keyClicks(result, "42");
        EXPECT_EQ(result->text(), "0");
        EXPECT_TRUE(result->isReadOnly());
    });
}

}  // namespace
