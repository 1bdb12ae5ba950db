#pragma once

#include <string>

#include "platform/base/types.h"

// Windows' own words for an error code, without the line end and full stop they come with.
std::string SystemMessage(DWORD code);
