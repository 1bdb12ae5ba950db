// Stores keys of the section ZERURE as Vorl does when it closes, for the fault tests: another
// process that can be limited, killed or run many times at once.
//   profile_writer <file> [--max-file-size <bytes>] [--lock-wait-ms <ms>|--wait-for-ever]
//                  [--as-user <uid>] [--more-memory <bytes>] [--repeat <n>] <key>=<value>...
// Each repetition stores all the keys as one update. A value "#" stands for the number of the
// repetition. Exits 0 when every update was stored.

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/settings/profile.h"
#include "platform/settings/settings_file.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const char* file = argv[1];
    long repeat = 1;
    std::chrono::milliseconds lockWait = kProfileLockWait;
    std::vector<std::pair<std::string, std::string>> keys;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--max-file-size") == 0 && i + 1 < argc) {
            // A write past the limit then fails with EFBIG instead of killing the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t limit = std::strtoul(argv[++i], nullptr, 10);
            const rlimit size{limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &size) != 0) return 2;
        } else if (std::strcmp(argv[i], "--lock-wait-ms") == 0 && i + 1 < argc) {
            lockWait = std::chrono::milliseconds(std::strtol(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "--wait-for-ever") == 0) {
            lockWait = kWaitForLockForEver;
        } else if (std::strcmp(argv[i], "--as-user") == 0 && i + 1 < argc) {
            const uid_t user = uid_t(std::strtoul(argv[++i], nullptr, 10));
            if (setresgid(user, user, user) != 0 || setresuid(user, user, user) != 0) return 2;
        } else if (std::strcmp(argv[i], "--more-memory") == 0 && i + 1 < argc) {
            // The address space it has now and this much more, as `ulimit -v` would leave it.
            std::FILE* statm = std::fopen("/proc/self/statm", "r");
            unsigned long pages = 0;
            if (!statm || std::fscanf(statm, "%lu", &pages) != 1) return 2;
            std::fclose(statm);
            const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) +
                                 std::strtoul(argv[++i], nullptr, 10);
            const rlimit memory{limit, limit};
            if (setrlimit(RLIMIT_AS, &memory) != 0) return 2;
        } else if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
            repeat = std::strtol(argv[++i], nullptr, 10);
        } else if (const char* equals = std::strchr(argv[i], '=')) {
            keys.emplace_back(std::string(argv[i], std::size_t(equals - argv[i])), equals + 1);
        }
    }
    bool stored = true;
    for (long n = 0; n < repeat; ++n) {
        std::vector<ProfileWrite> writes;
        for (const auto& [key, value] : keys)
            writes.push_back({"ZERURE", key, value == "#" ? std::to_string(n) : value});
        stored = WritePrivateProfileStrings(writes, file, lockWait) && stored;
    }
    return stored ? 0 : 1;
}
