/*
 * Turns a small part of HTML into rich text in one pass from left to right. TopicRtf cuts the
 * input into plain text, tags and entities; Tag maps a tag to paragraph or character controls, and
 * Entity decodes a character. All of it ends in one RtfWriter, which keeps the open paragraph and
 * a pending blank between calls, so blanks collapse even across tags. Finish must come last, as it
 * ends the open paragraph and adds the header and the closing brace.
 */
#include "platform/win32/help/topic_rtf.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "platform/win32/text/wide_text.h"

namespace {
// Font sizes in rich text are half points, so \fs20 is 10 point. EndBlock returns to this same
// font and size.
constexpr std::string_view kHeader =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Segoe UI;}}\\f0\\fs20\n";

class RtfWriter {
public:
    // The result is built apart from m_out, which holds only the body.
    std::string Finish() {
        EndBlock();
        return std::string(kHeader) + m_out + "}";
    }

    // A new paragraph with its own spacing and size; the one before ends here.
    void StartBlock(std::string_view format) {
        EndBlock();
        m_out += "\\pard";
        m_out += format;
        m_out += ' ';
        m_open = true;
        // Drops blanks at the start of a paragraph. Clearing m_blank below also loses one left
        // over from the end of the paragraph before.
        m_atStart = true;
        m_blank = false;
    }

    void EndBlock() {
        // \plain ends bold, italic and heading size, so that a tag left unclosed cannot spill into
        // the next paragraph. Without an open block nothing is written, so a stray closing tag
        // adds no empty line.
        if (m_open) m_out += "\\plain\\f0\\fs20\\par\n";
        m_open = false;
    }

    // A blank before a change of look belongs before it: "a <b>b</b>" is "a " then bold "b".
    void Format(std::string_view control) {
        if (m_blank && !m_atStart && m_open) m_out += ' ';
        m_blank = false;
        m_out += control;
        // This space ends the control word and is not shown. Without it, \b before "old" would be
        // read as the control word \bold.
        m_out += ' ';
    }

    void Blank() { m_blank = true; }

    // Text between tags, UTF-8.
    void Text(std::string_view utf8) {
        for (const wchar_t unit : Widen(std::string(utf8))) {
            if (unit == L' ' || unit == L'\t' || unit == L'\n' || unit == L'\r') {
                // Only noted, not written, so a run of blanks becomes one space and line ends
                // between tags open no paragraph. The no-break space is not among these and is
                // kept.
                m_blank = true;
                continue;
            }
            // Text outside a block tag still needs a paragraph and gets an ordinary one.
            if (!m_open) StartBlock("\\sa120");
            if (m_blank && !m_atStart) m_out += ' ';
            m_blank = false;
            m_atStart = false;
            // These three have a meaning in rich text and would break the document if written
            // bare.
            if (unit == L'\\' || unit == L'{' || unit == L'}') {
                m_out += '\\';
                m_out += char(unit);
            } else if (unit < 0x80) {
                m_out += char(unit);
            } else {
                // Signed 16 bits, as rich text writes a character by its number.
                m_out += "\\u" + std::to_string(std::int16_t(unit)) + "?";
            }
        }
    }

private:
    std::string m_out;
    bool m_open = false;
    bool m_atStart = true;
    bool m_blank = false;
};

std::string Lower(std::string_view text) {
    std::string lower;
    for (const char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The character an entity stands for, as UTF-8.
std::optional<std::string> Entity(std::string_view name) {
    if (name == "amp") return "&";
    if (name == "lt") return "<";
    if (name == "gt") return ">";
    if (name == "quot") return "\"";
    if (name == "nbsp") return "\xC2\xA0";
    if (name.size() > 1 && name[0] == '#') {
        // For "#x2014" the digits start at index 2 and build 0x2, 0x20, 0x201, 0x2014; "#8212"
        // starts at index 1 and gives the same code.
        const bool hex = name[1] == 'x' || name[1] == 'X';
        std::uint32_t code = 0;
        for (const char c : name.substr(hex ? 2 : 1)) {
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : hex && std::isxdigit(static_cast<unsigned char>(c))
                                  ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                  : -1;
            // Testing the code before the multiplication keeps it within 32 bits, however many
            // digits follow.
            if (digit < 0 || code > 0x10FFFF) return std::nullopt;
            code = code * (hex ? 16 : 10) + std::uint32_t(digit);
        }
        // The last digit may have passed the limit after the test in the loop. Zero, which "#x"
        // without digits also gives, and the surrogate range are no characters.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return std::nullopt;
        std::string utf8;
        if (code < 0x80) {
            utf8 += char(code);
        } else if (code < 0x800) {
            utf8 += char(0xC0 | code >> 6);
            utf8 += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: 0x2014 becomes E2 80 94.
            utf8 += char(0xE0 | code >> 12);
            utf8 += char(0x80 | (code >> 6 & 0x3F));
            utf8 += char(0x80 | (code & 0x3F));
        } else {
            utf8 += char(0xF0 | code >> 18);
            utf8 += char(0x80 | (code >> 12 & 0x3F));
            utf8 += char(0x80 | (code >> 6 & 0x3F));
            utf8 += char(0x80 | (code & 0x3F));
        }
        return utf8;
    }
    return std::nullopt;
}

void Tag(RtfWriter& out, std::string_view inside) {
    const bool closing = !inside.empty() && inside[0] == '/';
    std::size_t end = closing ? 1 : 0;
    while (end < inside.size() && std::isalnum(static_cast<unsigned char>(inside[end]))) ++end;
    // The name ends at the first character that is no letter or digit, so attributes and the slash
    // of "br/" are ignored. A comment's "!--" gives an empty name and counts as unknown.
    const std::string name = Lower(inside.substr(closing ? 1 : 0, end - (closing ? 1 : 0)));
    if (name == "h1" || name == "h2" || name == "p" || name == "li") {
        if (closing) {
            out.EndBlock();
        } else if (name == "h1") {
            out.StartBlock("\\sb120\\sa120\\b\\fs32");
        } else if (name == "h2") {
            out.StartBlock("\\sb200\\sa60\\b\\fs24");
        } else if (name == "p") {
            out.StartBlock("\\sa120");
        } else {
            // The first line starts 240 twips left of the indent of 480 and the tab leads to 480,
            // so wrapped lines stand under the text and not under the bullet.
            out.StartBlock("\\fi-240\\li480\\tx480\\sa60");
            out.Format("\\bullet\\tab");
        }
    } else if (name == "b" || name == "strong") {
        out.Format(closing ? "\\b0" : "\\b");
    } else if (name == "i" || name == "em") {
        out.Format(closing ? "\\i0" : "\\i");
    } else if (name == "br") {
        out.Format("\\line");
    } else if (name == "ul" || name == "ol") {
        // Ends text standing before the list. Items look the same in both kinds of list, with a
        // bullet and no number.
        out.EndBlock();
    } else {
        out.Blank();  // an unknown tag stands between words
    }
}
}  // namespace

std::string TopicRtf(std::string_view html) {
    RtfWriter out;
    std::size_t at = 0;
    while (at < html.size()) {
        // Both marks are ASCII, so a cut here never splits a UTF-8 character.
        const std::size_t special = html.find_first_of("<&", at);
        out.Text(html.substr(
            at, special == std::string_view::npos ? std::string_view::npos : special - at));
        if (special == std::string_view::npos) break;
        if (html[special] == '<') {
            const std::size_t close = html.find('>', special);
            if (close == std::string_view::npos) break;  // a cut tag shows nothing
            Tag(out, html.substr(special + 1, close - special - 1));
            at = close + 1;
        } else {
            // In "a &amp; b" the mark is at 2 and the semicolon at 6, so the name is "amp" and
            // reading goes on at 7. A distance over 10 means a bare ampersand in running text. It
            // is then shown as it is, and what follows is read as ordinary text.
            const std::size_t semicolon = html.find(';', special);
            const std::optional<std::string> character =
                semicolon == std::string_view::npos || semicolon - special > 10
                    ? std::nullopt
                    : Entity(html.substr(special + 1, semicolon - special - 1));
            out.Text(character.value_or("&"));
            at = character ? semicolon + 1 : special + 1;
        }
    }
    return out.Finish();
}

// The text is not read as HTML, so a "<" or "&" in a file path shows as itself.
std::string ParagraphRtf(std::string_view text) {
    RtfWriter out;
    out.StartBlock("\\sa120");
    out.Text(text);
    return out.Finish();
}
