#pragma once

#include <string>

// The program's own file, as the kernel names it. Where the kernel cannot say (no /proc, as in
// some sandboxes), the file that the build installed: never one that argv[0] or the current
// folder names, since whoever starts the program chooses those. The first call decides, so it
// is made at start, before anything can replace the file.
std::string ProgramFile();
