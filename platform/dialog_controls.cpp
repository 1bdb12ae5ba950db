// The controls of a dialog window, built from its template, and their notifications.

#include <QAbstractButton>
#include <QLineEdit>

#include "platform/control_widgets.h"
#include "platform/dialog_units.h"
#include "platform/dialog_window.h"
#include "platform/dispatch.h"
#include "platform/window_side.h"

void DialogWindow::CreateControls() {
    // Measured from the window's font, so the constructor must set that font before it calls this.
    const DialogBaseUnits units = DialogBaseUnits::Of(font());
    for (const ControlTemplate& layout : m_layout.controls) {
        QWidget* widget = CreateControlWidget(layout, this);
        QRect bounds = units.ToPixels(layout.x, layout.y, layout.cx, layout.cy);
        if (layout.kind == ControlKind::Icon) bounds.setSize(widget->sizeHint());
        widget->setGeometry(bounds);
        if (layout.kind == ControlKind::Static)
            SetStaticText(widget, QString::fromUtf8(layout.text));
        widget->installEventFilter(this);
        ConnectNotifications(*WindowSide::AddControl(m_dialog, layout, widget));
    }
    // The widgets stay in window order, which is also the order a screen reader walks; frames
    // let the pointer through to what lies under them. The focus moves in window order.
    QWidget* previous = nullptr;
    for (const auto& control : ControlsOf(m_dialog)) {
        QWidget* widget = WidgetOf(*control);
        // Only widgets that take the focus are linked: for an edit, a fixed text and a button, the
        // edit is followed directly by the button.
        if (widget->focusPolicy() == Qt::NoFocus) continue;
        if (previous) setTabOrder(previous, widget);
        previous = widget;
    }
}

// Turns Qt signals into WM_COMMAND with the id in the low word and the code in the high one:
// EN_CHANGE from control 5 arrives as 0x03000005.
void DialogWindow::ConnectNotifications(CWnd& control) {
    const ControlTemplate& layout = *TemplateOf(control);
    CWnd* sender = &control;
    auto notify = [this, sender](UINT code) {
        DispatchMessage(m_dialog, WM_COMMAND, MAKEWPARAM(sender->GetDlgCtrlID(), code),
                        LPARAM(sender));
    };
    switch (layout.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
            connect(static_cast<QAbstractButton*>(WidgetOf(control)), &QAbstractButton::clicked,
                    this, [notify] { notify(BN_CLICKED); });
            break;
        // ClickRadio settles the checks of the group before it reports. Qt does not emit clicked
        // for setChecked, only for a click.
        case ControlKind::AutoRadioButton:
            connect(static_cast<QAbstractButton*>(WidgetOf(control)), &QAbstractButton::clicked,
                    this, [this, sender] { ClickRadio(*sender); });
            break;
        // Unlike textEdited, textChanged also fires for text set by the program.
        case ControlKind::Edit:
            connect(static_cast<QLineEdit*>(WidgetOf(control)), &QLineEdit::textChanged, this,
                    [notify] { notify(EN_CHANGE); });
            break;
        // Nothing to connect here; a fixed text with SS_NOTIFY reports its clicks through
        // eventFilter.
        default:
            break;
    }
}

// Null for a widget that is no control of this dialog, so callers must check.
CWnd* DialogWindow::ControlOf(QObject* widget) const {
    for (const auto& control : ControlsOf(m_dialog)) {
        if (WidgetOf(*control) == widget) return control.get();
    }
    return nullptr;
}

void DialogWindow::FocusFirstTabStop() {
    for (const auto& control : ControlsOf(m_dialog)) {
        // The template's flag decides, not the widget's focus policy; without such a control the
        // focus stays where it is.
        if (TemplateOf(*control)->flags & WS_TABSTOP) {
            WidgetOf(*control)->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
