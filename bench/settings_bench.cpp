// How long Vorl takes to read and to store a settings file at the size limit: a [ZERURE] header,
// then newlines up to just below the limit, then its keys. Each phase runs in a process of its
// own, so that its peak memory is its own. Prints one line a phase:
//   settings <phase> bytes=<file size> ms=<wall time> peak_rss_mb=<peak resident memory>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "platform/settings/profile.h"
#include "platform/settings/settings_file.h"

namespace {
void Measure(const char* phase, std::size_t bytes, const std::function<bool()>& work) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) std::_Exit(work() ? 0 : 1);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("settings %s bytes=%zu ms=%.0f peak_rss_mb=%.1f%s\n", phase, bytes, ms,
                double(usage.ru_maxrss) / 1024,
                WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : " FAILED");
}
}  // namespace

int main() {
    char folder[] = "/tmp/vorl-settings-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    setenv("XDG_CONFIG_HOME", folder, 1);
    const std::string path = std::string(folder) + "/vorl.ini";
    const std::string keys = "zerure=2\nnhod=5\nod=5\ndo=40\n";
    std::string text = "[ZERURE]\n";
    text.append(kLargestSettingsFile - 64 - text.size() - keys.size(), '\n');
    text += keys;
    std::ofstream(path, std::ios::binary) << text;

    Measure("read", text.size(), [] {
        // As Vorl starts: four keys, each read on its own.
        return GetPrivateProfileInt("ZERURE", "zerure", 1, "vorl.ini") == 2 &&
               GetPrivateProfileInt("ZERURE", "nhod", 1, "vorl.ini") == 5 &&
               GetPrivateProfileInt64("ZERURE", "od", 1, "vorl.ini") == 5 &&
               GetPrivateProfileInt64("ZERURE", "do", 6, "vorl.ini") == 40;
    });
    Measure("store", text.size(), [] {
        // As Vorl closes: four keys in one update, one of them changed.
        return WritePrivateProfileStrings({{"ZERURE", "zerure", "2"},
                                           {"ZERURE", "nhod", "6"},
                                           {"ZERURE", "od", "6"},
                                           {"ZERURE", "do", "48"}},
                                          "vorl.ini") == TRUE;
    });
    std::remove(path.c_str());
    std::remove((path + ".lock").c_str());
    rmdir(folder);
}
