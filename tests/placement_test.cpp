/*
 * Checks with plain numbers that CenteredPosition centres a window on a reference rectangle and
 * then moves it inside the given bounds, where a window too large to fit starts at their left or
 * top edge.
 */
#include "platform/qt/placement/placement.h"

#include <gtest/gtest.h>

namespace {

// The expected values halve the centre and the size separately, each cut toward zero: width 301
// gives 960 - 150 = 810, and a reference from -301 to 0 gives -150 - 50 = -200.
TEST(Placement, CentresOnTheReferenceAndPushesInsideTheArea) {
    const ScreenRect area{0, 0, 1920, 1040};
    const struct {
        const char* what;
        int width, height;
        ScreenRect reference;
        ScreenPoint expected;
        ScreenRect bounds = {0, 0, 1920, 1040};
    } cases[] = {
        {"screen centre", 300, 200, area, {810, 420}},
        {"odd sizes truncate", 301, 201, area, {810, 420}},
        {"over an owner", 100, 50, {100, 100, 400, 300}, {200, 175}},
        {"owner at the left edge", 300, 200, {-200, 100, 0, 300}, {0, 100}},
        {"owner at the right edge", 300, 200, {1800, 100, 2000, 300}, {1620, 100}},
        {"owner below the bottom", 300, 200, {500, 1000, 700, 1100}, {450, 840}},
        {"taller than the area: top wins", 300, 1200, area, {810, 0}},
        {"wider than the area: left wins", 2000, 200, area, {0, 420}},
        {"negative coordinates truncate toward zero",
         100,
         100,
         {-301, -301, 0, 0},
         {-200, -200},
         {-1000, -1000, 1000, 1000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CenteredPosition(c.width, c.height, c.reference, c.bounds), c.expected) << c.what;
    }
}

TEST(Placement, WorkAreaOffsetFromTheScreenOrigin) {
    // A panel at the top: the work area starts lower, and the centring follows it.
    const ScreenRect area{0, 32, 1280, 800};
    // The middle of 32 and 800 is 416, less half of 100 gives 366.
    EXPECT_EQ(CenteredPosition(200, 100, area, area), (ScreenPoint{540, 366}));
}

}  // namespace
