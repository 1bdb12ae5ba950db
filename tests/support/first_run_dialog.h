#pragma once

#include "dialogs/vorl_dlg.h"

// The main dialog with what start-up reads from a missing settings file.
class CFirstRunDlg : public CVorlDlg {
public:
    CFirstRunDlg() {
        m_nDieType = 1;
        m_nCount = 1;
        m_nFrom = 1;
        m_nTo = 6;
    }
};
