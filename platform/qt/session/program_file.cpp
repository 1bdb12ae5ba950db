#include "platform/qt/session/program_file.h"

#include <cstdlib>
#include <memory>

std::string ProgramFile() {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath("/proc/self/exe", nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : std::string(VORL_INSTALLED_PROGRAM);
}
