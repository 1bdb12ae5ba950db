#pragma once

#include <cstdint>

#include "platform/cstring.h"

class CWnd;

// One run of a field transfer: its direction and the control it last looked up, which a
// validation failure gives the focus to.
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The control with this id, recorded as the last control; raises CNotSupportedException
    // when the dialog has none.
    CWnd* PrepareCtrl(UINT id);
    CWnd* PrepareEditCtrl(UINT id);
    // Ends the transfer as a validation failure.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

private:
    CWnd* m_pLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// The index of the checked button of the radio group that starts at `id`, -1 for none.
void DDX_Radio(CDataExchange* pDX, UINT id, int& value);
// An integer field, read by the integer rule at the field's own width: 32 or 64 bits.
void DDX_Text(CDataExchange* pDX, UINT id, int& value);
void DDX_Text(CDataExchange* pDX, UINT id, std::int64_t& value);
void DDX_Text(CDataExchange* pDX, UINT id, CString& value);
