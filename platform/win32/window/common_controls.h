#pragma once

// The system's common controls and its rich edit control. Their headers need windows.h first,
// which comes with the framework's names.
// clang-format off
#include "platform/base/types.h"
#include <commctrl.h>
#include <richedit.h>
// clang-format on
