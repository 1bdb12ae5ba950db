#pragma once

#include <cstddef>
#include <string_view>

// The run of decimal digits that starts `text`, with the given sign, clamped to the 32-bit range
// the way strtol clamps to its own. `digits` receives the length of the run.
int ClampedDecimal(std::string_view text, bool negative, std::size_t& digits);
