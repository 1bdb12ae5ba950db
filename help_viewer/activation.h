#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

// Brings the window forward and gives it the focus. On X11, with the time of the user's press
// that asked for it (stamped by the X server, in another program), the request to the window
// manager carries that time: Qt's own would carry the time of the viewer's latest event, older
// than the user's press, and GNOME then only flags the window for attention.
void ActivateForTheUser(QWidget& window, std::optional<std::uint32_t> userTime);
