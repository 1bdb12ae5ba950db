// A radio circle read off the style's own picture and drawn again at a small size.

#include "platform/qt/drawing/radio_indicator.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

namespace {
constexpr int kRatio = 4;              // picture pixels to a logical one
constexpr int kPicture = 14 * kRatio;  // a circle 14 logical pixels across
const QColor kWindow(239, 239, 239);

struct Circle {
    QColor ring;        // the outer line, a logical pixel wide
    QColor shadedRing;  // the same line on the upper half, where a style shades it
    QColor innerRing;   // the second line
    QColor fill;
    QColor mark;     // invalid for a clear circle
    int markPixels;  // the mark's radius in picture pixels
};

// The circle drawn pixel by pixel, without smoothing, so that every colour is exact.
QImage Picture(const Circle& circle) {
    QImage picture(kPicture, kPicture, QImage::Format_RGB32);
    picture.setDevicePixelRatio(kRatio);
    const double centre = kPicture / 2.0;
    for (int y = 0; y < kPicture; ++y) {
        for (int x = 0; x < kPicture; ++x) {
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            const double depth = centre - distance;
            QColor colour = circle.fill;
            if (depth < 0)
                colour = kWindow;
            else if (depth < kRatio)
                colour = y < centre ? circle.shadedRing : circle.ring;
            else if (depth < 2 * kRatio)
                colour = circle.innerRing;
            else if (circle.mark.isValid() && distance < circle.markPixels)
                colour = circle.mark;
            picture.setPixelColor(x, y, colour);
        }
    }
    return picture;
}

TEST(RadioIndicator, ReadsEachPartOffTheStylesOwnPicture) {
    const QColor grey(150, 150, 150), dark(60, 60, 60), navy(0, 0, 128), red(200, 0, 0);
    // A sunken ring shaded above, checked: the darker half is the ring's colour; the mark's
    // radius is 12 of the 20 picture pixels inside the two lines.
    const IndicatorLook sunken =
        ReadIndicatorLook(Picture({grey, dark, navy, Qt::white, red, 12}), kWindow, true);
    EXPECT_EQ(sunken.ring, dark);
    EXPECT_EQ(sunken.innerRing, navy);
    EXPECT_EQ(sunken.fill, QColor(Qt::white));
    EXPECT_EQ(sunken.mark, red);
    EXPECT_NEAR(sunken.markShare, 12.0 / 20, 0.03);

    // One line, clear: no second line, no mark, the inside as drawn.
    const IndicatorLook plain =
        ReadIndicatorLook(Picture({grey, grey, Qt::white, Qt::white, {}, 0}), kWindow, false);
    EXPECT_EQ(plain.ring, grey);
    EXPECT_FALSE(plain.innerRing.isValid());
    EXPECT_EQ(plain.fill, QColor(Qt::white));
    EXPECT_FALSE(plain.mark.isValid());

    // A coloured circle with a dark edge and a light mark, on a dark window: the edge is the
    // ring, though the colour inside stands out more against the window.
    const QColor window(53, 53, 53), edge(12, 39, 71), blue(21, 83, 158);
    QImage dim = Picture({edge, edge, blue, blue, Qt::white, 16});
    for (int y = 0; y < dim.height(); ++y)
        for (int x = 0; x < dim.width(); ++x)
            if (dim.pixelColor(x, y) == kWindow) dim.setPixelColor(x, y, window);
    const IndicatorLook checked = ReadIndicatorLook(dim, window, true);
    EXPECT_EQ(checked.ring, edge);
    EXPECT_FALSE(checked.innerRing.isValid());
    EXPECT_EQ(checked.fill, blue);
    EXPECT_EQ(checked.mark, QColor(Qt::white));
    EXPECT_NEAR(checked.markShare, 16.0 / 24, 0.03);
}

TEST(RadioIndicator, DrawsWholeLinesAtEverySize) {
    const IndicatorLook look{Qt::black, Qt::blue, Qt::white, Qt::red, 0.4};
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 16 && std::abs(a.green() - b.green()) <= 16 &&
               std::abs(a.blue() - b.blue()) <= 16;
    };
    // The sizes of the circles at the scales 1 to 2, with their lines.
    const struct {
        int side, line;
    } sizes[] = {{9, 1}, {11, 1}, {13, 1}, {15, 2}, {18, 2}, {22, 2}};
    for (const auto [side, line] : sizes) {
        SCOPED_TRACE("side " + std::to_string(side) + ", line " + std::to_string(line));
        QImage image(side + 4, side + 4, QImage::Format_RGB32);
        image.fill(kWindow);
        {
            QPainter painter(&image);
            PaintIndicator(painter, QRect(2, 2, side, side), line, look);
        }
        const int row = 2 + side / 2;
        // Along the middle row from the left: the window, each line whole, then the inside.
        EXPECT_EQ(image.pixelColor(1, row), kWindow);
        for (int x = 2; x < 2 + line; ++x) EXPECT_TRUE(near(image.pixelColor(x, row), Qt::black));
        for (int x = 2 + line; x < 2 + 2 * line; ++x)
            EXPECT_TRUE(near(image.pixelColor(x, row), Qt::blue));
        bool inside = false;
        for (int x = 2 + 2 * line; x < 2 + side / 2; ++x)
            inside = inside || near(image.pixelColor(x, row), Qt::white);
        EXPECT_TRUE(inside) << "no inside between the ring and the mark";
        EXPECT_TRUE(near(image.pixelColor(2 + side / 2, row), Qt::red));
        EXPECT_TRUE(near(image.pixelColor(2 + side - 1, row), Qt::black));
        EXPECT_EQ(image.pixelColor(2 + side, row), kWindow);
        // The corners of its square stay the window's: a circle, not a square.
        EXPECT_EQ(image.pixelColor(2, 2), kWindow);
        EXPECT_EQ(image.pixelColor(1 + side, 1 + side), kWindow);
    }
}

}  // namespace
