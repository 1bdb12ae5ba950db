#pragma once

#include <QRect>
#include <QTransform>

class QColor;
class QPainter;

// Lines one logical pixel wide, painted on whole device pixels: at a fractional scale each keeps
// one width all round, and none falls between two pixels and goes missing.
class DevicePixels {
public:
    // Paints on `painter` in the device's own pixels while it lives.
    explicit DevicePixels(QPainter& painter);
    ~DevicePixels();
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    // The device pixels that lie wholly inside a logical rectangle.
    QRect Inside(const QRect& logical) const;
    // How many device pixels wide a line of one logical pixel is.
    int Line() const { return m_line; }
    // Lines along the inside edges of `pixels`, solid or dotted (dots and gaps a line long).
    void Outline(const QRect& pixels, const QColor& colour) const;
    void DottedOutline(const QRect& pixels, const QColor& colour) const;

private:
    QPainter& m_painter;
    QTransform m_toDevice;
    int m_line;
};
