#pragma once

#include <QSize>

class QFontMetrics;
class QRect;

// The help window's first size: its text in lines of about 80 characters, 34 lines of them, as
// a page of help reads best, with `chrome` (frame, margins, scroll bar) around; but no more than
// nine tenths of the free area of the screen it opens on.
QSize FirstSize(const QFontMetrics& text, const QSize& chrome, const QRect& available);
