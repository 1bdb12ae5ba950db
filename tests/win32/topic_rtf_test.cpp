/*
 * Feeds small pieces of HTML and plain text to the converter and compares the RTF it returns,
 * character for character. Body first checks the frame that every document shares and strips it,
 * so each expectation spells out only its paragraphs. Those all close with the same reset, kEnd.
 */
#include "platform/win32/help/topic_rtf.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// What comes between the header with its font table and the closing brace.
std::string Body(const std::string& rtf) {
    // The newline is part of the search: kEnd also holds \f0\fs20, but goes on with \par.
    const std::string header = "\\f0\\fs20\n";
    const std::size_t start = rtf.find(header);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
    EXPECT_NE(start, std::string::npos) << rtf;
    EXPECT_EQ(rtf.back(), '}');
    return rtf.substr(start + header.size(), rtf.size() - start - header.size() - 1);
}

// \plain clears bold and size at the end of a paragraph, so a heading's look does not reach the
// next one; font and size are then set anew.
constexpr const char* kEnd = "\\plain\\f0\\fs20\\par\n";

struct Case {
    const char* html;
    std::string rtf;
};
}  // namespace

TEST(TopicRtf, EachTagOfTheTopicsHasItsOwnLook) {
    const Case cases[] = {
        {"<h1>Zerure</h1>", std::string("\\pard\\sb120\\sa120\\b\\fs32 Zerure") + kEnd},
        {"<h2>Kostky</h2>", std::string("\\pard\\sb200\\sa60\\b\\fs24 Kostky") + kEnd},
        {"<p>a <b>b</b> <i>c</i></p>", std::string("\\pard\\sa120 a \\b b\\b0  \\i c\\i0 ") + kEnd},
        {"<ul><li>Tab</li><li>Esc</li></ul>",
         std::string("\\pard\\fi-240\\li480\\tx480\\sa60 \\bullet\\tab Tab") + kEnd +
             "\\pard\\fi-240\\li480\\tx480\\sa60 \\bullet\\tab Esc" + kEnd},
        {"<p>x<br>y</p>", std::string("\\pard\\sa120 x\\line y") + kEnd},
        // Text outside a block is a paragraph; an unknown tag stands between words.
        {"free<span>text</span>", std::string("\\pard\\sa120 free text") + kEnd},
    };
    for (const Case& one : cases) EXPECT_EQ(Body(TopicRtf(one.html)), one.rtf) << one.html;
}

TEST(TopicRtf, BlanksRunTogetherAndLeaveNoneAtTheEdges) {
    EXPECT_EQ(Body(TopicRtf("<p>\n  one \t\r\n two  \n</p>\n\n<p>three</p>")),
              std::string("\\pard\\sa120 one two") + kEnd + "\\pard\\sa120 three" + kEnd);
    // Blanks alone make no paragraph, not even an empty one.
    EXPECT_EQ(Body(TopicRtf("  \n ")), "");
}

// Numbers above 32767 are written less 65536: D83D is 55357 and becomes -10179. The ? after each
// is what a reader without Unicode shows instead.
TEST(TopicRtf, CharactersOutsideAsciiAndRtfsOwnAreWrittenByNumber) {
    // ř is U+0159 (345), – U+2013 (8211), U+FFFD is -3 as a signed 16-bit number, and 😀
    // (U+1F600) is the surrogate pair D83D DE00.
    EXPECT_EQ(Body(ParagraphRtf("ř – \xEF\xBF\xBD \xF0\x9F\x98\x80")),
              std::string("\\pard\\sa120 \\u345? \\u8211? \\u-3? \\u-10179?\\u-8704?") + kEnd);
    // RTF's own three characters take a backslash, not a number.
    EXPECT_EQ(Body(ParagraphRtf("a\\b{c}")), std::string("\\pard\\sa120 a\\\\b\\{c\\}") + kEnd);
}

TEST(TopicRtf, EntitiesAreTheirCharactersAndAStrayAmpersandStays) {
    // 283 is decimal and x159 hexadecimal, 345. The no-break space is kept as character 160 and
    // not merged like a blank, and an unknown entity stays as typed.
    EXPECT_EQ(Body(TopicRtf("<p>&lt;&amp;&gt;&quot;&#283;&#x159;&nbsp;&bogus; & x</p>")),
              std::string("\\pard\\sa120 <&>\"\\u283?\\u345?\\u160?&bogus; & x") + kEnd);
}

TEST(TopicRtf, ACutTagShowsNothingOfItself) {
    EXPECT_EQ(Body(TopicRtf("<p>seen <b")), std::string("\\pard\\sa120 seen") + kEnd);
}
