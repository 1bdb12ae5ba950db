#pragma once

// The framework's vocabulary on Windows: the names and values of windows.h itself. The templates,
// message maps and dialogs are written once for every back end, so each name they use must mean
// here what it means elsewhere; the build stops if Windows gives one another value.

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The framework's calls keep their names: Windows' own are called by their wide names.
#undef AppendMenu
#undef DefWindowProc
#undef DispatchMessage
#undef GetNextWindow
#undef GetPrivateProfileInt
#undef GetWindowText
#undef LoadIcon
#undef LoadString
#undef SendMessage
#undef SetWindowText
#undef WinHelp
#undef WritePrivateProfileString

// The framework's own, which Windows leaves to MFC.
inline constexpr UINT ID_HELP = 0xE146;
inline constexpr UINT kFirstAppCommand = 0x8000;  // commands a dialog leaves go on to the app
inline constexpr UINT kLastAppCommand = 0xEFFF;

static_assert(TRUE == 1 && FALSE == 0);
static_assert(MAKEWPARAM(1, 2) == 0x00020001 && LOWORD(0x00020001) == 1 && HIWORD(0x00020001) == 2);
static_assert(WM_COMMAND == 0x0111 && WM_SYSCOMMAND == 0x0112);
static_assert(BN_CLICKED == 0 && STN_CLICKED == 0 && EN_CHANGE == 0x0300);
static_assert(IDOK == 1 && IDCANCEL == 2);
static_assert(SC_MINIMIZE == 0xF020 && SC_CLOSE == 0xF060);
static_assert(MF_STRING == 0 && MF_SEPARATOR == 0x0800);
static_assert(EVENT_OBJECT_LIVEREGIONCHANGED == 0x8019);
static_assert(ICON_SMALL == 0 && ICON_BIG == 1);
static_assert(WS_GROUP == 0x00020000 && WS_TABSTOP == 0x00010000);
static_assert(WS_MINIMIZEBOX == 0x00020000 && WS_EX_APPWINDOW == 0x00040000);
static_assert(SS_NOTIFY == 0x0100 && ES_NUMBER == 0x2000 && ES_READONLY == 0x0800);
