#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/ini_text.h"

// Where the profile calls keep their file, one for each system.

// The value of `key` in `section` of the settings file `fileName`, when the file has one.
std::optional<std::string> FindProfileValue(const char* section, const char* key,
                                            const char* fileName);

// Sets the entries in the settings file, under its lock, or leaves the file as it was and says
// why in one line.
bool StoreProfileEntries(const std::vector<IniEntry>& entries, const char* fileName,
                         std::chrono::milliseconds lockWait);
