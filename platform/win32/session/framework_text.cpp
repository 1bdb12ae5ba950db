#include "platform/resources.h"

// The framework's own texts, as Windows' English ones.
std::string AfxFrameworkText(const char* english) {
    return english;
}
