// A modal dialog of the framework as a Win32 dialog: the dialog manager makes it from the
// template and does the keys (Tab, the arrows in a group, mnemonics, Enter, Esc); the framework
// gets what it reports, as MFC's modal loop gives it.

#include <cstdlib>
#include <memory>

#include "platform/app_context.h"
#include "platform/dispatch.h"
#include "platform/modal_window.h"
#include "platform/win32/text/wide_text.h"
#include "platform/win32/window/dialog_resource.h"
#include "platform/win32/window/hwnd_peer.h"
#include "platform/win_app.h"
#include "platform/wnd.h"

namespace {
class ModalDialog : public CModalWindow {
public:
    ModalDialog(CWnd& dialog, const DialogTemplate& layout, CWnd* owner)
        : m_dialog(dialog), m_owner(HandleOf(owner)) {
        const std::vector<WORD> resource = DialogResource(layout);
        m_window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                              reinterpret_cast<LPCDLGTEMPLATEW>(resource.data()),
                                              m_owner, &ModalDialog::Procedure, LPARAM(this));
        if (!m_window) return;
        m_dialog.Attach(std::make_unique<HwndPeer>(m_window));
        HWND child = GetWindow(m_window, GW_CHILD);
        for (const ControlTemplate& control : layout.controls) {
            if (!child) break;
            if (control.kind == ControlKind::Icon)
                SendMessageW(child, STM_SETICON, WPARAM(LoadIcon(IconId(control))), 0);
            m_dialog.AddControl(control, std::make_unique<HwndPeer>(child));
            child = GetWindow(child, GW_HWNDNEXT);
        }
    }

    ~ModalDialog() override {
        m_dialog.Detach();
        if (m_window) DestroyWindow(m_window);
    }

    void FocusFirstTabStop() override {
        if (const HWND first = GetNextDlgTabItem(m_window, nullptr, FALSE))
            SendMessageW(m_window, WM_NEXTDLGCTL, WPARAM(first), TRUE);
    }

    void PlaceBeforeShowing() override {
        AddProgramsMenuItems();
        // Centred on the owner, or on the work area of the screen it would open on.
        RECT frame{}, around{};
        GetWindowRect(m_window, &frame);
        if (m_owner && !IsIconic(m_owner)) {
            GetWindowRect(m_owner, &around);
        } else {
            MONITORINFO screen{};
            screen.cbSize = sizeof screen;
            GetMonitorInfoW(MonitorFromWindow(m_window, MONITOR_DEFAULTTOPRIMARY), &screen);
            around = screen.rcWork;
        }
        const int width = frame.right - frame.left, height = frame.bottom - frame.top;
        SetWindowPos(m_window, nullptr, around.left + (around.right - around.left - width) / 2,
                     around.top + (around.bottom - around.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void RunUntilEnded(const bool& ended) override {
        if (!m_window || ended) return;
        const bool ownerWasEnabled = m_owner && !EnableWindow(m_owner, FALSE);
        ShowWindow(m_window, SW_SHOW);
        MSG message;
        while (!ended) {
            const BOOL got = GetMessageW(&message, nullptr, 0, 0);
            if (got <= 0) {
                // A quit asked for while a dialog runs ends the dialogs first, as Esc does.
                if (got == 0) PostQuitMessage(int(message.wParam));
                DispatchMessage(m_dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
                break;
            }
            if (!IsDialogMessageW(m_window, &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        // The owner takes the activation back before this window goes.
        if (ownerWasEnabled) EnableWindow(m_owner, TRUE);
        ShowWindow(m_window, SW_HIDE);
    }

    void EndModalLoop(int) override {
        if (m_window) PostMessageW(m_window, WM_NULL, 0, 0);
    }

private:
    static UINT IconId(const ControlTemplate& control) {
        return control.text[0] == '#' ? UINT(std::strtoul(control.text + 1, nullptr, 10)) : 0;
    }

    // The framework's window menu ends with the standard Close; what follows is the program's.
    void AddProgramsMenuItems() {
        CMenu* menu = m_dialog.GetSystemMenu(FALSE);
        const HMENU system = GetSystemMenu(m_window, FALSE);
        if (!menu || !system) return;
        bool afterStandard = false;
        for (const CMenu::Item& item : menu->GetItems()) {
            if (afterStandard)
                AppendMenuW(system, item.flags, item.id, Widen(item.text).c_str());
            else if (item.id == SC_CLOSE)
                afterStandard = true;
        }
    }

    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
            return FALSE;  // the framework sets the focus
        }
        auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!self || !self->m_window) return FALSE;
        switch (message) {
            case WM_COMMAND:
                DispatchMessage(self->m_dialog, WM_COMMAND, wParam, lParam);
                return TRUE;
            case WM_SYSCOMMAND: {
                // Moving, sizing and the keyboard's way into the menu stay Windows'.
                const UINT command = UINT(wParam & 0xFFF0);
                if (command != SC_CLOSE && command != SC_MINIMIZE && command >= 0xF000)
                    return FALSE;
                DispatchMessage(self->m_dialog, WM_SYSCOMMAND, wParam, lParam);
                return TRUE;
            }
            case WM_ENDSESSION:
                // Windows ends the process soon after this message: the settings are stored now,
                // as when the dialog ends.
                if (wParam) {
                    CWinApp* app = AfxGetApp();
                    if (!app) ExitProcess(1);
                    app->OnRunCutShort();
                    ExitProcess(UINT(app->ExitInstance()));
                }
                return TRUE;
            case WM_HELP:
                if (CWnd* main = AfxGetMainWnd())
                    DispatchMessage(*main, WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
                return TRUE;
            default:
                return FALSE;
        }
    }

    CWnd& m_dialog;
    HWND m_owner;
    HWND m_window = nullptr;
};
}  // namespace

std::unique_ptr<CModalWindow> AfxCreateModalWindow(CWnd& dialog, const DialogTemplate& layout,
                                                   CWnd* owner) {
    return std::make_unique<ModalDialog>(dialog, layout, owner);
}
