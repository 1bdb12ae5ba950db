// The controls of a dialog window, built from its template, and their notifications.

#include <QAbstractButton>
#include <QLineEdit>

#include "platform/dispatch.h"
#include "platform/qt/accessibility/accessible_controls.h"
#include "platform/qt/accessibility/radio_group_relations.h"
#include "platform/qt/drawing/control_widgets.h"
#include "platform/qt/placement/dialog_units.h"
#include "platform/qt/window/dialog_window.h"
#include "platform/qt/window/window_side.h"
#include "platform/radio_group.h"

void DialogWindow::CreateControls() {
    const DialogBaseUnits units = DialogBaseUnits::Of(font());
    for (const ControlTemplate& layout : m_layout.controls) {
        QWidget* widget = CreateControlWidget(layout, this);
        QRect bounds = units.ToPixels(layout.x, layout.y, layout.cx, layout.cy);
        if (layout.kind == ControlKind::Icon) bounds.setSize(widget->sizeHint());
        widget->setGeometry(bounds);
        if (layout.kind == ControlKind::Static)
            SetStaticText(widget, QString::fromUtf8(layout.text));
        widget->installEventFilter(this);
        ConnectNotifications(*AddControlWidget(m_dialog, layout, widget));
    }
    RelateLabels();
    // The widgets stay in window order, which is also the order a screen reader walks; frames
    // let the pointer through to what lies under them. The focus moves in window order.
    QWidget* previous = nullptr;
    for (const auto& control : ControlsOf(m_dialog)) {
        QWidget* widget = WidgetOf(*control);
        if (widget->focusPolicy() == Qt::NoFocus) continue;
        if (previous) setTabOrder(previous, widget);
        previous = widget;
    }
}

// A frame that names a radio button names its whole group.
void DialogWindow::RelateLabels() {
    for (const auto& radio : ControlsOf(m_dialog)) {
        if (!radio->IsRadioButton()) continue;
        const std::vector<CWnd*> group = AfxGetRadioGroup(*radio);
        if (group.front() != radio.get()) continue;
        QList<QWidget*> buttons;
        for (CWnd* button : group) buttons.append(WidgetOf(*button));
        RelateRadioGroup(buttons);
    }
    for (const auto& label : ControlsOf(m_dialog)) {
        const ControlTemplate& layout = *TemplateOf(*label);
        CWnd* named =
            layout.labelForControl ? m_dialog.GetDlgItem(layout.labelForControl) : nullptr;
        if (!named) continue;
        const bool group = layout.kind == ControlKind::GroupBox && named->IsRadioButton();
        for (CWnd* control : group ? AfxGetRadioGroup(*named) : std::vector<CWnd*>{named})
            RelateLabelToControl(WidgetOf(*label), WidgetOf(*control));
    }
}

// The notifications are connected with the control as their receiver: Qt tells screen readers
// that a control controls every other receiver of its signals, which the dialog is not.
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
                    WidgetOf(control), [notify] { notify(BN_CLICKED); });
            break;
        case ControlKind::AutoRadioButton:
            connect(static_cast<QAbstractButton*>(WidgetOf(control)), &QAbstractButton::clicked,
                    WidgetOf(control), [this, sender] { ClickRadio(*sender); });
            break;
        case ControlKind::Edit:
            connect(static_cast<QLineEdit*>(WidgetOf(control)), &QLineEdit::textChanged,
                    WidgetOf(control), [notify] { notify(EN_CHANGE); });
            break;
        default:
            break;
    }
}

void DialogWindow::FocusFirstTabStop() {
    for (const auto& control : ControlsOf(m_dialog)) {
        if (TemplateOf(*control)->flags & WS_TABSTOP) {
            WidgetOf(*control)->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
