#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads the number in a dialog's integer field (UTF-8 text) as the field transfer does: at most
// the first 31 characters; blanks around an optionally signed run of decimal digits; a magnitude
// beyond the range of the field's type clamps to the nearest value of that type; a signed zero
// and any other text fail. For fields of int and of std::int64_t.
template <class Integer>
std::optional<Integer> IntegerFromDialogText(std::string_view text);
