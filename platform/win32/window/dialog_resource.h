#pragma once

#include <vector>

#include "platform/dialog_template.h"

// A template as Windows' dialog manager reads it: a DLGTEMPLATEEX in memory, with its font, its
// controls in window order and their classes and styles. An icon control's image is set once
// the window exists.
std::vector<WORD> DialogResource(const DialogTemplate& layout);
