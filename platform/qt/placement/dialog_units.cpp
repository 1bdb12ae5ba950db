#include "platform/qt/placement/dialog_units.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <cmath>

namespace {
// a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
    return int(std::lround(double(a) * double(b) / double(c)));
}
}  // namespace

DialogBaseUnits DialogBaseUnits::Of(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(alphabet / 26 + 1) / 2, metrics.height()};
}

QRect DialogBaseUnits::ToPixels(int left, int top, int cx, int cy) const {
    return {MulDiv(left, x, 4), MulDiv(top, y, 8), MulDiv(cx, x, 4), MulDiv(cy, y, 8)};
}

QFont DialogFont(const DialogTemplate& dialog) {
    const QString face = QString::fromUtf8(dialog.fontFace);
    // The database knows its families by name; matching a font would load a stand-in for a
    // missing face, only to throw it away.
    if (QFontDatabase::families().contains(face)) return QFont(face, dialog.pointSize);
    QFont fallback = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    fallback.setPointSize(dialog.pointSize);
    fallback.setWeight(QFont::Normal);
    fallback.setItalic(false);
    return fallback;
}
