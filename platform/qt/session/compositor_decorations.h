#pragma once

// Call before the QApplication. On a Wayland compositor that draws title bars itself
// (xdg-decoration), Qt would still load the graphics driver stack at the first window, only to
// find out whether it could draw them; this dialog is drawn in shared memory and needs none of
// it. There, it tells Qt not to prepare decorations of its own. A setting of the user's
// (QT_WAYLAND_DISABLE_WINDOWDECORATION) always wins; a compositor that draws none keeps Qt's.
void LeaveTitleBarsToTheCompositor();

// Whether Qt, started now, tries Wayland first: where the session is one, unless QT_QPA_PLATFORM
// names a platform that is not Wayland.
bool QtWillUseWayland();
