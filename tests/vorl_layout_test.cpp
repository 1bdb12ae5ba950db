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
#include "platform/dialog_units.h"
#include "res/vorl_resources.h"
#include "tests/support/first_run_dialog.h"
#include "tests/support/modal_run.h"

namespace {

class MainWindowLayout : public ::testing::Test {
protected:
    QWidget* Widget(UINT id) { return WidgetOf(*m_dlg.GetDlgItem(id)); }

    CFirstRunDlg m_dlg;
};

TEST_F(MainWindowLayout, EveryControlStandsWhereTheLayoutPutsIt) {
    RunModal(m_dlg, [&] {
        const DialogBaseUnits units = DialogBaseUnits::Of(WidgetOf(m_dlg)->font());
        EXPECT_GT(units.x, 3);
        EXPECT_GT(units.y, 7);
        EXPECT_EQ(WidgetOf(m_dlg)->size(), units.ToPixels(0, 0, 165, 170).size());
        EXPECT_EQ(WidgetOf(m_dlg)->windowTitle(), "Zerure");
        const auto& controls = ControlsOf(m_dlg);
        ASSERT_EQ(controls.size(), kVorlDialog.controls.size());
        ASSERT_EQ(controls.size(), 22u);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const ControlTemplate& layout = kVorlDialog.controls[i];
            EXPECT_EQ(TemplateOf(*controls[i]), &layout) << "window order, row " << i + 1;
            EXPECT_EQ(WidgetOf(*controls[i])->geometry(),
                      units.ToPixels(layout.x, layout.y, layout.cx, layout.cy))
                << "row " << i + 1;
            EXPECT_TRUE(WidgetOf(*controls[i])->isVisible());
            EXPECT_TRUE(WidgetOf(*controls[i])->isEnabled());
        }
    });
}

// The same layout worked out by hand, so that a fault in the unit conversion cannot hide behind
// itself. The tests run on DejaVu Sans at 8 points, 11 pixels at 96 dpi: its alphabet is 353
// pixels wide, so the base units are (353 / 26 + 1) / 2 = 7 across and its height, 13, down. A
// dialog unit is 7/4 pixels across and 13/8 down, rounded half away from zero.
TEST_F(MainWindowLayout, ControlsStandAtThePixelsWorkedOutByHand) {
    RunModal(m_dlg, [&] {
        const QFontInfo font(WidgetOf(m_dlg)->font());
        ASSERT_EQ(font.family(), "DejaVu Sans") << "the font these figures are worked out for";
        ASSERT_EQ(font.pixelSize(), 11);
        // 165 x 170 units: 288.75 x 276.25.
        EXPECT_EQ(WidgetOf(m_dlg)->size(), QSize(289, 276));
        const struct {
            UINT id;
            QRect pixels;
        } rows[] = {
            // At (90, 110), 50 x 14: 157.5, 178.75, 87.5 x 22.75.
            {IDC_THROW, QRect(158, 179, 88, 23)},
            // At (25, 20), 20 x 8: 43.75, 32.5, 35 x 13.
            {IDC_TYPE_D4, QRect(44, 33, 35, 13)},
            // At (85, 25), 45 x 12: 148.75, 40.625, 78.75 x 19.5.
            {IDC_COUNT, QRect(149, 41, 79, 20)},
            // At (25, 110), 40 x 12: 43.75, 178.75, 70 x 19.5.
            {IDC_RESULT, QRect(44, 179, 70, 20)},
            // At (55, 140), 50 x 14: 96.25, 227.5, 87.5 x 22.75.
            {IDOK, QRect(96, 228, 88, 23)},
            // At (45, 80), 20 x 8: 78.75, 130, 35 x 13.
            {IDC_LABEL_D100, QRect(79, 130, 35, 13)},
        };
        for (const auto& row : rows) {
            EXPECT_EQ(Widget(row.id)->geometry(), row.pixels) << "control " << row.id;
        }
    });
}

TEST_F(MainWindowLayout, TheWindowHasAFixedFrameAMinimiseButtonAndBothIcons) {
    RunModal(m_dlg, [&] {
        QWidget* window = WidgetOf(m_dlg);
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_EQ(window->windowType(), Qt::Window) << "a task-bar entry of its own";
        const QList<QSize> sizes = window->windowIcon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(16, 16)));
        EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    });
}

TEST_F(MainWindowLayout, EveryIconSizeShowsTheDieOnItsGround) {
    // Points of the drawing's 32 by 32 space that keep their colour at every size.
    const struct {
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
            ASSERT_TRUE(icon.availableSizes().contains(QSize(side, side))) << side;
            const QImage image = icon.pixmap(QSize(side, side)).toImage();
            ASSERT_EQ(image.size(), QSize(side, side));
            for (const auto& point : points) {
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
                           const UINT order[] = {IDC_COUNT,  IDC_FROM, IDC_TO,
                                                 IDC_RESULT, IDOK,     IDC_THROW};
                           EXPECT_EQ(FocusedWidget(m_dlg), Widget(IDC_THROW));
                           for (UINT id : order) {
                               PressKey(m_dlg, Qt::Key_Tab);
                               EXPECT_EQ(FocusedWidget(m_dlg), Widget(id)) << id;
                           }
                           PressKey(m_dlg, Qt::Key_H, Qt::AltModifier);
                           EXPECT_GE(m_dlg.m_nResult, 1);
                           m_dlg.m_nResult = 0;
                           PressKey(m_dlg, Qt::Key_H);  // alone, with the focus on a button
                           EXPECT_GE(m_dlg.m_nResult, 1);
                           PressKey(m_dlg, Qt::Key_K, Qt::AltModifier);
                       }),
              IDOK);
}

TEST_F(MainWindowLayout, RadioGroupIsTheFiveRowsTopToBottom) {
    RunModal(m_dlg, [&] {
        const UINT rows[] = {IDC_TYPE_D4, IDC_TYPE_D6, IDC_TYPE_D8, IDC_TYPE_D10, IDC_TYPE_D100};
        QTest::mouseClick(Widget(IDC_TYPE_D4), Qt::LeftButton);
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(m_dlg.m_nDieType, row);
            EXPECT_EQ(FocusedWidget(m_dlg), Widget(rows[row]));
            PressKey(m_dlg, Qt::Key_Down);
        }
        EXPECT_EQ(m_dlg.m_nDieType, 0) << "the group wraps at its last row";
    });
}

TEST_F(MainWindowLayout, ScreenReadersHearTheNotationsAndCaptions) {
    RunModal(m_dlg, [&] {
        EXPECT_EQ(Widget(IDC_TYPE_D4)->accessibleName(), "1k4");
        EXPECT_EQ(Widget(IDC_TYPE_D100)->accessibleName(), "1k100");
        EXPECT_EQ(Widget(IDC_COUNT)->accessibleName(), "Počet kostek:");
        EXPECT_EQ(Widget(IDC_FROM)->accessibleName(), "Od:");
        EXPECT_EQ(Widget(IDC_TO)->accessibleName(), "Do:");
        EXPECT_EQ(Widget(IDC_RESULT)->accessibleName(), "Hod:");
        QWidget* count = Widget(IDC_COUNT);
        count->setFocus();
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
        const struct {
            UINT id;
            std::int64_t value;
            const char* tooltip;
        } rows[] = {{IDC_RESULT, 108376621005, "108376621005"},
                    {IDC_RESULT, 12, ""},
                    {IDC_FROM, -2147483647, "-2147483647"},
                    {IDC_TO, 5, ""}};
        for (const auto& row : rows) {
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
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(m_dlg)));
        ASSERT_EQ(FocusedWidget(m_dlg), throwButton);
        const QImage focused = throwButton->grab().toImage();
        EXPECT_TRUE(throwButton->isDefault());
        EXPECT_FALSE(endButton->isDefault());

        PressKey(m_dlg, Qt::Key_Tab);  // to the count
        EXPECT_NE(throwButton->grab().toImage(), focused) << "the focus mark went with the focus";
        EXPECT_FALSE(throwButton->isDefault());
        EXPECT_TRUE(endButton->isDefault()) << "away from the buttons, Konec is the default again";

        for (int i = 0; i < 4; ++i) PressKey(m_dlg, Qt::Key_Tab);  // Od, Do, the result, Konec
        ASSERT_EQ(FocusedWidget(m_dlg), endButton);
        EXPECT_TRUE(endButton->isDefault());
        PressKey(m_dlg, Qt::Key_Tab);
        ASSERT_EQ(FocusedWidget(m_dlg), throwButton);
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
        const QImage focused = d8->grab().toImage();

        PressKey(m_dlg, Qt::Key_Tab);  // to the count; the button stays checked
        const QImage unfocused = d8->grab().toImage();
        ASSERT_NE(unfocused, focused) << "the focus mark went with the focus";
        // The mark is a dotted frame around the whole button: it shows on its edge.
        int marked = 0;
        for (int x = 0; x < focused.width(); ++x) {
            marked += focused.pixel(x, 0) != unfocused.pixel(x, 0);
            const int bottom = focused.height() - 1;
            marked += focused.pixel(x, bottom) != unfocused.pixel(x, bottom);
        }
        EXPECT_GT(marked, focused.width() / 2) << "dotted along the top and bottom edges";
    });
}

TEST_F(MainWindowLayout, RadioCirclesFitInTheirControls) {
    RunModal(m_dlg, [&] {
        for (UINT id : {IDC_TYPE_D4, IDC_TYPE_D6, IDC_TYPE_D8, IDC_TYPE_D10, IDC_TYPE_D100}) {
            auto* radio = static_cast<QRadioButton*>(Widget(id));
            QStyleOptionButton option;
            option.initFrom(radio);
            const QRect circle =
                radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
            EXPECT_TRUE(radio->rect().contains(circle))
                << id << ": " << circle.height() << " pixels high in " << radio->height();
            EXPECT_GE(circle.height(), radio->height() - 2) << "as large as the control allows";
        }
    });
}

TEST_F(MainWindowLayout, ScreenReadersMeetRadioButtonsInWindowOrder) {
    RunModal(m_dlg, [&] {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(WidgetOf(m_dlg));
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->childCount(), int(ControlsOf(m_dlg).size()));
        for (int i = 0; i < window->childCount(); ++i) {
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
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(Widget(IDC_TYPE_D6))->state().checked);
        EXPECT_EQ(m_dlg.GetDlgItem(IDC_TO)->GetWindowText(), "100");
    });
}

// The names a control's relations of one kind point at, in order; a relation that points back at
// the dialog would tell a screen reader that the control controls the whole window.
QStringList RelatedNames(QWidget* control, QAccessible::Relation kind) {
    QStringList names;
    for (const auto& [other, relation] :
         QAccessible::queryAccessibleInterface(control)->relations(kind)) {
        names << other->text(QAccessible::Name);
    }
    return names;
}

TEST_F(MainWindowLayout, ScreenReadersHearEachControlWithItsLabelAndItsGroup) {
    RunModal(m_dlg, [&] {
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
            if (TemplateOf(*control)->kind != ControlKind::GroupBox) continue;
            QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(WidgetOf(*control));
            framed[frame->text(QAccessible::Name)] =
                RelatedNames(WidgetOf(*control), QAccessible::Labelled);
        }
        EXPECT_EQ(framed["Nastav rozsah"], QStringList({"1k4", "1k6", "1k8", "1k10", "1k100"}));
        EXPECT_EQ(framed["Počet kostek:"], QStringList{"Počet kostek:"});
        EXPECT_EQ(framed["Hod:"], QStringList{"Hod:"});
        EXPECT_EQ(framed["Rozsah"], QStringList{});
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
            EXPECT_EQ(read->text(QAccessible::Name), button.name);
            EXPECT_EQ(read->text(QAccessible::Accelerator), button.shortcut);
            QAccessibleActionInterface* actions = read->actionInterface();
            ASSERT_NE(actions, nullptr);
            const QString press = QAccessibleActionInterface::pressAction();
            EXPECT_EQ(actions->actionNames().value(0), press) << button.name;
            EXPECT_EQ(actions->keyBindingsForAction(press), QStringList{button.shortcut});
        }
        // The default frame is on the button that has the focus.
        EXPECT_TRUE(
            QAccessible::queryAccessibleInterface(Widget(IDC_THROW))->state().defaultButton);
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(Widget(IDOK))->state().defaultButton);

        // A screen reader's press is a click: Hoď throws.
        m_dlg.m_nResult = 0;
        QAccessible::queryAccessibleInterface(Widget(IDC_THROW))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_GE(m_dlg.m_nResult, 1);
    });
}

}  // namespace
