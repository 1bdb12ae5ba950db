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
    EXPECT_EQ(HelpTopic("<section id=\"context-5\">unterminated", 5), std::nullopt);
    EXPECT_EQ(HelpTitle(document), "Nápověda");
    EXPECT_EQ(HelpTitle("no title"), "");
}

TEST(HelpTopics, VorlsHelpFileHasATopicForEachDialog) {
    std::ifstream file(VORL_HELP_FILE);
    ASSERT_TRUE(file) << VORL_HELP_FILE;
    std::stringstream text;
    text << file.rdbuf();
    for (unsigned dialog : {100u, 102u}) {
        const auto topic = HelpTopic(text.str(), 0x20000 + dialog);
        ASSERT_TRUE(topic) << dialog;
        EXPECT_NE(topic->find("<h1>"), std::string::npos);
    }
}

}  // namespace
