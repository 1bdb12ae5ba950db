#pragma once

#include <string>

// The framework's texts are UTF-8; Windows' wide calls take UTF-16.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);
