/*
 * Works out each axis separately: a centred start first, then a correction against the area.
 */
#include "platform/qt/placement/placement.h"

namespace {
int PushInside(int start, int size, int areaStart, int areaEnd) {
    if (start < areaStart) return areaStart;
    if (start + size > areaEnd) return areaEnd - size;
    return start;
}
}  // namespace

ScreenPoint CenteredPosition(int width, int height, ScreenRect reference, ScreenRect area) {
    // A reference from 100 to 301 and a width of 51 give 200 - 25 = 175.
    const int left = (reference.left + reference.right) / 2 - width / 2;
    const int top = (reference.top + reference.bottom) / 2 - height / 2;
    return {PushInside(left, width, area.left, area.right),
            PushInside(top, height, area.top, area.bottom)};
}
