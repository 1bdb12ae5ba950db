/*
 * Checks how a help section is cut out of an HTML document by its context number, how the title is
 * read and how deeply elements nest. Two tests use small texts with known answers. The last
 * applies the same functions to the help file named by VORL_HELP_FILE, which must be readable when
 * the test runs.
 */
#include "platform/text/help_topics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(HelpTopics, PicksTheSectionOfTheContext) {
    const std::string document =
        "<html><head><title>Nápověda</title></head><body>"
        "<section id=\"context-131174\"><h1>Main</h1></section>"
        "<section id=\"context-131172\"><h1>About</h1></section></body></html>";
    EXPECT_EQ(HelpTopic(document, 131174), "<h1>Main</h1>");
    EXPECT_EQ(HelpTopic(document, 131172), "<h1>About</h1>");
    EXPECT_EQ(HelpTopic(document, 1), std::nullopt);
    // Without its end tag a section counts as absent; the rest of the text is not returned in its
    // place.
    EXPECT_EQ(HelpTopic("<section id=\"context-5\">unterminated", 5), std::nullopt);
    EXPECT_EQ(HelpTitle(document), "Nápověda");
    EXPECT_EQ(HelpTitle("no title"), "");
}

TEST(HelpTopics, NestingCountsTheElementsOpenAtOnce) {
    const std::string deep = [] {
        std::string html;
        for (int i = 0; i < 3000; ++i) html += "<table><tr><td>";
        return html;
    }();
    const struct {
        const char* html;
        std::size_t depth;
    } cases[] = {
        {"plain text", 0},
        {"<p>one</p><p>two</p>", 1},
        {"<h1>Zerure</h1><ul><li><b>1k6</b></li></ul>", 3},
        {"<p>a<br>b<br/>c<IMG src=x><hr></p>", 1},  // void and self-closed elements hold nothing
        {"<!-- note --><p>x</p>", 1},
        {"</div></div><p>x</p>", 1},  // stray end tags take nothing below the top
        {"<div><div", 1},             // a tag never closed is not counted
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HtmlNesting(c.html), c.depth) << c.html;
    }
    // 3000 rounds open three elements each and close none, so 9000 are open at the end.
    EXPECT_EQ(HtmlNesting(deep), 9000u);
}

TEST(HelpTopics, VorlsHelpFileHasATopicForEachDialog) {
    std::ifstream file(VORL_HELP_FILE);
    ASSERT_TRUE(file) << VORL_HELP_FILE;
    std::stringstream text;
    text << file.rdbuf();
    for (unsigned dialog : {100u, 102u}) {
        // The context is 0x20000 plus the dialog's number: 131072 + 100 = 131172, as in the first
        // test.
        const auto topic = HelpTopic(text.str(), 0x20000 + dialog);
        ASSERT_TRUE(topic) << dialog;
        EXPECT_NE(topic->find("<h1>"), std::string::npos);
        EXPECT_LE(HtmlNesting(*topic), kDeepestHelpNesting) << "the viewer would refuse it";
    }
}

}  // namespace
