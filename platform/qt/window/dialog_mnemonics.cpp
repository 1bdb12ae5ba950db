// The mnemonics of buttons and radio buttons: the letter after a single '&' in their text.

#include "platform/qt/window/dialog_window.h"
#include "platform/qt/window/window_side.h"

namespace {
// The letter after a single '&' in a control text.
QChar MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1].toLower();
        ++i;
    }
    return {};
}
}  // namespace

bool DialogWindow::PressMnemonic(QChar letter) {
    for (const auto& control : ControlsOf(m_dialog)) {
        if (!IsPushButton(control.get()) && !control->IsRadioButton()) continue;
        if (MnemonicOf(QString::fromStdString(control->GetWindowText())) != letter.toLower())
            continue;
        if (control->IsRadioButton()) {
            control->SetFocus();
            ClickRadio(*control);
        } else {
            PressButton(control->GetDlgCtrlID());
        }
        return true;
    }
    return false;
}
