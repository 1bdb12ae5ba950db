/*
 * Lets a painter work in device pixels for a while and draws outlines there as filled rectangles.
 * The constructor saves the painter and cancels its transform, and the destructor restores it, so
 * the painter must outlive the object. Callers turn logical rectangles into device ones with
 * Inside before they pass them to the outlines.
 */
#include "platform/qt/drawing/device_pixels.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
int DevicePixelsOfALine(qreal ratio) {
    // A scale of 1.25 gives 1 pixel and 1.5 gives 2; below 0.5 the line would round away, hence
    // the least of 1.
    return std::max(1, int(std::lround(ratio)));
}
}  // namespace

DevicePixels::DevicePixels(QPainter& painter)
    : m_painter(painter),
      m_toDevice(painter.deviceTransform()),
      m_line(DevicePixelsOfALine(m_toDevice.m11())) {
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // Undoes the whole mapping to the device, so that one unit is now one pixel. m_toDevice was
    // read before this and keeps the old mapping for Inside.
    m_painter.setWorldTransform(m_toDevice.inverted() * m_painter.worldTransform());
}

DevicePixels::~DevicePixels() {
    m_painter.restore();
}

QRect DevicePixels::Inside(const QRect& logical) const {
    // At a scale of 1.25, logical 1 to 11 becomes 1.25 to 13.75, and pixels 2 to 12 lie wholly
    // inside.
    const QRectF device = m_toDevice.mapRect(QRectF(logical));
    const int left = int(std::ceil(device.left()));
    const int top = int(std::ceil(device.top()));
    return QRect(left, top, int(std::floor(device.right())) - left,
                 int(std::floor(device.bottom())) - top);
}

void DevicePixels::Outline(const QRect& pixels, const QColor& colour) const {
    const int line = m_line;
    m_painter.fillRect(QRect(pixels.left(), pixels.top(), pixels.width(), line), colour);
    m_painter.fillRect(QRect(pixels.left(), pixels.bottom() + 1 - line, pixels.width(), line),
                       colour);
    m_painter.fillRect(QRect(pixels.left(), pixels.top(), line, pixels.height()), colour);
    m_painter.fillRect(QRect(pixels.right() + 1 - line, pixels.top(), line, pixels.height()),
                       colour);
}

void DevicePixels::DottedOutline(const QRect& pixels, const QColor& colour) const {
    const int line = m_line;
    for (int x = pixels.left(); x <= pixels.right(); x += 2 * line) {
        // The last dot is cut at the edge: 9 pixels with a line of 2 give dots at 0, 4 and 8, the
        // last 1 wide.
        const int length = std::min(line, pixels.right() + 1 - x);
        m_painter.fillRect(QRect(x, pixels.top(), length, line), colour);
        m_painter.fillRect(QRect(x, pixels.bottom() + 1 - line, length, line), colour);
    }
    for (int y = pixels.top(); y <= pixels.bottom(); y += 2 * line) {
        const int length = std::min(line, pixels.bottom() + 1 - y);
        m_painter.fillRect(QRect(pixels.left(), y, line, length), colour);
        m_painter.fillRect(QRect(pixels.right() + 1 - line, y, line, length), colour);
    }
}
