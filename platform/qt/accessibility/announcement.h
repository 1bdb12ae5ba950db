#pragma once

class QWidget;

// Has screen readers speak a control's name and value, "Hod: 12", where the keyboard focus is,
// without moving it.
void AnnounceControl(QWidget* control);
