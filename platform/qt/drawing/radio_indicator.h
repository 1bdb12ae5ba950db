#pragma once

#include <QColor>
#include <QRect>

class QImage;
class QPainter;

// A radio button's circle as a style draws it, reduced to what survives at any size: the colours
// of its ring's two lines, of its inside and of its check mark, and how much of the circle the
// mark spans.
struct IndicatorLook {
    QColor ring;
    QColor innerRing;  // invalid when the ring has one line

    QColor fill;
    QColor mark;        // invalid when the circle is clear
    qreal markShare{};  // the mark's radius over the inside's
};

// Reads the look off a picture of the style's own circle, painted at its own size over
// `background`, the circle filling the picture across. The picture's device pixel ratio says how
// many of its pixels a logical one is: at 4 or more, a ring's one-pixel lines show their true
// colours.
IndicatorLook ReadIndicatorLook(const QImage& picture, const QColor& background, bool checked);

// Paints the look in `circle`, a square of device pixels, with a ring `line` pixels wide; the
// painter paints in device pixels.
void PaintIndicator(QPainter& painter, const QRect& circle, int line, const IndicatorLook& look);
