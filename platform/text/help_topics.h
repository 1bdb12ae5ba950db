#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A help file is an HTML document with one <section id="context-N"> per context number N.

// The HTML of the topic for the context, or nullopt when the document has none.
std::optional<std::string> HelpTopic(std::string_view document, unsigned context);

// The document's <title>, or an empty text.
std::string HelpTitle(std::string_view document);

// How deeply the elements of an HTML text nest: a topic nested deeper than a few dozen levels is
// no help, and a layout of thousands would exhaust the viewer's stack.
std::size_t HtmlNesting(std::string_view html);
inline constexpr std::size_t kDeepestHelpNesting = 64;
