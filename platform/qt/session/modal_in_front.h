#pragma once

// While a dialog or a message box runs modally, the windows it blocks take no input. Where the
// window manager raises and activates such a window anyway (a click on it under sway), the modal
// one is handed the activation back, so that it can never be lost behind its owner and leave the
// program looking frozen. Call once the application exists.
void KeepModalWindowsInFront();
