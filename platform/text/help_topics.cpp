/*
 * Cuts pieces out of a help document and measures nesting by plain text search, without building a
 * tree. Between serves both the topic and the title, so their tags must appear byte for byte as
 * searched for. HtmlNesting goes from tag to tag with a running depth and does not check that end
 * tags match their start tags.
 */
#include "platform/text/help_topics.h"

#include <algorithm>
#include <cctype>

namespace {
// The piece ends at the first closing mark after the opening one, and the result is a view into
// `text`.
std::optional<std::string_view> Between(std::string_view text, std::string_view open,
                                        std::string_view close) {
    const std::size_t start = text.find(open);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = text.find(close, start + open.size());
    if (end == std::string_view::npos) return std::nullopt;
    return text.substr(start + open.size(), end - start - open.size());
}
// The elements that have no content, and so no end tag.
bool IsVoid(std::string_view name) {
    for (std::string_view empty : {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                   "link", "meta", "param", "source", "track", "wbr"}) {
        // The sizes are compared first because this form of std::equal reads as many characters
        // from `empty` as `name` has.
        if (name.size() == empty.size() &&
            std::equal(name.begin(), name.end(), empty.begin(),
                       [](char a, char b) { return std::tolower((unsigned char)a) == b; }))
            return true;
    }
    return false;
}
}  // namespace

std::optional<std::string> HelpTopic(std::string_view document, unsigned context) {
    // The closing quote keeps context 1 from matching "context-12".
    const std::string open = "<section id=\"context-" + std::to_string(context) + "\">";
    const auto topic = Between(document, open, "</section>");
    if (!topic) return std::nullopt;
    return std::string(*topic);
}

std::string HelpTitle(std::string_view document) {
    return std::string(Between(document, "<title>", "</title>").value_or(""));
}

std::size_t HtmlNesting(std::string_view html) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    for (std::size_t at = html.find('<'); at != std::string_view::npos;
         at = html.find('<', at + 1)) {
        const std::size_t end = html.find('>', at);
        if (end == std::string_view::npos) break;
        const std::string_view tag = html.substr(at + 1, end - at - 1);
        at = end;
        if (tag.empty() || tag[0] == '!' || tag[0] == '?') continue;
        if (tag[0] == '/') {
            // A stray end tag at depth 0 must not wrap the unsigned count.
            if (depth > 0) --depth;
            continue;
        }
        const std::size_t nameEnd = tag.find_first_of(" \t\r\n/");
        if (tag.back() == '/' || IsVoid(tag.substr(0, nameEnd))) continue;
        // "<p><b>x</b><br></p>" reaches 2: br adds nothing.
        deepest = std::max(deepest, ++depth);
    }
    return deepest;
}
