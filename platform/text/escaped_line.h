#pragma once

#include <string>
#include <string_view>

// A path may hold any byte but the slash and NUL. So that a message naming one stays one line of
// text, with every byte of the path still to be told apart, the C0 and C1 controls and the
// backslash go out as C escapes (\x0a, \u009b, \\), and so does each byte that is not part of
// valid UTF-8 (\xe9).
std::string EscapedLine(std::string_view text);
