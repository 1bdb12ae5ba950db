/*
 * Pins down the position computed for a window centred on a rectangle and then pushed inside an
 * area, from a table of sizes and references and one area that does not start at the origin.
 */
#include "platform/qt/placement/placement.h"

#include <gtest/gtest.h>

namespace {

TEST(Placement, CentresOnTheReferenceAndPushesInsideTheArea) {
    // Rectangles hold left, top, right and bottom, not a size: over {100, 100, 400, 300} a 100 x
    // 50 window gets x = 500 / 2 - 50 = 200.
    const ScreenRect area{0, 0, 1920, 1040};
    const struct {
        const char* what;
        int width, height;
        ScreenRect reference;
        ScreenPoint expected;
        // Rows without bounds use this area. The last row needs its own, reaching below zero, or
        // the push to 0 would hide its rounding: -301 / 2 is -150, less 50 gives -200.
        ScreenRect bounds = {0, 0, 1920, 1040};
    } cases[] = {
        {"screen centre", 300, 200, area, {810, 420}},
        {"odd sizes truncate", 301, 201, area, {810, 420}},
        {"over an owner", 100, 50, {100, 100, 400, 300}, {200, 175}},
        {"owner at the left edge", 300, 200, {-200, 100, 0, 300}, {0, 100}},
        {"owner at the right edge", 300, 200, {1800, 100, 2000, 300}, {1620, 100}},
        {"owner below the bottom", 300, 200, {500, 1000, 700, 1100}, {450, 840}},
        {"owner above the top", 300, 200, {500, -100, 700, 0}, {450, 0}},
        {"owner past the top left corner", 300, 200, {-200, -200, 0, 0}, {0, 0}},
        {"owner past the bottom right corner", 300, 200, {1900, 1000, 2100, 1200}, {1620, 840}},
        // At each edge: just inside, and one pixel past, which is pushed back by that pixel.
        {"touching the left edge", 300, 200, {100, 100, 200, 300}, {0, 100}},
        {"a pixel past the left edge", 300, 200, {99, 100, 199, 300}, {0, 100}},
        {"touching the right edge", 300, 200, {1720, 100, 1820, 300}, {1620, 100}},
        {"a pixel past the right edge", 300, 200, {1721, 100, 1821, 300}, {1620, 100}},
        {"touching the top edge", 300, 200, {500, 50, 700, 150}, {450, 0}},
        {"a pixel past the top edge", 300, 200, {500, 49, 700, 149}, {450, 0}},
        {"touching the bottom edge", 300, 200, {500, 890, 700, 990}, {450, 840}},
        {"a pixel past the bottom edge", 300, 200, {500, 891, 700, 991}, {450, 840}},
        {"as large as the area", 1920, 1040, area, {0, 0}},
        {"taller than the area: top wins", 300, 1200, area, {810, 0}},
        {"wider than the area: left wins", 2000, 200, area, {0, 420}},
        {"negative coordinates truncate toward zero",
         100,
         100,
         {-301, -301, 0, 0},
         {-200, -200},
         {-1000, -1000, 1000, 1000}},
    };
    // The centre and the half size are truncated separately: width 301 gives 960 - 150 = 810, not
    // 1619 / 2 = 809. For a window larger than the area the left and top limits have the last
    // word, so its origin stays inside.
    for (const auto& c : cases) {
        EXPECT_EQ(CenteredPosition(c.width, c.height, c.reference, c.bounds), c.expected) << c.what;
    }
}

TEST(Placement, WorkAreaOffsetFromTheScreenOrigin) {
    // A panel at the top: the work area starts lower, and the centring follows it.
    const ScreenRect area{0, 32, 1280, 800};
    // The vertical centre is (32 + 800) / 2 = 416, less 50 gives 366; ignoring the top offset
    // would give 350.
    EXPECT_EQ(CenteredPosition(200, 100, area, area), (ScreenPoint{540, 366}));
}

}  // namespace
