/*
 * Shows a dialog template as a Qt window and turns clicks, typing and keys into WM_COMMAND and
 * WM_SYSCOMMAND messages, leaving it to the dialog object to act on them. The constructor attaches
 * the window to that object and builds the controls; PlaceBeforeShowing then centres it and
 * RunUntilEnded blocks until EndModalLoop. Keys come to HandleDialogKey from the controls through
 * eventFilter and from the window through keyPressEvent. Mouse, arrow keys and mnemonics share
 * ClickRadio for radio buttons. m_inLoop tells closeEvent and EndModalLoop whether the modal loop
 * is running.
 */
#include "platform/dialog_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include "platform/app_context.h"
#include "platform/control_widgets.h"
#include "platform/dialog_units.h"
#include "platform/placement.h"
#include "platform/window_side.h"

namespace {
// The right and bottom edges are exclusive. QRect::right() is one less than left plus width: for
// left 10 and width 100 it gives 109, where this gives 110.
ScreenRect ToScreenRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Accepts null, which is what ControlOf yields when no control has the focus.
bool IsPushButton(const CWnd* control) {
    const ControlTemplate* layout = control ? TemplateOf(*control) : nullptr;
    return layout &&
           (layout->kind == ControlKind::PushButton || layout->kind == ControlKind::DefPushButton);
}

// The letter after a single '&' in a control text.
QChar MnemonicOf(const QString& text) {
    // A doubled '&' is a literal one and is skipped as a pair: "R&&D &Go" gives 'g'. A text
    // without a mnemonic gives a null QChar, which matches no letter or digit.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1].toLower();
        ++i;
    }
    return {};
}
}  // namespace

DialogWindow::DialogWindow(CWnd& dialog, const DialogTemplate& layout, QWidget* owner)
    : QDialog(owner), m_dialog(dialog), m_layout(layout) {
    // An owned window is a Qt::Dialog, which stays above its owner; WS_EX_APPWINDOW or a missing
    // owner makes it an ordinary top-level window.
    Qt::WindowFlags flags = (owner && !(layout.flags & WS_EX_APPWINDOW)) ? Qt::Dialog : Qt::Window;
    // CustomizeWindowHint drops Qt's default decorations, so the window gets just the ones named
    // here, and a minimize button if the template has one.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    if (layout.flags & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(QString::fromUtf8(layout.caption));
    // The font comes before CreateControls and setFixedSize, since both convert dialog units by
    // it.
    setFont(DialogFont(layout));
    WindowSide::Attach(m_dialog, this);
    CreateControls();
    setFixedSize(DialogBaseUnits::Of(font()).ToPixels(0, 0, layout.cx, layout.cy).size());
}

// The dialog object outlives its window, so the link made by Attach has to end here.
DialogWindow::~DialogWindow() {
    WindowSide::Detach(m_dialog);
}

void DialogWindow::CreateControls() {
    const DialogBaseUnits units = DialogBaseUnits::Of(font());
    for (const ControlTemplate& layout : m_layout.controls) {
        QWidget* widget = CreateControlWidget(layout, this);
        QRect bounds = units.ToPixels(layout.x, layout.y, layout.cx, layout.cy);
        // An icon is as large as its widget asks for; the size in its template row is not used.
        if (layout.kind == ControlKind::Icon) bounds.setSize(widget->sizeHint());
        widget->setGeometry(bounds);
        if (layout.kind == ControlKind::Static)
            SetStaticText(widget, QString::fromUtf8(layout.text));
        widget->installEventFilter(this);
        // Controls are added in template order. ClickRadio and MoveInRadioGroup depend on it, as
        // they find a group by its neighbours in the list.
        ConnectNotifications(*WindowSide::AddControl(m_dialog, layout, widget));
    }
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

void DialogWindow::ConnectNotifications(CWnd& control) {
    const ControlTemplate& layout = *TemplateOf(control);
    CWnd* sender = &control;
    // The lambdas keep the control's address, so the control must stay in place as long as its
    // widget can emit signals.
    auto notify = [this, sender](UINT code) {
        m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(sender->GetDlgCtrlID(), code), LPARAM(sender));
    };
    switch (layout.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
            connect(static_cast<QAbstractButton*>(WidgetOf(control)), &QAbstractButton::clicked,
                    this, [notify] { notify(BN_CLICKED); });
            break;
        case ControlKind::AutoRadioButton:
            connect(static_cast<QAbstractButton*>(WidgetOf(control)), &QAbstractButton::clicked,
                    this, [this, sender] { ClickRadio(*sender); });
            break;
        case ControlKind::Edit:
            connect(static_cast<QLineEdit*>(WidgetOf(control)), &QLineEdit::textChanged, this,
                    [notify] { notify(EN_CHANGE); });
            break;
        default:
            break;
    }
}

CWnd* DialogWindow::ControlOf(QObject* widget) const {
    for (const auto& control : ControlsOf(m_dialog)) {
        if (WidgetOf(*control) == widget) return control.get();
    }
    return nullptr;
}

void DialogWindow::ClickRadio(CWnd& radio) {
    // An automatic radio button checks itself and clears the rest of its group, then reports.
    const auto& controls = ControlsOf(m_dialog);
    // The group runs from the last group start at or before the radio button up to the next one.
    // With starts at 0, 3 and 6 and the button at 4, controls 3 to 5 are visited.
    std::size_t start = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->IsGroupStart()) start = i;
        if (controls[i].get() == &radio) break;
    }
    for (std::size_t i = start; i < controls.size(); ++i) {
        if (i > start && controls[i]->IsGroupStart()) break;
        if (controls[i]->IsRadioButton()) controls[i]->SetCheck(controls[i].get() == &radio);
    }
    // Sent after the checks are settled, so a handler that reads the group, for instance through
    // DDX_Radio, gets the new choice.
    m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(radio.GetDlgCtrlID(), BN_CLICKED), LPARAM(&radio));
}

// Moves the focus and the check together by one button, wrapping at the ends. Returns false, with
// nothing changed, if the control is not a radio button.
bool DialogWindow::MoveInRadioGroup(CWnd& radio, int step) {
    std::vector<CWnd*> group;
    const auto& controls = ControlsOf(m_dialog);
    bool found = false;
    for (const auto& control : controls) {
        // Until the button is found, each group start discards what was gathered; after that, the
        // next start ends the search.
        if (control->IsGroupStart()) {
            if (found) break;
            group.clear();
        }
        if (control.get() == &radio) found = true;
        if (control->IsRadioButton()) group.push_back(control.get());
    }
    const auto at = std::find(group.begin(), group.end(), &radio);
    if (at == group.end()) return false;
    const std::ptrdiff_t size = std::ptrdiff_t(group.size());
    // Adding size keeps the left operand of % from going negative: in a group of three, a step of
    // -1 from index 0 gives 2, and +1 from index 2 gives 0.
    CWnd* next = group[std::size_t(((at - group.begin()) + step + size) % size)];
    next->SetFocus();
    ClickRadio(*next);
    return true;
}

// Clicks the widget itself, so the message comes from the connected signal just as for the mouse.
// A disabled button swallows the press.
void DialogWindow::PressButton(UINT id) {
    CWnd* button = m_dialog.GetDlgItem(id);
    if (auto* widget = button ? qobject_cast<QAbstractButton*>(WidgetOf(*button)) : nullptr) {
        if (widget->isEnabled()) widget->click();
        return;
    }
    // With no button of this id the command is still sent, so Enter reaches OnOK in a dialog
    // without an OK button.
    m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// The first match in window order wins, and the current text is searched rather than the
// template's. A disabled push button still counts as the match, though nothing is pressed.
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

// True means the key is used up. A false answer must leave no effect behind: a key the control
// then ignores travels up to keyPressEvent and comes through here a second time.
bool DialogWindow::HandleDialogKey(QKeyEvent* event) {
    // Drops the keypad bit, among others, which would upset the exact comparisons with NoModifier,
    // ShiftModifier and AltModifier below.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    CWnd* focused = ControlOf(focusWidget());
    switch (event->key()) {
        case Qt::Key_F1:
            // Only plain F1 asks for help; with a modifier it does nothing at all.
            if (modifiers == Qt::NoModifier && AfxGetMainWnd()) {
                AfxGetMainWnd()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
            }
            return true;
        case Qt::Key_Escape:
            m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (IsPushButton(focused)) {
                PressButton(focused->GetDlgCtrlID());
                return true;
            }
            // IDOK stands in when the template marks no default button; if it marks several, the
            // last one counts.
            UINT defaultId = IDOK;
            for (const ControlTemplate& layout : m_layout.controls) {
                if (layout.kind == ControlKind::DefPushButton) defaultId = layout.id;
            }
            PressButton(defaultId);
            return true;
        }
        case Qt::Key_Up:
        case Qt::Key_Left:
            // False for anything but a radio button, so that arrow keys still move the caret in an
            // edit field.
            return focused && focused->IsRadioButton() && MoveInRadioGroup(*focused, -1);
        case Qt::Key_Down:
        case Qt::Key_Right:
            return focused && focused->IsRadioButton() && MoveInRadioGroup(*focused, +1);
        case Qt::Key_Menu:
            ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
            return true;
        case Qt::Key_F10:
            if (modifiers != Qt::ShiftModifier) return false;
            ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
            return true;
        case Qt::Key_Space:
            if (modifiers != Qt::AltModifier) return false;
            ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
            return true;
        default:
            break;
    }
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isLetterOrNumber() || (modifiers & Qt::ControlModifier)) {
        return false;
    }
    // A letter alone is typing while an edit field has the focus; with Alt it is a mnemonic.
    if (!(modifiers & Qt::AltModifier) && focused && focused->IsEdit()) return false;
    // With Alt held the key is used up even if no mnemonic matches, so it never reaches the
    // control as text.
    return PressMnemonic(text[0]) || (modifiers & Qt::AltModifier);
}

void DialogWindow::MoveDefaultFrame(const CWnd* focused) {
    // A push button with the focus is the one Enter presses, and shows it; elsewhere the
    // template's default button does.
    const bool buttonFocused = IsPushButton(focused);
    for (const auto& control : ControlsOf(m_dialog)) {
        if (!IsPushButton(control.get())) continue;
        // Must agree with the choice for Enter in HandleDialogKey, or the frame would show a
        // button other than the one pressed.
        const bool isDefault = buttonFocused
                                   ? control.get() == focused
                                   : TemplateOf(*control)->kind == ControlKind::DefPushButton;
        static_cast<QPushButton*>(WidgetOf(*control))->setDefault(isDefault);
    }
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    CWnd* control = ControlOf(watched);
    if (!control) return QDialog::eventFilter(watched, event);
    const ControlTemplate& layout = *TemplateOf(*control);
    if (event->type() == QEvent::FocusIn) MoveDefaultFrame(control);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // With Ctrl or Alt held the key is a shortcut or mnemonic, not text to be entered, and
        // skips the check.
        const bool typing = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typing && RefusesTypedText(layout, key->text())) {
            QApplication::beep();
            return true;
        }
        return HandleDialogKey(key);
    }
    // Fixed texts have no signal connected in ConnectNotifications, so their click is reported
    // from here, already when the left button goes down.
    if (event->type() == QEvent::MouseButtonPress && layout.kind == ControlKind::Static &&
        (layout.flags & SS_NOTIFY) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(layout.id, STN_CLICKED), LPARAM(control));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // The dialog keys replace QDialog's own Enter and Esc handling.
    if (!HandleDialogKey(event)) QWidget::keyPressEvent(event);
}

// The window never closes by itself: the request becomes SC_CLOSE, and the dialog decides whether
// to end. Outside the modal loop it is dropped.
void DialogWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_inLoop) m_dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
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
    // A dismissed menu gives null and sends nothing. The action belongs to popup, so its id is
    // read before popup goes out of scope.
    if (QAction* chosen = popup.exec(globalPosition)) {
        m_dialog.SendMessage(WM_SYSCOMMAND, chosen->data().toUInt(), 0);
    }
}

void DialogWindow::FocusFirstTabStop() {
    for (const auto& control : ControlsOf(m_dialog)) {
        if (TemplateOf(*control)->flags & WS_TABSTOP) {
            // The tab reason makes a QLineEdit select its whole text, so typing replaces it.
            WidgetOf(*control)->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool DialogWindow::event(QEvent* event) {
    // The window manager adds the frame only when the window is mapped: once its size is known,
    // the window is centred again with it.
    const bool framed = frameGeometry().size() != size();
    if (m_centreWhenFramed && framed &&
        (event->type() == QEvent::Move || event->type() == QEvent::Expose)) {
        // Cleared before centring, because the move in Centre can bring another Move event back
        // into this function.
        m_centreWhenFramed = false;
        Centre();
    }
    return QDialog::event(event);
}

void DialogWindow::PlaceBeforeShowing() {
    Centre();
    // Equal sizes mean that there is no frame yet, and event() has to centre once more when it
    // appears.
    m_centreWhenFramed = frameGeometry().size() == size();
}

void DialogWindow::Centre() {
    QWidget* owner = parentWidget();
    // A hidden or minimized owner gives no useful position; the dialog is then centred on the
    // available area of the owner's screen.
    const bool ownerIsReference = owner && owner->isVisible() && !owner->isMinimized();
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (ownerIsReference) {
        screen = QGuiApplication::screenAt(owner->frameGeometry().center());
        // screenAt finds nothing when the owner's centre lies off every screen.
        if (!screen) screen = owner->screen();
    }
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect reference = ownerIsReference ? owner->frameGeometry() : area;
    // Until the window manager frames this window its frame is unknown; the owner's frame is the
    // best guess for it.
    QSize outer = frameGeometry().size();
    // An owner with an 816 by 639 frame around an 800 by 600 interior adds 16 by 39.
    if (outer == size() && owner) outer += owner->frameGeometry().size() - owner->geometry().size();
    const ScreenPoint position = CenteredPosition(outer.width(), outer.height(),
                                                  ToScreenRect(reference), ToScreenRect(area));
    // For a top-level window move() places the frame's corner, not the client area's, which is why
    // the outer size was used.
    move(position.x, position.y);
}

// `ended` refers to the dialog's own flag. If it is already set, exec() must not start, as the
// call to end it has already passed.
void DialogWindow::RunUntilEnded(const bool& ended) {
    m_inLoop = true;
    if (!ended) exec();
    m_inLoop = false;
}

void DialogWindow::EndModalLoop(int result) {
    // Before the loop runs there is nothing to leave; the flag set by EndDialog is enough. DoModal
    // returns the dialog's stored result, not the one from exec().
    if (m_inLoop) done(result);
}
