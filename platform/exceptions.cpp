/*
 * Supplies the message texts of the framework's exceptions and shows them, with the virtual
 * GetErrorMessage choosing the text for ReportError.
 */
#include "platform/exceptions.h"

#include "platform/framework_strings.h"
#include "platform/message_box.h"

BOOL CException::GetErrorMessage(CString& message) const {
    message.clear();
    return FALSE;
}

int CException::ReportError(UINT fallbackId) const {
    CString message;
    // A derived class whose own string fails to load also returns FALSE, and so gets the fallback
    // too.
    if (!GetErrorMessage(message)) message.LoadString(fallbackId);
    return AfxMessageBox(message);
}

BOOL CMemoryException::GetErrorMessage(CString& message) const {
    return message.LoadString(AFX_IDS_MEMORY_EXCEPTION);
}

BOOL CNotSupportedException::GetErrorMessage(CString& message) const {
    return message.LoadString(AFX_IDS_NOT_SUPPORTED_EXCEPTION);
}
