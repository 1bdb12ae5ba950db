#pragma once

#include <cstdint>

#include "engine/die_random.h"
#include "platform/data_exchange.h"
#include "platform/dialog.h"
#include "res/resource.h"

// The main window: pick a die type and a count, or type a range, and throw.
class CVorlDlg : public CDialog {
public:
    explicit CVorlDlg(CWnd* pParent = nullptr);

    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

    // -1 for range mode, else the die type (0 to 4). Bounds and the result are 64-bit so that
    // a derived bound and a sum stay exact for every count.
    int m_nDieType = -1;
    std::int64_t m_nTo = 0;
    int m_nCount = 0;
    std::int64_t m_nResult = 0;
    std::int64_t m_nFrom = 0;
    CString m_strLabel10;
    CString m_strLabel100;
    CString m_strLabel4;
    CString m_strLabel6;
    CString m_strLabel8;

protected:
    HICON m_hIcon;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    // Labels from the count and, in die mode, the range from the die type and the count.
    void Recalculate();
    void SelectDieType(int dieType);

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnSettingChanged();
    void OnLabelD4() { SelectDieType(0); }
    void OnLabelD6() { SelectDieType(1); }
    void OnLabelD8() { SelectDieType(2); }
    void OnLabelD10() { SelectDieType(3); }
    void OnLabelD100() { SelectDieType(4); }
    void OnRangeChanged();
    void OnThrow();

    vorl::DieRandom m_random;
};
