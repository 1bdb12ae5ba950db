#pragma once

#include <vector>

class CWnd;

// The radio buttons of the group that `control` is in, in window order. A group runs from a
// control marked WS_GROUP up to the next one.
std::vector<CWnd*> AfxGetRadioGroup(const CWnd& control);
