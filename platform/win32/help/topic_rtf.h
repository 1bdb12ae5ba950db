#pragma once

#include <string>
#include <string_view>

// A help topic as rich text for Windows' rich edit control. The topics use a small part of HTML:
// headings h1 and h2, paragraphs, lists of items, bold and italic; other tags are dropped and
// their text kept. Blanks run together as a browser shows them.
std::string TopicRtf(std::string_view html);

// One paragraph of plain text, for what the help window says about itself.
std::string ParagraphRtf(std::string_view text);
