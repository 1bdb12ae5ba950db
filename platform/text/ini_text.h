#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text of a settings file in the INI form, as bytes. Section and key names match regardless
// of ASCII case and of the blanks around them; lines end in LF, CR LF or a lone CR; where a section
// or a key occurs twice, the first one counts. A leading UTF-8 byte-order mark is read past and
// kept.

// The value of the key, without the blanks around it; nullopt when the section or key is missing.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// Whether the entry can be written and read back as it is: no line end anywhere, no "]" in the
// section, and no "=", "[" or "]" in the key.
bool IsStorableIniEntry(std::string_view section, std::string_view key, std::string_view value);

// The text with the key set to the value: the key's line is rewritten where it stands, a missing
// key is added at the end of its section and a missing section at the end of the text. Every
// other byte stays as it was; added lines end like the text's own lines. One pass over the text.
// nullopt, and nothing written, for an entry that could not be read back as it is.
std::optional<std::string> SetIniValue(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value);

// A value read as an integer: an optional sign and the leading decimal digits, clamped to 32 or
// 64 bits; text without digits gives 0.
int IniValueToInt(std::string_view value);
std::int64_t IniValueToInt64(std::string_view value);
