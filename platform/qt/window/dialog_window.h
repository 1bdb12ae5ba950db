#pragma once

#include <QDialog>

#include "platform/dialog_template.h"
#include "platform/modal_window.h"

class CWnd;

// The Qt window of one modal run of a dialog: it builds the controls of the template in window
// order, turns what the user does into the dialog's notifications and commands, and runs the
// dialog keys (Enter, Esc, mnemonics, arrows in radio groups, F1, the system menu). One file a
// job: dialog_window.cpp (the window, its modal loop and the shared actions), dialog_controls.cpp,
// dialog_keys.cpp, dialog_mnemonics.cpp and dialog_placement.cpp.
class DialogWindow : public QDialog, public CModalWindow {
public:
    DialogWindow(CWnd& dialog, const DialogTemplate& layout, QWidget* owner);
    ~DialogWindow() override;

    void FocusFirstTabStop() override;
    void PlaceBeforeShowing() override;
    void RunUntilEnded(const bool& ended) override;
    void EndModalLoop(int result) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Centre();
    void CreateControls();
    void RelateLabels();
    void ConnectNotifications(CWnd& control);
    bool HandleDialogKey(QKeyEvent* event);
    bool PressMnemonic(QChar letter);
    bool MoveInRadioGroup(CWnd& radio, int step);
    void ClickRadio(CWnd& radio);
    void PressButton(UINT id);
    void MoveDefaultFrame(const CWnd* focused);
    void ShowSystemMenu(QPoint globalPosition);
    void ShowMenuOfFocus();
    CWnd* ControlOf(QObject* widget) const;
    static bool IsPushButton(const CWnd* control);

    CWnd& m_dialog;
    const DialogTemplate& m_layout;
    bool m_inLoop = false;
    bool m_centreWhenFramed = false;
};
