// The help window's first size follows its text's font and the screen it opens on.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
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

TEST(HelpFirstSize, OpensOnTheScreenUnderTheDialogOrTheNearestToIt) {
    // Two screens side by side; x and y are the centre of the dialog.
    const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
    const struct {
        int x, y;
        qsizetype screen;
    } cases[] = {
        {100, 100, 0},  {1279, 1023, 0}, {1280, 0, 1},    {3199, 1079, 1},
        {5000, 500, 1}, {-300, 2000, 0}, {1290, 1500, 1}, {100, 1500, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestScreen(screens, QPoint(c.x, c.y)), c.screen) << c.x << "," << c.y;
    EXPECT_EQ(NearestScreen({}, QPoint(0, 0)), -1);
}

}  // namespace
