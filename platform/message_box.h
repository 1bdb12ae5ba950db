#pragma once

#include "platform/cstring.h"

// An OK-only box with the warning icon, captioned with the application title and modal to the
// program's active dialog, which takes no input while it is open. Returns IDOK.
int AfxMessageBox(const CString& text);
int AfxMessageBox(UINT promptId);
