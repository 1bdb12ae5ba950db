#include "platform/qt/session/program_file.h"

#include <cstdlib>
#include <memory>

std::string ProgramFile() {
    // Asked once: a program file replaced while it runs (a rebuild, an upgrade) is named
    // "<path> (deleted)" from then on.
    static const std::string file = [] {
        const std::unique_ptr<char, decltype(&std::free)> real(realpath("/proc/self/exe", nullptr),
                                                               &std::free);
        return real ? std::string(real.get()) : std::string(VORL_INSTALLED_PROGRAM);
    }();
    return file;
}
