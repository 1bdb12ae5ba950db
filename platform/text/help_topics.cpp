#include "platform/text/help_topics.h"

namespace {
std::optional<std::string_view> Between(std::string_view text, std::string_view open,
                                        std::string_view close) {
    const std::size_t start = text.find(open);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = text.find(close, start + open.size());
    if (end == std::string_view::npos) return std::nullopt;
    return text.substr(start + open.size(), end - start - open.size());
}
}  // namespace

std::optional<std::string> HelpTopic(std::string_view document, unsigned context) {
    const std::string open = "<section id=\"context-" + std::to_string(context) + "\">";
    const auto topic = Between(document, open, "</section>");
    if (!topic) return std::nullopt;
    return std::string(*topic);
}

std::string HelpTitle(std::string_view document) {
    return std::string(Between(document, "<title>", "</title>").value_or(""));
}
