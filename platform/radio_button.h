#pragma once

#include <QRadioButton>

// An automatic radio button of a dialog template. The dialog, not Qt, keeps its group exclusive,
// so that the field transfer can clear every button; assistive technology still hears a radio
// button with its checked state.
class RadioButton : public QRadioButton {
public:
    RadioButton(const QString& text, QWidget* parent);

protected:
    // Like the classic control, it answers clicks anywhere in its rectangle, also where it has
    // no text to show.
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};
