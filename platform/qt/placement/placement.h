#pragma once

// Where a dialog opens: centred on a reference rectangle, then pushed inside the bounding area,
// its left and top edges winning. Integer arithmetic, halvings truncated toward zero.

struct ScreenRect {
    int left, top, right, bottom;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct ScreenPoint {
    int x, y;
    bool operator==(const ScreenPoint&) const = default;
};

ScreenPoint CenteredPosition(int width, int height, ScreenRect reference, ScreenRect area);
