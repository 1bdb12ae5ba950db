#include "help_viewer/first_size.h"

#include <QFontMetrics>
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
