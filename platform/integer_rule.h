#pragma once

#include <optional>
#include <string_view>

// Reads the number in a dialog's integer field (UTF-8 text) as the field transfer does: at most
// the first 31 characters; blanks around an optionally signed run of decimal digits; a magnitude
// beyond 32 bits clamps to the nearest 32-bit value; a signed zero and any other text fail.
std::optional<int> IntegerFromDialogText(std::string_view text);
