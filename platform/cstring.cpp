/*
 * Loads string resources; one found but empty still gives TRUE.
 */
#include "platform/cstring.h"

#include "platform/resources.h"

BOOL CString::LoadString(UINT id) {
    const std::optional<std::string> text = AfxFindString(id);
    assign(text.value_or(""));
    return text ? TRUE : FALSE;
}
