#pragma once

#include <QList>
#include <QSize>

class QFontMetrics;
class QPoint;
class QRect;

// The help window's first size: its text in lines of about 80 characters, 34 lines of them, as
// a page of help reads best, with `chrome` (frame, margins, scroll bar) around; but no more than
// nine tenths of the free area of the screen it opens on.
QSize FirstSize(const QFontMetrics& text, const QSize& chrome, const QRect& available);

// Which of the screens (their geometries) the help opens on when centred over `point`: the one
// that holds the point, else the nearest, as a dialog is pushed onto the nearest screen when it
// lies on none. -1 when there is no screen.
qsizetype NearestScreen(const QList<QRect>& screens, const QPoint& point);
