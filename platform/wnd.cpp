#include "platform/wnd.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "platform/announcement.h"
#include "platform/app_context.h"
#include "platform/control_widgets.h"
#include "platform/icon_resource.h"

CWnd::CWnd() = default;
CWnd::~CWnd() = default;

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

namespace {
// Puts a value back when the scope ends, however it ends: a handler may throw.
template <class Value>
class Restore {
public:
    Restore(Value& place, Value value) : m_place(place), m_old(place) { m_place = value; }
    ~Restore() { m_place = m_old; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    Value& m_place;
    Value m_old;
};
}  // namespace

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A notification from a control (it names its sender) is dropped while a transfer runs.
    if (message == WM_COMMAND && lParam != 0 && AfxGetLockoutWindow() == this) return 0;

    const Restore<CurrentMessage> current(m_current, {message, wParam, lParam});
    if (OnCmdMsg(message, wParam, lParam)) return 0;
    const UINT id = LOWORD(wParam);
    if (message == WM_COMMAND && id >= kFirstAppCommand && id <= kLastAppCommand &&
        AfxGetAppCommands() && AfxGetAppCommands()->OnCmdMsg(message, wParam, lParam))
        return 0;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_SYSCOMMAND || !m_widget) return 0;
    switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
            break;
        case SC_MINIMIZE:
            m_widget->showMinimized();
            break;
    }
    return 0;
}

LRESULT CWnd::Default() {
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

CWnd* CWnd::GetDlgItem(UINT id) const {
    for (const auto& control : m_controls) {
        if (control->GetDlgCtrlID() == id) return control.get();
    }
    return nullptr;
}

CWnd* CWnd::GetNextWindow() const {
    if (!m_pParent) return nullptr;
    const auto& siblings = m_pParent->m_controls;
    for (std::size_t i = 0; i + 1 < siblings.size(); ++i) {
        if (siblings[i].get() == this) return siblings[i + 1].get();
    }
    return nullptr;
}

CString CWnd::GetWindowText() const {
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        text = edit->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        text = button->text();
    } else if (auto* label = qobject_cast<QLabel*>(m_widget)) {
        text = label->text();
    } else if (auto* box = qobject_cast<QGroupBox*>(m_widget)) {
        text = box->title();
    } else if (m_widget) {
        text = m_widget->windowTitle();
    }
    return text.toStdString();
}

BOOL CWnd::GetModify() const {
    // Qt clears the flag whenever the program sets the text, as the classic edit control does.
    auto* edit = qobject_cast<QLineEdit*>(m_widget);
    return edit && edit->isModified();
}

void CWnd::SetWindowText(const CString& utf8) {
    const QString text = QString::fromStdString(utf8);
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        edit->setText(text);
        // Like the classic edit control, a text set by the program shows from its start.
        edit->setCursorPosition(0);
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        button->setText(text);
        button->setShortcut({});  // mnemonics are the dialog's, not Qt's
    } else if (qobject_cast<QLabel*>(m_widget)) {
        SetStaticText(m_widget, text);
        if (CWnd* named = m_pParent ? m_pParent->GetDlgItem(m_control->labelForControl) : nullptr) {
            named->m_widget->setAccessibleName(text);
        }
    } else if (auto* box = qobject_cast<QGroupBox*>(m_widget)) {
        box->setTitle(text);
    } else if (m_widget) {
        m_widget->setWindowTitle(text);
    }
}

int CWnd::GetCheck() const {
    auto* button = qobject_cast<QAbstractButton*>(m_widget);
    return button && button->isChecked() ? 1 : 0;
}

void CWnd::SetCheck(int check) {
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) button->setChecked(check != 0);
}

void CWnd::SetSel(int start, int end) {
    auto* edit = qobject_cast<QLineEdit*>(m_widget);
    if (!edit) return;
    if (end < 0) end = int(edit->text().size());
    edit->setSelection(start, end - start);
}

void CWnd::SetFocus() {
    if (m_widget) m_widget->setFocus(Qt::OtherFocusReason);
}

CMenu* CWnd::GetSystemMenu(BOOL revert) {
    if (revert) m_systemMenu.reset();
    if (revert || !m_widget || m_pParent) return nullptr;
    if (!m_systemMenu) {
        m_systemMenu = std::make_unique<CMenu>();
        if (m_widget->windowFlags() & Qt::WindowMinimizeButtonHint) {
            m_systemMenu->AppendMenu(
                MF_STRING, SC_MINIMIZE,
                FrameworkText(QT_TRANSLATE_NOOP("Framework", "Minimize")).c_str());
            m_systemMenu->AppendMenu(MF_SEPARATOR);
        }
        m_systemMenu->AppendMenu(MF_STRING, SC_CLOSE,
                                 FrameworkText(QT_TRANSLATE_NOOP("Framework", "Close")).c_str());
    }
    return m_systemMenu.get();
}

void CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    m_icons[bigIcon ? ICON_BIG : ICON_SMALL] = icon;
    if (!m_widget) return;
    // X11 takes one icon with all its sizes; the desktop picks the size it needs.
    QIcon combined;
    for (HICON part : m_icons) {
        if (!part) continue;
        for (const QSize& size : part->icon.availableSizes())
            combined.addPixmap(part->icon.pixmap(size));
    }
    m_widget->setWindowIcon(combined);
}

void NotifyWinEvent(UINT event, CWnd* window) {
    if (event == EVENT_OBJECT_LIVEREGIONCHANGED && window && window->m_widget)
        AnnounceControl(window->m_widget);
}
