// The help window's first size follows its text's font and the screen it opens on.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QRect>

#include "help_viewer/first_size.h"

namespace {

QFont TextOfPixels(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

const QSize kChrome(40, 12);
const QRect kLargeScreen(0, 0, 3840, 2160);

TEST(HelpFirstSize, ThePageGrowsWithTheFontAndStaysWithinTheScreen) {
    // At the desktop's usual 9 points (12 pixels), about the 520 x 480 it had at first.
    const QSize usual = FirstSize(QFontMetrics(TextOfPixels(12)), kChrome, kLargeScreen);
    EXPECT_NEAR(usual.width(), 520, 80);
    EXPECT_NEAR(usual.height(), 480, 80);

    // A font twice the size, 18 points, needs a page twice as wide and high.
    const QSize large = FirstSize(QFontMetrics(TextOfPixels(24)), kChrome, kLargeScreen);
    EXPECT_NEAR(double(large.width() - kChrome.width()) / (usual.width() - kChrome.width()), 2,
                0.2);
    EXPECT_NEAR(double(large.height() - kChrome.height()) / (usual.height() - kChrome.height()), 2,
                0.2);

    const struct {
        const char* what;
        QRect available;
    } screens[] = {
        {"a small screen", QRect(0, 0, 800, 600)},
        {"a screen beside another, with a panel on top", QRect(1920, 32, 1024, 736)},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.what);
        const QSize bounded = FirstSize(QFontMetrics(TextOfPixels(24)), kChrome, screen.available);
        EXPECT_EQ(bounded, QSize(std::min(large.width(), screen.available.width() * 9 / 10),
                                 std::min(large.height(), screen.available.height() * 9 / 10)));
    }
}

}  // namespace
