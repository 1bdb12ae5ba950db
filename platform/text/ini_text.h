#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The text of a settings file in the INI form, as bytes. Section and key names match regardless
// of ASCII case and of the blanks around them; lines end in LF, CR LF or a lone CR; where a section
// or a key occurs twice, the first one counts. A leading UTF-8 byte-order mark is read past and
// kept.

// The value of the key, without the blanks around it; nullopt when the section or key is missing.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// A key with its value that can be written and read back as it is.
class IniEntry {
public:
    // nullopt for an entry with a line end anywhere, "]" in the section, or "=", "[" or "]" in
    // the key.
    static std::optional<IniEntry> Make(std::string_view section, std::string_view key,
                                        std::string_view value);

    const std::string& Section() const { return m_section; }
    const std::string& Key() const { return m_key; }
    const std::string& Value() const { return m_value; }

private:
    IniEntry(std::string_view section, std::string_view key, std::string_view value)
        : m_section(section), m_key(key), m_value(value) {}

    std::string m_section, m_key, m_value;
};

// The text with the key set to the value: the key's line is rewritten where it stands, a missing
// key is added at the end of its section and a missing section at the end of the text. Every
// other byte stays as it was; added lines end like the text's own lines. One pass over the text.
std::string SetIniValue(std::string_view text, const IniEntry& entry);

// The text with every entry set, in order. A key that holds its value already is left as it is,
// also when the number is followed by a note of the user's ("4 ; four dice"); any other text is
// rewritten, so that what reads as the number by luck ("4abc", "+4") is mended.
std::string SetIniValues(std::string_view text, std::span<const IniEntry> entries);

// A value read as an integer: an optional sign and the leading decimal digits, clamped to 32 or
// 64 bits; text without digits gives 0.
int IniValueToInt(std::string_view value);
std::int64_t IniValueToInt64(std::string_view value);
