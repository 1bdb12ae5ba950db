#pragma once

#include <QIcon>

// What an HICON stands for: the icon with every image size it was registered with.
struct IconResource {
    QIcon icon;
};
