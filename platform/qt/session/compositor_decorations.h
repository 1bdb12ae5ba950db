#pragma once

// Call before the QApplication, where the user set none of Qt's display variables. On a Wayland
// compositor that draws title bars itself (xdg-decoration), Qt would still load the graphics
// driver stack at the first window, only to find out whether it could draw them; this dialog is
// drawn in shared memory and needs none of it. There, Qt is told not to prepare decorations of
// its own. A compositor that draws none (GNOME's) would leave Qt to draw a title bar of its own,
// with buttons the window does not ask for, and to lose the focus of modal boxes; where an X
// server is at hand (Xwayland), Qt uses it instead, with Wayland as its second choice.
void ChooseHowTitleBarsAreDrawn();

// Whether Qt, started now, tries Wayland first: where the session is one, unless QT_QPA_PLATFORM
// names first a platform that is not Wayland.
bool QtWillUseWayland();
