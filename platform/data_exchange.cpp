#include "platform/data_exchange.h"

#include <string>

#include "platform/exceptions.h"
#include "platform/framework_strings.h"
#include "platform/message_box.h"
#include "platform/radio_group.h"
#include "platform/text/integer_rule.h"
#include "platform/wnd.h"

CWnd* CDataExchange::PrepareCtrl(UINT id) {
    CWnd* control = m_pDlgWnd->GetDlgItem(id);
    if (!control) throw CNotSupportedException();
    m_pLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

CWnd* CDataExchange::PrepareEditCtrl(UINT id) {
    CWnd* control = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_pLastControl) {
        m_pLastControl->SetFocus();
        if (m_bEditLastControl) m_pLastControl->SetSel(0, -1);
    }
    throw CUserException();
}

void DDX_Radio(CDataExchange* pDX, UINT id, int& value) {
    CWnd* control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (CWnd* button : AfxGetRadioGroup(*control)) {
        if (pDX->m_bSaveAndValidate) {
            if (button->GetCheck() != 0) value = index;
        } else {
            button->SetCheck(index == value ? 1 : 0);
        }
        ++index;
    }
}

namespace {
// Writes only a text that differs, so that an unchanged field keeps its caret and selection and
// sends no change notification.
void SetWindowTextIfChanged(CWnd* control, const CString& text) {
    if (control->GetWindowText() != text) control->SetWindowText(text);
}

template <class Integer>
Integer ReadInteger(CDataExchange* pDX, CWnd* edit) {
    const std::optional<Integer> value = IntegerFromDialogText<Integer>(edit->GetWindowText());
    // Typing puts no sign into a field that takes digits only; a pasted one is no number for it.
    // A sign that the program wrote there itself, as a stored count or a sum, stays.
    const bool typedDigitsOnly = (edit->GetStyle() & ES_NUMBER) && edit->GetModify();
    if (!value || (typedDigitsOnly && *value < 0)) {
        AfxMessageBox(AFX_IDP_PARSE_INT);
        pDX->Fail();
    }
    return *value;
}

template <class Integer>
void TransferInteger(CDataExchange* pDX, UINT id, Integer& value) {
    CWnd* edit = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        value = ReadInteger<Integer>(pDX, edit);
    } else {
        SetWindowTextIfChanged(edit, std::to_string(value));
    }
}
}  // namespace

void DDX_Text(CDataExchange* pDX, UINT id, int& value) {
    TransferInteger(pDX, id, value);
}

void DDX_Text(CDataExchange* pDX, UINT id, std::int64_t& value) {
    TransferInteger(pDX, id, value);
}

void DDX_Text(CDataExchange* pDX, UINT id, CString& value) {
    CWnd* control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        value = control->GetWindowText();
    } else {
        SetWindowTextIfChanged(control, value);
    }
}
