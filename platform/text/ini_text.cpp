#include "platform/text/ini_text.h"

#include <vector>

#include "platform/text/clamped_decimal.h"

namespace {
struct Line {
    std::size_t start;  // first byte
    std::size_t end;    // end of the content, before CR LF or LF
    std::size_t next;   // first byte of the next line
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t feed = text.find('\n', start);
        const std::size_t next = feed == std::string_view::npos ? text.size() : feed + 1;
        std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        // Only a CR before the LF belongs to the line end; a last line may end in a lone CR.
        if (feed != std::string_view::npos && end > start && text[end - 1] == '\r') --end;
        lines.push_back({start, end, next});
        start = next;
    }
    return lines;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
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

// Where the section's lines are: [first, last) after its header, or nullopt when it is missing.
struct SectionSpan {
    std::size_t header;
    std::size_t first;
    std::size_t last;
};

std::optional<SectionSpan> FindSection(std::string_view text, const std::vector<Line>& lines,
                                       std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(Content(text, lines[i]));
        if (!name || !SameName(*name, section)) continue;
        std::size_t last = i + 1;
        while (last < lines.size() && !SectionName(Content(text, lines[last]))) ++last;
        return SectionSpan{i, i + 1, last};
    }
    return std::nullopt;
}

// A UTF-8 byte-order mark is no part of the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

std::string_view LineEndOf(std::string_view text) {
    const std::size_t feed = text.find('\n');
    return feed != std::string_view::npos && feed > 0 && text[feed - 1] == '\r' ? "\r\n" : "\n";
}
}  // namespace

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key) {
    text = WithoutByteOrderMark(text);
    const std::vector<Line> lines = SplitLines(text);
    const auto span = FindSection(text, lines, section);
    if (!span) return std::nullopt;
    for (std::size_t i = span->first; i < span->last; ++i) {
        const std::string_view content = Content(text, lines[i]);
        if (IsKeyLine(content, key)) return Trim(content.substr(content.find('=') + 1));
    }
    return std::nullopt;
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value) {
    const std::string_view body = WithoutByteOrderMark(text);
    std::string result(text.substr(0, text.size() - body.size()));
    text = body;
    const std::vector<Line> lines = SplitLines(text);
    const std::string_view lineEnd = LineEndOf(text);
    const std::string keyLine = std::string(key) + "=" + std::string(value);

    const auto span = FindSection(text, lines, section);
    if (!span) {
        result += text;
        if (!text.empty() && text.back() != '\n') result += lineEnd;
        result += "[" + std::string(section) + "]" + std::string(lineEnd) + keyLine +
                  std::string(lineEnd);
        return result;
    }
    for (std::size_t i = span->first; i < span->last; ++i) {
        if (!IsKeyLine(Content(text, lines[i]), key)) continue;
        result.append(text.substr(0, lines[i].start))
            .append(keyLine)
            .append(text.substr(lines[i].end));
        return result;
    }
    // After the section's last line that holds anything, before the blank lines that end it.
    std::size_t after = span->header;
    for (std::size_t i = span->first; i < span->last; ++i) {
        if (!Trim(Content(text, lines[i])).empty()) after = i;
    }
    const Line& line = lines[after];
    const bool terminated = line.next > line.end;
    result.append(text.substr(0, line.next));
    if (!terminated) result += lineEnd;
    result += keyLine;
    result += lineEnd;
    result.append(text.substr(line.next));
    return result;
}

int IniValueToInt(std::string_view value) {
    value = Trim(value);
    bool negative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    std::size_t digits = 0;
    return ClampedDecimal<int>(value, negative, digits);
}
