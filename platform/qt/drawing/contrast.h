#pragma once

#include <QColor>

// The contrast ratio of two colours by the WCAG formula, from 1 (the same) to 21 (black on
// white).
double ContrastRatio(const QColor& first, const QColor& second);

// `colour` itself where it reaches `ratio` against `background`; otherwise the colour nearest to
// it on the way to `toward` that does, or `toward` where none does.
QColor WithContrast(const QColor& colour, const QColor& background, const QColor& toward,
                    double ratio);
