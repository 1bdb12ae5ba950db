#pragma once

#include <string>

#include "platform/base/types.h"

// Text of a dialog field or resource, in UTF-8.
class CString : public std::string {
public:
    using std::string::string;
    CString() = default;
    CString(std::string text) : std::string(std::move(text)) {}

    // Loads string resource `id`; leaves the text empty and returns FALSE when there is none.
    BOOL LoadString(UINT id);
};
