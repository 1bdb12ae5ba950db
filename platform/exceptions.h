#pragma once

#include "platform/cstring.h"

// The framework's failures. A CUserException marks a validation failure that the user has
// already been shown; the others report themselves in a message box.
class CException {
public:
    virtual ~CException() = default;
    // The exception's own message; FALSE when it has none.
    virtual BOOL GetErrorMessage(CString& message) const;
    // Shows the message, or string `fallbackId` when the exception has none.
    int ReportError(UINT fallbackId) const;
};

class CUserException : public CException {};

class CMemoryException : public CException {
public:
    BOOL GetErrorMessage(CString& message) const override;
};

class CNotSupportedException : public CException {
public:
    BOOL GetErrorMessage(CString& message) const override;
};
