// The window of a modal run: its frame and flags, the modal loop, the window menu, and the
// actions that its controls, keys and mnemonics share.

#include "platform/qt/window/dialog_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>

#include "platform/dispatch.h"
#include "platform/qt/placement/dialog_units.h"
#include "platform/qt/window/modal_owner.h"
#include "platform/qt/window/window_side.h"
#include "platform/radio_group.h"

DialogWindow::DialogWindow(CWnd& dialog, const DialogTemplate& layout, QWidget* owner)
    : QDialog(owner), m_dialog(dialog), m_layout(layout) {
    Qt::WindowFlags flags = (owner && !(layout.flags & WS_EX_APPWINDOW)) ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    if (layout.flags & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(QString::fromUtf8(layout.caption));
    setFont(DialogFont(layout));
    AttachWidget(m_dialog, this);
    CreateControls();
    setFixedSize(DialogBaseUnits::Of(font()).ToPixels(0, 0, layout.cx, layout.cy).size());
}

DialogWindow::~DialogWindow() {
    m_dialog.Detach();
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_inLoop) DispatchMessage(m_dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    ShowSystemMenu(event->globalPos());
}

void DialogWindow::ShowSystemMenu(QPoint globalPosition) {
    CMenu* systemMenu = m_dialog.GetSystemMenu(FALSE);
    if (!systemMenu) return;
    QMenu popup(this);
    for (const CMenu::Item& item : systemMenu->GetItems()) {
        if (item.flags & MF_SEPARATOR) {
            popup.addSeparator();
        } else {
            popup.addAction(QString::fromStdString(item.text))->setData(item.id);
        }
    }
    if (QAction* chosen = popup.exec(globalPosition)) {
        DispatchMessage(m_dialog, WM_SYSCOMMAND, chosen->data().toUInt(), 0);
    }
}

void DialogWindow::RunUntilEnded(const bool& ended) {
    m_inLoop = true;
    if (!ended) exec();
    m_inLoop = false;
}

void DialogWindow::EndModalLoop(int result) {
    if (m_inLoop) done(result);
}

bool DialogWindow::event(QEvent* event) {
    // The window manager adds the frame only when the window is mapped: once its size is known,
    // the window is centred again with it.
    const bool framed = frameGeometry().size() != size();
    if (m_centreWhenFramed && framed &&
        (event->type() == QEvent::Move || event->type() == QEvent::Expose)) {
        m_centreWhenFramed = false;
        Centre();
    }
    return QDialog::event(event);
}

// What the controls, the keys and the mnemonics all do, here so that they need only this file.

CWnd* DialogWindow::ControlOf(QObject* widget) const {
    for (const auto& control : ControlsOf(m_dialog)) {
        if (WidgetOf(*control) == widget) return control.get();
    }
    return nullptr;
}

void DialogWindow::ClickRadio(CWnd& radio) {
    // An automatic radio button checks itself and clears the rest of its group, then reports.
    for (CWnd* button : AfxGetRadioGroup(radio)) button->SetCheck(button == &radio);
    DispatchMessage(m_dialog, WM_COMMAND, MAKEWPARAM(radio.GetDlgCtrlID(), BN_CLICKED),
                    LPARAM(&radio));
}

void DialogWindow::PressButton(UINT id) {
    CWnd* button = m_dialog.GetDlgItem(id);
    if (auto* widget = button ? qobject_cast<QAbstractButton*>(WidgetOf(*button)) : nullptr) {
        if (widget->isEnabled()) widget->click();
        return;
    }
    DispatchMessage(m_dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

bool DialogWindow::IsPushButton(const CWnd* control) {
    const ControlTemplate* layout = control ? TemplateOf(*control) : nullptr;
    return layout &&
           (layout->kind == ControlKind::PushButton || layout->kind == ControlKind::DefPushButton);
}

std::unique_ptr<CModalWindow> AfxCreateModalWindow(CWnd& dialog, const DialogTemplate& layout,
                                                   CWnd* owner) {
    QWidget* ownerWidget = owner && WidgetOf(*owner) ? WidgetOf(*owner) : ModalOwner();
    return std::make_unique<DialogWindow>(dialog, layout, ownerWidget);
}
