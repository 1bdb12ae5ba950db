/*
 * Checks how the dice window looks and how it answers the keyboard and screen readers: pixel
 * geometry, icons, focus marks, Tab and arrow order, tooltips and accessible names. The tests
 * inspect the live widgets from a callback given to RunModal. Controls are found by resource id
 * through Widget, or by position through ControlsOf where captions and frames share one id.
 * Figures in pixels hold for one font only, so the geometry test asserts the font first. Pictures
 * of the focus need an active window, so those tests wait for it before they grab.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <map>

#include "dialogs/vorl_dlg.h"
#include "platform/qt/placement/dialog_units.h"
#include "res/vorl_resources.h"
#include "tests/support/first_run_dialog.h"
#include "tests/support/modal_run.h"

namespace {

class MainWindowLayout : public ::testing::Test {
protected:
    // Suits only ids that belong to a single control. The frames and the "Od:" and "Do:" captions
    // share IDC_STATIC and have to be reached through ControlsOf.
    QWidget* Widget(UINT id) { return WidgetOf(*m_dlg.GetDlgItem(id)); }

    CFirstRunDlg m_dlg;
};

// Every control in window order, with the kind, text and place of the layout's own table, at
// pixels worked out by hand. The tests run on DejaVu Sans at 8 points, 11 pixels at 96 dpi: its
// alphabet is 353 pixels wide, so the base units are (353 / 26 + 1) / 2 = 7 across and its
// height, 13, down. A dialog unit is 7/4 pixels across and 13/8 down, rounded half up.
TEST_F(MainWindowLayout, EveryControlStandsAtThePixelsWorkedOutByHandInWindowOrder) {
    // Adding half the divisor before the integer division rounds to the nearest pixel, with halves
    // going up: 25 units across are 43.75 and give 177 / 4 = 44, 12 units down are 19.5 and give
    // 160 / 8 = 20. This holds for values that are not negative.
    const auto across = [](int units) { return (units * 7 + 2) / 4; };
    const auto down = [](int units) { return (units * 13 + 4) / 8; };
    // The order of the rows is part of the test, because row i is compared with control i. A
    // control added to the window needs a row at the same place here. Positions and sizes are in
    // dialog units.
    const struct {
        UINT id;
        const char* kind;
        const char* text;  // null where the text is set at run time
        int x, y, cx, cy;
    } rows[] = {
        {IDC_THROW, "QPushButton", "&Hoď", 90, 110, 50, 14},
        {IDC_TYPE_D4, "QRadioButton", nullptr, 25, 20, 20, 8},
        {IDC_TYPE_D6, "QRadioButton", nullptr, 25, 35, 20, 8},
        {IDC_TYPE_D8, "QRadioButton", nullptr, 25, 50, 20, 8},
        {IDC_TYPE_D10, "QRadioButton", nullptr, 25, 65, 20, 8},
        {IDC_TYPE_D100, "QRadioButton", nullptr, 25, 80, 20, 8},
        {IDC_COUNT, "QLineEdit", nullptr, 85, 25, 45, 12},
        {IDC_FROM, "QLineEdit", nullptr, 100, 55, 40, 12},
        {IDC_TO, "QLineEdit", nullptr, 100, 75, 40, 12},
        {IDC_RESULT, "QLineEdit", nullptr, 25, 110, 40, 12},
        {IDOK, "QPushButton", "&Konec", 55, 140, 50, 14},
        {IDC_STATIC, "QGroupBox", "Hod:", 15, 100, 135, 30},
        {IDC_STATIC, "QGroupBox", "Nastav rozsah", 15, 10, 135, 90},
        {IDC_STATIC, "QGroupBox", "Počet kostek:", 70, 15, 75, 30},
        {IDC_STATIC, "QGroupBox", "Rozsah", 70, 45, 75, 50},
        {IDC_STATIC, "QLabel", "Od:", 80, 55, 12, 8},
        {IDC_STATIC, "QLabel", "Do:", 80, 75, 12, 8},
        {IDC_LABEL_D4, "QLabel", nullptr, 45, 20, 20, 8},
        {IDC_LABEL_D6, "QLabel", nullptr, 45, 35, 20, 8},
        {IDC_LABEL_D8, "QLabel", nullptr, 45, 50, 20, 8},
        {IDC_LABEL_D10, "QLabel", nullptr, 45, 65, 20, 8},
        {IDC_LABEL_D100, "QLabel", nullptr, 45, 80, 20, 8},
    };
    RunModal(m_dlg, [&] {
        const QFontInfo font(WidgetOf(m_dlg)->font());
        // With another font the base units change and nearly every row would fail, so the
        // assertion ends the callback here with the real cause.
        ASSERT_EQ(font.family(), "DejaVu Sans") << "the font these figures are worked out for";
        ASSERT_EQ(font.pixelSize(), 11);
        EXPECT_EQ(WidgetOf(m_dlg)->size(), QSize(across(165), down(170)));
        // The same size in plain figures, so that a mistake in the two conversions above cannot
        // hide on both sides of the comparison.
        EXPECT_EQ(WidgetOf(m_dlg)->size(), QSize(289, 276)) << "288.75 x 276.25";
        EXPECT_EQ(WidgetOf(m_dlg)->windowTitle(), "Zerure");
        const auto& controls = ControlsOf(m_dlg);
        // The loop uses one index for both lists, so they must be equally long before it starts.
        ASSERT_EQ(controls.size(), std::size(rows));
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            const auto& row = rows[i];
            const CWnd& control = *controls[i];
            QWidget* widget = WidgetOf(control);
            EXPECT_EQ(control.GetDlgCtrlID(), row.id) << "row " << i + 1;
            // inherits() goes by class name and also accepts derived classes, so a control may use
            // its own subclass of the Qt widget.
            EXPECT_TRUE(widget->inherits(row.kind)) << "row " << i + 1;
            if (row.text) {
                EXPECT_EQ(control.GetWindowText(), row.text) << "row " << i + 1;
            }
            // Position and size are rounded separately, so a right edge is not the rounded sum.
            // The throw button ends at 158 + 88 = 246, while 90 + 50 = 140 units converted at once
            // would give 245.
            EXPECT_EQ(widget->geometry(),
                      QRect(across(row.x), down(row.y), across(row.cx), down(row.cy)))
                << "row " << i + 1;
            EXPECT_TRUE(widget->isVisible()) << "row " << i + 1;
            EXPECT_TRUE(widget->isEnabled()) << "row " << i + 1;
        }
        // Two rows worked out to the end, for the rounding: (90, 110), 50 x 14 is 157.5, 178.75,
        // 87.5 x 22.75; (45, 80), 20 x 8 is 78.75, 130, 35 x 13.
        EXPECT_EQ(Widget(IDC_THROW)->geometry(), QRect(158, 179, 88, 23));
        EXPECT_EQ(Widget(IDC_LABEL_D100)->geometry(), QRect(79, 130, 35, 13));
    });
}

TEST_F(MainWindowLayout, TheWindowHasAFixedFrameAMinimiseButtonAndBothIcons) {
    RunModal(m_dlg, [&] {
        QWidget* window = WidgetOf(m_dlg);
        // Equal minimum and maximum sizes are what keep a Qt window from being resized.
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        // The type shares its bits with other window types, so it is compared as a whole through
        // windowType(), while the button hints above are single bits.
        EXPECT_EQ(window->windowType(), Qt::Window) << "a task-bar entry of its own";
        const QList<QSize> sizes = window->windowIcon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(16, 16)));
        EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    });
}

TEST_F(MainWindowLayout, EveryIconSizeShowsTheDieOnItsGround) {
    // Points of the drawing's 32 by 32 space that keep their colour at every size.
    const struct {
        // Coordinates ending in .5 are the middle of a unit cell, which keeps the point inside its
        // area when the drawing is scaled.
        double x, y;
        QRgb colour;
        const char* what;
    } points[] = {{0.5, 0.5, 0xFF000080, "navy ground at the top"},
                  {0.5, 31.5, 0xFF0000FF, "blue ground at the bottom"},
                  {5, 27, 0xFF000000, "black front"},
                  {9, 11, 0xFFFFFFFF, "white top"},
                  {23.5, 12.5, 0xFFC0C0C0, "silver right side"}};
    RunModal(m_dlg, [&] {
        const QIcon icon = WidgetOf(m_dlg)->windowIcon();
        for (const int side : {16, 32, 48, 64, 128}) {
            // QIcon answers a request for a size it lacks with a picture of another size or a
            // scaled one, so the list of sizes is checked before the pixmap is taken.
            ASSERT_TRUE(icon.availableSizes().contains(QSize(side, side))) << side;
            const QImage image = icon.pixmap(QSize(side, side)).toImage();
            ASSERT_EQ(image.size(), QSize(side, side));
            for (const auto& point : points) {
                // Scales the point to the size and cuts off the fraction: (9, 11) is pixel (4, 5)
                // at 16 and (36, 44) at 128. The lowest point, 31.5, becomes row 15 at 16, still
                // inside the image.
                EXPECT_EQ(image.pixel(int(point.x * side / 32), int(point.y * side / 32)),
                          point.colour)
                    << side << " px, " << point.what;
            }
        }
    });
}

TEST_F(MainWindowLayout, TabVisitsTheSixTabStopsAndMnemonicsPressTheButtons) {
    EXPECT_EQ(RunModal(m_dlg,
                       [&] {
                           // The walk starts from the throw button, which has the focus at first,
                           // and ends on it again after six presses. The radio buttons are not
                           // visited, since arrow keys move among them.
                           const UINT order[] = {IDC_COUNT,  IDC_FROM, IDC_TO,
                                                 IDC_RESULT, IDOK,     IDC_THROW};
                           EXPECT_EQ(FocusedWidget(m_dlg), Widget(IDC_THROW));
                           for (UINT id : order) {
                               PressKey(m_dlg, Qt::Key_Tab);
                               EXPECT_EQ(FocusedWidget(m_dlg), Widget(id)) << id;
                           }
                           PressKey(m_dlg, Qt::Key_H, Qt::AltModifier);
                           EXPECT_GE(m_dlg.m_nResult, 1);
                           // Cleared so that the next check cannot pass on the sum of the previous
                           // throw; one six-sided die gives at least 1.
                           m_dlg.m_nResult = 0;
                           PressKey(m_dlg, Qt::Key_H);  // alone, with the focus on a button
                           EXPECT_GE(m_dlg.m_nResult, 1);
                           // Alt+K presses Konec, which ends the modal run with the IDOK expected
                           // above.
                           PressKey(m_dlg, Qt::Key_K, Qt::AltModifier);
                       }),
              IDOK);
}

// Down and Right walk the five rows top to bottom, Up and Left bottom to top, and each wraps.
TEST_F(MainWindowLayout, EveryArrowKeyWalksTheRadioGroupAndWraps) {
    // The index of a row is its die type, so one number from visits serves for the member, the
    // focus and the checked button.
    const UINT rows[] = {IDC_TYPE_D4, IDC_TYPE_D6, IDC_TYPE_D8, IDC_TYPE_D10, IDC_TYPE_D100};
    const struct {
        Qt::Key key;
        const char* name;
        int visits[6];  // die types from a click on the d4 row, one key press apart
    } keys[] = {{Qt::Key_Down, "Down", {0, 1, 2, 3, 4, 0}},
                {Qt::Key_Right, "Right", {0, 1, 2, 3, 4, 0}},
                {Qt::Key_Up, "Up", {0, 4, 3, 2, 1, 0}},
                {Qt::Key_Left, "Left", {0, 4, 3, 2, 1, 0}}};
    RunModal(m_dlg, [&] {
        for (const auto& key : keys) {
            // Puts each walk back on row 0. The previous one ends with a key press after its last
            // check and so leaves another row selected.
            QTest::mouseClick(Widget(IDC_TYPE_D4), Qt::LeftButton);
            // The first entry is the state before any press. Down wraps on its fifth press, from 4
            // to 0, and Up on its first, from 0 to 4.
            for (const int row : key.visits) {
                EXPECT_EQ(m_dlg.m_nDieType, row) << key.name;
                // Selection and focus must move together: a key press goes to the focused button,
                // so a focus left behind would break the next step.
                EXPECT_EQ(FocusedWidget(m_dlg), Widget(rows[row])) << key.name;
                EXPECT_TRUE(static_cast<QRadioButton*>(Widget(rows[row]))->isChecked());
                PressKey(m_dlg, key.key);
            }
        }
    });
}

TEST_F(MainWindowLayout, ScreenReadersHearTheNotationsAndCaptions) {
    RunModal(m_dlg, [&] {
        EXPECT_EQ(Widget(IDC_TYPE_D4)->accessibleName(), "1k4");
        EXPECT_EQ(Widget(IDC_TYPE_D100)->accessibleName(), "1k100");
        // The count and the result take their names from the frames around them, the two bounds
        // from the captions beside them.
        EXPECT_EQ(Widget(IDC_COUNT)->accessibleName(), "Počet kostek:");
        EXPECT_EQ(Widget(IDC_FROM)->accessibleName(), "Od:");
        EXPECT_EQ(Widget(IDC_TO)->accessibleName(), "Do:");
        EXPECT_EQ(Widget(IDC_RESULT)->accessibleName(), "Hod:");
        QWidget* count = Widget(IDC_COUNT);
        count->setFocus();
        // End puts the caret behind the starting "1", so typing 2 makes 12. The name of the d6
        // button must follow to "12k6" while the dialog is open.
        QTest::keyClick(count, Qt::Key_End);
        QTest::keyClicks(count, "2");
        EXPECT_EQ(Widget(IDC_TYPE_D6)->accessibleName(), "12k6");
    });
}

TEST_F(MainWindowLayout, ANotationTooLongForItsLabelShowsWholeAsATooltip) {
    m_dlg.m_nCount = 2147483647;
    RunModal(m_dlg, [&] {
        const QRect before = Widget(IDC_LABEL_D100)->geometry();
        EXPECT_EQ(Widget(IDC_LABEL_D100)->toolTip(), "2147483647k100");
        EXPECT_EQ(Widget(IDC_LABEL_D100)->geometry(), before) << "labels never grow";
        QWidget* count = Widget(IDC_COUNT);
        count->setFocus();
        // Ctrl+A selects the ten digits, so a single key replaces them. The tooltip must then be
        // taken away again, or it would go on showing the old notation.
        QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(count, "1");
        EXPECT_EQ(Widget(IDC_LABEL_D100)->toolTip(), "") << "1k100 fits";
    });
}

TEST_F(MainWindowLayout, AFieldTooNarrowForItsNumberShowsItWholeAsATooltip) {
    m_dlg.m_nDieType = -1;
    m_dlg.m_nFrom = -5;
    m_dlg.m_nTo = 5;
    RunModal(m_dlg, [&] {
        // The result gets a long number and then a short one, so its second row shows that a
        // tooltip is also removed. An empty string means that the number fits.
        const struct {
            UINT id;
            std::int64_t value;
            const char* tooltip;
        } rows[] = {{IDC_RESULT, 108376621005, "108376621005"},
                    {IDC_RESULT, 12, ""},
                    {IDC_FROM, -2147483647, "-2147483647"},
                    {IDC_TO, 5, ""}};
        for (const auto& row : rows) {
            // The text is set by the program and not typed, so this covers the way in which a sum
            // or a derived bound reaches its field.
            m_dlg.GetDlgItem(row.id)->SetWindowText(std::to_string(row.value));
            EXPECT_EQ(Widget(row.id)->toolTip(), row.tooltip) << row.value;
        }
    });
}

TEST_F(MainWindowLayout, TheFocusedButtonShowsTheFocusAndTakesTheDefaultFrame) {
    RunModal(m_dlg, [&] {
        auto* throwButton = static_cast<QPushButton*>(Widget(IDC_THROW));
        auto* endButton = static_cast<QPushButton*>(Widget(IDOK));
        // Only the active window shows where its focus is.
        WidgetOf(m_dlg)->activateWindow();
        // Activation comes from the window system some time after the request. Without the wait,
        // the picture could be taken before the focus mark is drawn.
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(m_dlg)));
        ASSERT_EQ(FocusedWidget(m_dlg), throwButton);
        // Kept as the reference: a later grab must differ once the focus has left and match again
        // when it returns.
        const QImage focused = throwButton->grab().toImage();
        EXPECT_TRUE(throwButton->isDefault());
        EXPECT_FALSE(endButton->isDefault());

        PressKey(m_dlg, Qt::Key_Tab);  // to the count
        EXPECT_NE(throwButton->grab().toImage(), focused) << "the focus mark went with the focus";
        EXPECT_FALSE(throwButton->isDefault());
        // This fallback is why Enter in an edit field closes the dialog, while Enter on the throw
        // button throws.
        EXPECT_TRUE(endButton->isDefault()) << "away from the buttons, Konec is the default again";

        for (int i = 0; i < 4; ++i) PressKey(m_dlg, Qt::Key_Tab);  // Od, Do, the result, Konec
        ASSERT_EQ(FocusedWidget(m_dlg), endButton);
        EXPECT_TRUE(endButton->isDefault());
        PressKey(m_dlg, Qt::Key_Tab);
        ASSERT_EQ(FocusedWidget(m_dlg), throwButton);
        // The picture must match pixel for pixel, so a round through the other controls leaves no
        // trace in the button's frame.
        EXPECT_EQ(throwButton->grab().toImage(), focused);
        EXPECT_FALSE(endButton->isDefault());
    });
}

TEST_F(MainWindowLayout, AClickedDieButtonShowsTheFocusAndLosesItsMarkWithIt) {
    RunModal(m_dlg, [&] {
        QWidget* d8 = Widget(IDC_TYPE_D8);
        WidgetOf(m_dlg)->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(m_dlg)));
        QTest::mouseClick(d8, Qt::LeftButton, {}, d8->rect().center());
        ASSERT_EQ(FocusedWidget(m_dlg), d8);
        ASSERT_TRUE(static_cast<QRadioButton*>(d8)->isChecked());
        // The button is checked in this picture and in the next, so the focus is what differs
        // between them.
        const QImage focused = d8->grab().toImage();

        PressKey(m_dlg, Qt::Key_Tab);  // to the count; the button stays checked
        const QImage unfocused = d8->grab().toImage();
        ASSERT_NE(unfocused, focused) << "the focus mark went with the focus";
        // The mark is a dotted frame around the whole button: it shows on its edge.
        int marked = 0;
        for (int x = 0; x < focused.width(); ++x) {
            // A comparison counts as 0 or 1, so this adds up the pixels that changed along the top
            // row and, below, the bottom row.
            marked += focused.pixel(x, 0) != unfocused.pixel(x, 0);
            const int bottom = focused.height() - 1;
            marked += focused.pixel(x, bottom) != unfocused.pixel(x, bottom);
        }
        // The button is 35 pixels wide. Dots on every second pixel of both edges would change
        // about 35 pixels, well over the limit of 17, while a few stray ones stay under it.
        EXPECT_GT(marked, focused.width() / 2) << "dotted along the top and bottom edges";
    });
}

TEST_F(MainWindowLayout, RadioCirclesFitInTheirControls) {
    RunModal(m_dlg, [&] {
        for (UINT id : {IDC_TYPE_D4, IDC_TYPE_D6, IDC_TYPE_D8, IDC_TYPE_D10, IDC_TYPE_D100}) {
            auto* radio = static_cast<QRadioButton*>(Widget(id));
            QStyleOptionButton option;
            // Copies the widget's rectangle, state and font into the option; the style works out
            // the place of the circle from these.
            option.initFrom(radio);
            const QRect circle =
                radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
            EXPECT_TRUE(radio->rect().contains(circle))
                << id << ": " << circle.height() << " pixels high in " << radio->height();
            // The control is 8 units high, which is 13 pixels, so the circle may be 11 to 13
            // pixels high. The lower limit catches a circle shrunk more than the control requires.
            EXPECT_GE(circle.height(), radio->height() - 2) << "as large as the control allows";
        }
    });
}

TEST_F(MainWindowLayout, ScreenReadersMeetRadioButtonsInWindowOrder) {
    RunModal(m_dlg, [&] {
        // Qt owns the interface it returns here, so the test does not delete it.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(WidgetOf(m_dlg));
        ASSERT_NE(window, nullptr);
        // Equal counts show that no helper widget appears as an extra child, and they let one
        // index serve both lists in the loop.
        ASSERT_EQ(window->childCount(), int(ControlsOf(m_dlg).size()));
        for (int i = 0; i < window->childCount(); ++i) {
            // Compares the widgets themselves and not their names, since the name of a frame can
            // equal that of the field inside it.
            EXPECT_EQ(window->child(i)->object(), WidgetOf(*ControlsOf(m_dlg)[std::size_t(i)]))
                << "child " << i << " in window order";
        }

        const struct {
            UINT id;
            const char* name;
            bool checked;
        } radios[] = {{IDC_TYPE_D4, "1k4", false},
                      {IDC_TYPE_D6, "1k6", true},
                      {IDC_TYPE_D100, "1k100", false}};
        for (const auto& radio : radios) {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Widget(radio.id));
            EXPECT_EQ(button->role(), QAccessible::RadioButton) << radio.name;
            EXPECT_EQ(button->text(QAccessible::Name), radio.name);
            EXPECT_TRUE(button->state().checkable) << radio.name;
            EXPECT_EQ(bool(button->state().checked), radio.checked) << radio.name;
        }

        const QAccessible::State result =
            QAccessible::queryAccessibleInterface(Widget(IDC_RESULT))->state();
        EXPECT_TRUE(result.readOnly);
        EXPECT_FALSE(result.editable);

        // A screen reader's press is a user's click: the row is chosen, the range follows.
        QAccessibleInterface* d100 = QAccessible::queryAccessibleInterface(Widget(IDC_TYPE_D100));
        d100->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(d100->state().checked);
        // The rows exclude each other, so pressing d100 must also clear d6, the starting row, in
        // the state a screen reader is given.
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(Widget(IDC_TYPE_D6))->state().checked);
        EXPECT_EQ(m_dlg.GetDlgItem(IDC_TO)->GetWindowText(), "100");
    });
}

// The names a control's relations of one kind point at, in order; a relation that points back at
// the dialog would tell a screen reader that the control controls the whole window.
QStringList RelatedNames(QWidget* control, QAccessible::Relation kind) {
    QStringList names;
    // The kind filters the relations, so only the interface at the other end of each pair is
    // needed. Names are kept in the order found, because the callers compare whole lists.
    for (const auto& [other, relation] :
         QAccessible::queryAccessibleInterface(control)->relations(kind)) {
        names << other->text(QAccessible::Name);
    }
    return names;
}

TEST_F(MainWindowLayout, ScreenReadersHearEachControlWithItsLabelAndItsGroup) {
    RunModal(m_dlg, [&] {
        // In this table Label asks which names describe the control and Labelled asks which
        // controls it describes. An empty list for Controlled means that no such relation may be
        // reported at all.
        const struct {
            UINT id;
            QAccessible::Relation kind;
            QStringList names;
        } relations[] = {
            // The frame names the group of dice first, then a notation names its button.
            {IDC_TYPE_D4, QAccessible::Label, {"Nastav rozsah", "1k4"}},
            {IDC_TYPE_D100, QAccessible::Label, {"Nastav rozsah", "1k100"}},
            {IDC_LABEL_D10, QAccessible::Labelled, {"1k10"}},
            {IDC_FROM, QAccessible::Label, {"Od:"}},
            {IDC_TO, QAccessible::Label, {"Do:"}},
            {IDC_THROW, QAccessible::Controlled, {}},
            {IDOK, QAccessible::Controlled, {}},
            {IDC_COUNT, QAccessible::Controlled, {}},
            {IDC_TYPE_D6, QAccessible::Controlled, {}},
        };
        for (const auto& related : relations) {
            EXPECT_EQ(RelatedNames(Widget(related.id), related.kind), related.names)
                << "control " << related.id << ", relation " << related.kind;
        }

        // The frames are found among the controls by their captions.
        std::map<QString, QStringList> framed;
        for (const auto& control : ControlsOf(m_dlg)) {
            // The frames share one id with other captions, so they are picked out by widget class
            // from the list of controls.
            if (!WidgetOf(*control)->inherits("QGroupBox")) continue;
            QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(WidgetOf(*control));
            // Keyed by caption, the result does not depend on the order of the frames, and a
            // missing, added or renamed one changes the map.
            framed[frame->text(QAccessible::Name)] =
                RelatedNames(WidgetOf(*control), QAccessible::Labelled);
        }
        // "Rozsah" names nothing, because the two fields inside it have captions of their own.
        // "Hod:" and "Počet kostek:" stand on both sides, since the field takes its name from the
        // frame.
        const std::map<QString, QStringList> expected = {
            {"Nastav rozsah", {"1k4", "1k6", "1k8", "1k10", "1k100"}},
            {"Počet kostek:", {"Počet kostek:"}},
            {"Hod:", {"Hod:"}},
            {"Rozsah", {}},
        };
        EXPECT_EQ(framed, expected) << "every frame by its caption, and no other";
    });
}

TEST_F(MainWindowLayout, APushButtonsShortcutIsTheMnemonicThatPressesIt) {
    RunModal(m_dlg, [&] {
        const struct {
            UINT id;
            const char* name;
            const char* shortcut;
        } buttons[] = {{IDC_THROW, "Hoď", "Alt+H"}, {IDOK, "Konec", "Alt+K"}};
        for (const auto& button : buttons) {
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(Widget(button.id));
            EXPECT_EQ(read->role(), QAccessible::Button);
            // The ampersand in a caption such as "&Hoď" only marks the mnemonic: it must be gone
            // from the name and come back as "Alt+H" in the shortcut.
            EXPECT_EQ(read->text(QAccessible::Name), button.name);
            EXPECT_EQ(read->text(QAccessible::Accelerator), button.shortcut);
            QAccessibleActionInterface* actions = read->actionInterface();
            // Not every accessible object offers actions, so the pointer is checked before it is
            // used below.
            ASSERT_NE(actions, nullptr);
            const QString press = QAccessibleActionInterface::pressAction();
            // Pressing must be the first action listed. value(0) gives an empty string for an
            // empty list, so the check then fails without reading out of range.
            EXPECT_EQ(actions->actionNames().value(0), press) << button.name;
            EXPECT_EQ(actions->keyBindingsForAction(press), QStringList{button.shortcut});
        }
        // The default frame is on the button that has the focus.
        EXPECT_TRUE(
            QAccessible::queryAccessibleInterface(Widget(IDC_THROW))->state().defaultButton);
        // Konec is the default only while no other button has the focus, and here the throw button
        // still has it from the start.
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(Widget(IDOK))->state().defaultButton);

        // A screen reader's press is a click: Hoď throws.
        m_dlg.m_nResult = 0;
        QAccessible::queryAccessibleInterface(Widget(IDC_THROW))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        // The sum was set to 0 just before and one die gives at least 1, so this can hold only if
        // the press really threw.
        EXPECT_GE(m_dlg.m_nResult, 1);
    });
}

}  // namespace
