#pragma once

#include "platform/wnd.h"

// Sends a message that the toolkit delivered to the window. A handler that fails is reported here,
// in the framework's words and on stderr, because its exception must not unwind through the
// toolkit's event loop; the program goes on.
LRESULT DispatchMessage(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam);
