#include "platform/qt/drawing/radio_indicator.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/qt/drawing/contrast.h"

namespace {
// Anything fainter than this against the window is the style's smoothing, not its ring.
constexpr double kVisible = 1.05;

// How far `pixel` has gone from `from` toward `to`, from 0 to 1.
qreal ShareOfTheWay(const QColor& pixel, const QColor& from, const QColor& to) {
    const qreal dr = to.redF() - from.redF();
    const qreal dg = to.greenF() - from.greenF();
    const qreal db = to.blueF() - from.blueF();
    const qreal length = dr * dr + dg * dg + db * db;
    if (length == 0) return 0;
    const qreal along = (pixel.redF() - from.redF()) * dr + (pixel.greenF() - from.greenF()) * dg +
                        (pixel.blueF() - from.blueF()) * db;
    return std::clamp(along / length, qreal(0), qreal(1));
}
}  // namespace

IndicatorLook ReadIndicatorLook(const QImage& picture, const QColor& background, bool checked) {
    // How many pixels a logical one is, and so each line of the ring.
    const qreal ratio = picture.devicePixelRatio();
    // The left half of the middle row, from the edge in: the ring, the inside, then the mark.
    const int row = picture.height() / 2;
    std::vector<QColor> arm;
    for (int x = 0; x < picture.width() / 2; ++x) arm.push_back(picture.pixelColor(x, row));
    const QColor middle = picture.pixelColor(picture.width() / 2, row);
    const auto edge = std::find_if(arm.begin(), arm.end(), [&](const QColor& pixel) {
        return ContrastRatio(pixel, background) > kVisible;
    });
    if (edge == arm.end()) return {background, {}, background, {}, 0};
    const auto at = [&](qreal logical) {
        const auto offset = std::ptrdiff_t(std::floor(logical * ratio));
        return arm.end() - edge > offset ? edge + offset : arm.end() - 1;
    };
    IndicatorLook look;
    look.ring = *edge;
    look.innerRing = *at(1.5);
    // The ring's two lines, a logical pixel each (a sunken edge, or a dark edge round a
    // coloured ring): of each, the strongest pixel anywhere round, where some styles shade one
    // side; of the pixels wholly in it, however its outer edge falls.
    const qreal radius = picture.width() / 2.0 - (edge - arm.begin());
    const QPointF centre(picture.width() / 2.0, picture.height() / 2.0);
    const auto strongest = [&](QColor& found, const QColor& pixel) {
        if (ContrastRatio(pixel, background) > ContrastRatio(found, background)) found = pixel;
    };
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QPointF offset = QPointF(x + 0.5, y + 0.5) - centre;
            const qreal depth = radius - std::hypot(offset.x(), offset.y());
            if (depth >= 0 && depth <= ratio - 1) strongest(look.ring, picture.pixelColor(x, y));
            if (depth >= ratio + 1 && depth <= 2 * ratio - 1)
                strongest(look.innerRing, picture.pixelColor(x, y));
        }
    }
    // Then the inside; a second line of the inside's colour is none.
    const auto inside = at(2);
    look.fill = checked ? *inside : middle;
    if (ContrastRatio(look.innerRing, look.fill) <= kVisible) look.innerRing = QColor();
    if (!checked) return look;
    look.mark = middle;
    // The mark's radius, smoothing and all: each pixel counts by how much of it is mark.
    qreal markRadius = picture.width() % 2 ? 0.5 : 0;
    for (auto pixel = inside; pixel != arm.end(); ++pixel)
        markRadius += ShareOfTheWay(*pixel, look.fill, look.mark);
    const int lines = look.innerRing.isValid() ? 2 : 1;
    look.markShare = std::clamp(markRadius / (radius - lines * ratio), qreal(0), qreal(1));
    return look;
}

void PaintIndicator(QPainter& painter, const QRect& circle, int line, const IndicatorLook& look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The ring as discs with the inside over them, not as strokes: the pixels between their
    // edges are then wholly the ring's colour, where a stroke smooths them all a little.
    QRectF disc(circle);
    for (const QColor& colour : {look.ring, look.innerRing}) {
        if (!colour.isValid()) continue;
        painter.setBrush(colour);
        painter.drawEllipse(disc);
        disc.adjust(line, line, -line, -line);
    }
    painter.setBrush(look.fill);
    painter.drawEllipse(disc);
    if (look.mark.isValid()) {
        const qreal radius = look.markShare * disc.width() / 2;
        painter.setBrush(look.mark);
        painter.drawEllipse(disc.center(), radius, radius);
    }
    painter.restore();
}
