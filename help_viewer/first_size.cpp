/*
 * Pure geometry for opening a window: one function derives a size from font metrics and a screen's
 * free area, the other picks a screen for a point. Neither keeps state.
 */
#include "help_viewer/first_size.h"

#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <algorithm>

namespace {
constexpr int kCharactersALine = 80;
constexpr int kLines = 34;
}  // namespace

QSize FirstSize(const QFontMetrics& text, const QSize& chrome, const QRect& available) {
    const QSize page(kCharactersALine * text.averageCharWidth() + chrome.width(),
                     kLines * text.lineSpacing() + chrome.height());
    return page.boundedTo(QSize(available.width() * 9 / 10, available.height() * 9 / 10));
}

qsizetype NearestScreen(const QList<QRect>& screens, const QPoint& point) {
    qsizetype nearest = -1;
    long long nearestDistance = 0;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect& screen = screens[i];
        // right() is the last column inside, so a point within gives 0; for columns 0 to 1919, x =
        // 1925 gives 6.
        const long long dx = std::max({screen.left() - point.x(), 0, point.x() - screen.right()});
        const long long dy = std::max({screen.top() - point.y(), 0, point.y() - screen.bottom()});
        const long long distance = dx * dx + dy * dy;
        // A tie keeps the earlier screen.
        if (nearest < 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}
