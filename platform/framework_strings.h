#pragma once

#include "platform/base/types.h"

// Messages that the framework itself shows, in its own English.
inline constexpr UINT AFX_IDP_PARSE_INT = 0xF110;
inline constexpr UINT AFX_IDP_INTERNAL_FAILURE = 0xF108;
inline constexpr UINT AFX_IDS_MEMORY_EXCEPTION = 0xF023;
inline constexpr UINT AFX_IDS_NOT_SUPPORTED_EXCEPTION = 0xF021;
inline constexpr UINT AFX_IDP_FAILED_TO_LAUNCH_HELP = 0xF107;

// Marks a text of the framework's own, in English, for the translations; AfxFrameworkText shows it
// in the user's language.
#define FRAMEWORK_TEXT(english) english
