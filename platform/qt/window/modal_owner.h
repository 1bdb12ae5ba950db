#pragma once

class QWidget;

// The window that a new dialog or message box belongs to: the active modal window of the program,
// else the main window while it has one, else none.
QWidget* ModalOwner();
