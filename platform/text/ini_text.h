#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of a settings file in the INI form, as bytes. Section and key names match regardless
// of ASCII case and of the blanks around them; lines end in LF or CRLF; where a section or a key
// occurs twice, the first one counts. A leading UTF-8 byte-order mark is read past and kept.

// The value of the key, without the blanks around it; nullopt when the section or key is missing.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// The text with the key set to the value: the key's line is rewritten where it stands, a missing
// key is added at the end of its section and a missing section at the end of the text. Every
// other byte stays as it was; added lines end like the text's own lines.
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);

// A value read as an integer: an optional sign and the leading decimal digits, clamped to 32 bits;
// text without digits gives 0.
int IniValueToInt(std::string_view value);
