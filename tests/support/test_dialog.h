/*
 * Declares a dialog whose behaviour a test sets through public fields and callbacks and whose
 * counters it reads afterwards. Notifications reach the private handlers through the message map.
 */
#pragma once

#include <functional>

#include "platform/data_exchange.h"
#include "platform/dialog.h"

// A small dialog with one control of each kind, counting the notifications that reach it.
enum : UINT {
    IDD_TEST = 900,
    IDC_PUSH = 10,
    IDC_R1 = 20,
    IDC_NOTE = 21,
    IDC_R2 = 22,
    IDC_R3 = 23,
    IDC_FIRST = 30,
    IDC_R_OUTSIDE = 31,
    IDC_SECOND = 32,
    IDC_WIDE = 33,
    IDC_DIGITS = 34,
    IDC_READONLY = 35,
    IDC_LABEL = 40,
    // Has no control in the template; used when m_bNameMissingControl is set.
    IDC_MISSING = 999,
};

class CTestDlg : public CDialog {
public:
    CTestDlg();

    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

    // Position within the radio group that starts at IDC_R1; -1 means none is chosen.
    int m_nChoice = -1;
    int m_nFirst = 0;
    int m_nSecond = 0;
    std::int64_t m_nWide = 0;
    CString m_strLabel;
    bool m_bNameMissingControl = false;
    // Called at the end of DoDataExchange if set; may be left empty.
    std::function<void(CDataExchange*)> m_onExchange;
    std::function<void()> m_onPush;

    int m_nFirstChanges = 0;
    int m_nPushes = 0;
    int m_nLabelClicks = 0;
    int m_nRadioClicks = 0;
    UINT m_nLastSysCommand = 0;

    using CDialog::EndDialog;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnFirstChanged() { ++m_nFirstChanges; }
    void OnPush() {
        // Counted before the callback runs, so m_onPush sees its own push included: 1 during the
        // first.
        ++m_nPushes;
        if (m_onPush) m_onPush();
    }
    void OnLabel() { ++m_nLabelClicks; }
    void OnRadio() { ++m_nRadioClicks; }
    void OnSysCommand(UINT id, LPARAM);
};

// Registers the test dialog's template once.
void RegisterTestDialog();
