/*
 * Measures the contrast of two colours and shifts a colour until it has enough. Channels are
 * turned into linear light and weighted into one luminance from 0 to 1, and ContrastRatio compares
 * two of these. WithContrast repeats that measurement on mixes, which are made from the encoded
 * channels and come out opaque.
 */
#include "platform/qt/drawing/contrast.h"

#include <algorithm>
#include <cmath>

namespace {
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share) {
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share));
}
}  // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor WithContrast(const QColor& colour, const QColor& background, const QColor& toward,
                    double ratio) {
    if (ContrastRatio(colour, background) >= ratio) return colour;
    if (ContrastRatio(toward, background) < ratio) return toward;
    // The contrast grows along the way to a colour that has enough; halving finds the first
    // step of 1/256 that reaches it.
    double low = 0;
    double high = 1;
    // `high` reaches the ratio throughout and `low` does not, so `high` is the answer. If a share
    // of 0.3 is the first to do, eight halvings end with 76/256 and 77/256.
    while (high - low > 1.0 / 256) {
        const double middle = (low + high) / 2;
        (ContrastRatio(Mix(colour, toward, middle), background) >= ratio ? high : low) = middle;
    }
    return Mix(colour, toward, high);
}
