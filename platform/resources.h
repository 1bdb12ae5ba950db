#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_template.h"

// The program's resources: dialog templates, strings and icons, registered by id at start-up.

struct IconResource;
using HICON = const IconResource*;

// An image in the X PixMap format, as the C array that an .xpm file is.
using XpmImage = const char* const*;

void AfxRegisterDialog(UINT id, const DialogTemplate& dialog);
void AfxRegisterString(UINT id, const char* text);
void AfxRegisterIcon(UINT id, std::vector<XpmImage> sizes);

const DialogTemplate* AfxFindDialog(UINT id);

// A text of the framework's own, in the language of the installed translations (English without
// one).
std::string FrameworkText(const char* english);

// String resource `id`: the program's as it is, the framework's as FrameworkText gives it.
std::optional<std::string> AfxFindString(UINT id);

// The icon of that id, or nullptr. Icons live as long as the program and are never destroyed.
HICON LoadIcon(UINT id);
