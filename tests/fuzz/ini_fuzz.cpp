// The settings file's reader and writer on any bytes: reading never fails, a written key reads
// back, and every byte outside the written key's line stays.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/ini_text.h"

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}

// Whether the new text differs from the old one only within one line of the old one.
bool KeepsOthers(std::string_view before, std::string_view after) {
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    // What changed lies within one line of the old text (the key's own, or the place of a new one).
    const std::string_view changed = before.substr(head, before.size() - head - tail);
    return changed.find_first_of("\r\n") == std::string_view::npos;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* key : {"zerure", "nhod", "od", "do"}) {
        if (const auto value = FindIniValue(text, "ZERURE", key)) IniValueToInt(*value);
    }
    const int value = int(size % 2 ? -std::int64_t(size) * 7919 : std::int64_t(size) * 104729);
    const std::optional<IniEntry> entry = IniEntry::Make("ZERURE", "nhod", std::to_string(value));
    Check(entry.has_value());
    const std::string written = SetIniValue(text, *entry);
    const auto read = FindIniValue(written, "ZERURE", "nhod");
    Check(read.has_value() && IniValueToInt(*read) == value);
    Check(KeepsOthers(text, written));
    return 0;
}
