#pragma once

#include <optional>
#include <string>
#include <string_view>

// A help file is an HTML document with one <section id="context-N"> per context number N.

// The HTML of the topic for the context, or nullopt when the document has none.
std::optional<std::string> HelpTopic(std::string_view document, unsigned context);

// The document's <title>, or an empty text.
std::string HelpTitle(std::string_view document);
