#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/dialog_template.h"

// The program's resources: dialog templates, strings and icons, registered by id at start-up.

#ifndef _WIN32
// Windows has its own.
struct IconResource;
using HICON = const IconResource*;
#endif

// One square image of an icon: `side` rows of `side` indices into the icon's palette. Shown as
// they are, without decoding.
struct IconImage {
    int side;
    const std::uint8_t* pixels;
};

// Every image of an icon, over one palette of 0xAARRGGBB colours.
struct IconImages {
    std::vector<std::uint32_t> palette;
    std::vector<IconImage> sizes;
};

void AfxRegisterDialog(UINT id, const DialogTemplate& dialog);
void AfxRegisterString(UINT id, const char* text);
// The palette's colours are 0xAARRGGBB.
void AfxRegisterIcon(UINT id, std::span<const std::uint32_t> palette, std::vector<IconImage> sizes);

const DialogTemplate* AfxFindDialog(UINT id);
// The images an icon was registered with, for the back end to make it from.
const IconImages* AfxFindIcon(UINT id);

// A text of the framework's own, in the language of the installed translations (English without
// one); the back end's.
std::string AfxFrameworkText(const char* english);

// String resource `id`: the program's as it is, the framework's as AfxFrameworkText gives it.
std::optional<std::string> AfxFindString(UINT id);

// The icon of that id, or nullptr, as the back end makes it. Icons live as long as the program and
// are never destroyed.
HICON LoadIcon(UINT id);
