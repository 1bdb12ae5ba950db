#include "platform/text/ini_text.h"

#include "platform/text/clamped_decimal.h"

namespace {
struct Line {
    std::size_t start;  // first byte
    std::size_t end;    // end of the content, before its line end
    std::size_t next;   // first byte of the next line
};

// The line that starts at `start`. A line ends in LF, CR LF or a lone CR; a last line may have
// no end at all.
Line LineAt(std::string_view text, std::size_t start) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) return {start, text.size(), text.size()};
    std::size_t next = end + 1;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    return {start, end, next};
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::string_view Content(std::string_view text, const Line& line) {
    return text.substr(line.start, line.end - line.start);
}

// The name of a section header line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view content) {
    content = Trim(content);
    if (content.empty() || content.front() != '[') return std::nullopt;
    const std::size_t close = content.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return content.substr(1, close - 1);
}

bool IsKeyLine(std::string_view content, std::string_view key) {
    if (SectionName(content)) return false;
    const std::size_t equals = content.find('=');
    return equals != std::string_view::npos && SameName(content.substr(0, equals), key);
}

// What one pass over the text finds of a key: the first section of that name, the first line of
// the key in it, and the section's last line that holds anything (its header if none does).
struct KeyScan {
    bool sectionFound = false;
    std::optional<Line> keyLine;
    Line lastFilled{};
};

KeyScan ScanForKey(std::string_view text, std::string_view section, std::string_view key) {
    KeyScan scan;
    bool inSection = false;
    for (std::size_t start = 0; start < text.size();) {
        // Blank lines and blanks before a line's first character decide nothing: skip them in a
        // tight loop, since a file may hold millions of them.
        std::size_t first = start;
        while (first < text.size() && (IsBlank(text[first]) || IsLineEnd(text[first]))) {
            if (IsLineEnd(text[first])) start = first + 1;
            ++first;
        }
        if (first == text.size()) break;
        const Line line = LineAt(text, start);
        start = line.next;
        const std::string_view content = Content(text, line);
        if (const auto name = SectionName(content)) {
            if (inSection) break;  // where a section occurs twice, the first one counts
            inSection = SameName(*name, section);
            if (inSection) {
                scan.sectionFound = true;
                scan.lastFilled = line;
            }
            continue;
        }
        if (!inSection) continue;
        if (IsKeyLine(content, key)) {
            scan.keyLine = line;
            break;
        }
        if (!Trim(content).empty()) scan.lastFilled = line;
    }
    return scan;
}

// A UTF-8 byte-order mark is no part of the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

// The end of the text's first line that has one; LF for a text without any.
std::string_view LineEndOf(std::string_view text) {
    const Line first = LineAt(text, 0);
    return first.next == first.end ? "\n" : text.substr(first.end, first.next - first.end);
}

bool HasLineEnd(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}
}  // namespace

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key) {
    text = WithoutByteOrderMark(text);
    const KeyScan scan = ScanForKey(text, section, key);
    if (!scan.keyLine) return std::nullopt;
    const std::string_view content = Content(text, *scan.keyLine);
    return Trim(content.substr(content.find('=') + 1));
}

std::optional<IniEntry> IniEntry::Make(std::string_view section, std::string_view key,
                                       std::string_view value) {
    if (HasLineEnd(section) || section.find(']') != std::string_view::npos || HasLineEnd(key) ||
        key.find_first_of("=[]") != std::string_view::npos || HasLineEnd(value))
        return std::nullopt;
    return IniEntry(section, key, value);
}

std::string SetIniValue(std::string_view text, const IniEntry& entry) {
    const std::string_view section = entry.Section(), key = entry.Key(), value = entry.Value();
    const std::string_view body = WithoutByteOrderMark(text);
    std::string result(text.substr(0, text.size() - body.size()));
    result.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    text = body;
    const std::string_view lineEnd = LineEndOf(text);
    const std::string keyLine = std::string(key) + "=" + std::string(value);

    const KeyScan scan = ScanForKey(text, section, key);
    if (!scan.sectionFound) {
        result += text;
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') result += lineEnd;
        result += "[" + std::string(section) + "]" + std::string(lineEnd) + keyLine +
                  std::string(lineEnd);
        return result;
    }
    if (scan.keyLine) {
        result.append(text.substr(0, scan.keyLine->start))
            .append(keyLine)
            .append(text.substr(scan.keyLine->end));
        return result;
    }
    // After the section's last line that holds anything, before the blank lines that end it.
    const Line& line = scan.lastFilled;
    result.append(text.substr(0, line.next));
    if (line.next == line.end) result += lineEnd;
    result += keyLine;
    result += lineEnd;
    result.append(text.substr(line.next));
    return result;
}

namespace {
template <class Integer>
Integer IniValueTo(std::string_view value) {
    value = Trim(value);
    bool negative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    std::size_t digits = 0;
    return ClampedDecimal<Integer>(value, negative, digits);
}
}  // namespace

int IniValueToInt(std::string_view value) {
    return IniValueTo<int>(value);
}

std::int64_t IniValueToInt64(std::string_view value) {
    return IniValueTo<std::int64_t>(value);
}

namespace {
// The number to store followed by a note of the user's ("4 ; four dice") counts as stored.
bool AlreadyHolds(std::optional<std::string_view> found, const std::string& value) {
    if (!found) return false;
    if (*found == value) return true;
    const std::size_t noteAt = found->find_first_of(" \t;");
    return noteAt != std::string_view::npos && found->substr(0, noteAt) == value &&
           std::to_string(IniValueToInt64(value)) == value;
}
}  // namespace

std::string SetIniValues(std::string_view text, std::span<const IniEntry> entries) {
    std::string result(text);
    for (const IniEntry& entry : entries) {
        // A value that is there already costs one scan, not a copy of the whole text.
        if (AlreadyHolds(FindIniValue(result, entry.Section(), entry.Key()), entry.Value()))
            continue;
        result = SetIniValue(result, entry);
    }
    return result;
}
