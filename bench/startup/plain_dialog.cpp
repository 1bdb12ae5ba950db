// The baseline of the start-up benchmark: Vorl's window written directly in Qt Widgets, with the
// same controls, texts, places and focus, and nothing around it.

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Vorl's dialog units at its font's 7 by 13 pixel base units.
QRect Units(int x, int y, int cx, int cy) {
    // Whole-number division drops the fraction: the dialog's 165 by 170 units give 288 by 276
    // pixels.
    return {x * 7 / 4, y * 13 / 8, cx * 7 / 4, cy * 13 / 8};
}

// Hands the control back with its own type, so that a caller can go on to setReadOnly or setFocus.
// The dialog becomes its parent and deletes it.
template <typename Control>
Control* Place(QDialog& dialog, Control* control, QRect where) {
    control->setParent(&dialog);
    control->setGeometry(where);
    return control;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Zerure");
    dialog.setFixedSize(Units(0, 0, 165, 170).size());

    // The boxes are siblings of the controls they surround, and Qt stacks later siblings on top.
    // Created after them, a box would cover its controls and take their clicks.
    Place(dialog, new QGroupBox("Hod:"), Units(15, 100, 135, 30));
    Place(dialog, new QGroupBox("Nastav rozsah"), Units(15, 10, 135, 90));
    Place(dialog, new QGroupBox("Počet kostek:"), Units(70, 15, 75, 30));
    Place(dialog, new QGroupBox("Rozsah"), Units(70, 45, 75, 50));
    const char* const dice[] = {"1k4", "1k6", "1k8", "1k10", "1k100"};
    // Buttons with the same parent exclude each other without a button group. Row 1, "1k6" at y =
    // 20 + 15 * 1 = 35 units, starts checked.
    for (int row = 0; row < 5; ++row) {
        QRadioButton* die = Place(dialog, new QRadioButton, Units(25, 20 + 15 * row, 20, 8));
        die->setChecked(row == 1);
        Place(dialog, new QLabel(dice[row]), Units(45, 20 + 15 * row, 20, 8));
    }
    Place(dialog, new QLineEdit("1"), Units(85, 25, 45, 12));
    Place(dialog, new QLabel("Od:"), Units(80, 55, 12, 8));
    Place(dialog, new QLineEdit("1"), Units(100, 55, 40, 12));
    Place(dialog, new QLabel("Do:"), Units(80, 75, 12, 8));
    Place(dialog, new QLineEdit("6"), Units(100, 75, 40, 12));
    Place(dialog, new QLineEdit("0"), Units(25, 110, 40, 12))->setReadOnly(true);
    QPushButton* toss = Place(dialog, new QPushButton("&Hoď"), Units(90, 110, 50, 14));
    QPushButton* close = Place(dialog, new QPushButton("&Konec"), Units(55, 140, 50, 14));
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Qt remembers this until the window becomes active; without it, Qt would pick the focused
    // control itself.
    toss->setFocus();
    dialog.show();
    return application.exec();
}
