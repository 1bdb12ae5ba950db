#pragma once

#include <QFont>
#include <QRect>

#include "platform/dialog_template.h"

// Dialog units: a quarter of the font's average character width across, an eighth of its
// height down.
struct DialogBaseUnits {
    int x;
    int y;

    static DialogBaseUnits Of(const QFont& font);
    QRect ToPixels(int x, int y, int cx, int cy) const;
};

// The template's font, or the standard sans-serif face at the same size where it is missing.
QFont DialogFont(const DialogTemplate& dialog);
