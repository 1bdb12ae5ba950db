// Contrast by the WCAG formula, and the nearest colour that reaches a contrast.

#include "platform/qt/drawing/contrast.h"

#include <gtest/gtest.h>

#include <QColor>

namespace {

TEST(Contrast, RatiosAreTheWcagFigures) {
    const struct {
        QColor first, second;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor("#777777"), Qt::white, 4.48},          // the grey that just misses 4.5:1
        {QColor("#767676"), Qt::white, 4.54},          // and the one that just reaches it
        {QColor("#b8b8b8"), QColor("#efefef"), 1.73},  // Fusion's Mid on its window
        {QColor("#ff0000"), Qt::white, 4.00},
        {QColor("#123456"), QColor("#123456"), 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.name().toStdString() + " on " + c.second.name().toStdString());
        EXPECT_NEAR(ContrastRatio(c.first, c.second), c.ratio, 0.01);
    }
}

TEST(Contrast, AColourTooFaintGoesTowardTheOtherJustFarEnough) {
    // Adwaita-HighContrast's Mid and text on its window, and the inverse style's.
    const struct {
        QColor colour, background, toward;
    } cases[] = {
        {QColor("#eeeeeb"), QColor("#fdfdfc"), QColor("#272c2e")},
        {QColor("#252525"), QColor("#303030"), QColor("#f3f3f1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour.name().toStdString());
        const QColor raised = WithContrast(c.colour, c.background, c.toward, 3);
        EXPECT_GE(ContrastRatio(raised, c.background), 3);
        EXPECT_LT(ContrastRatio(raised, c.background), 3.1) << "no darker than it needs";
    }
    // Enough already: the colour stays; never enough: the other colour.
    EXPECT_EQ(WithContrast(Qt::black, Qt::white, Qt::gray, 3), QColor(Qt::black));
    EXPECT_EQ(WithContrast(QColor("#eeeeee"), Qt::white, QColor("#dddddd"), 3), QColor("#dddddd"));
}

}  // namespace
