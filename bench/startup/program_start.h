#pragma once

#include <optional>
#include <string>
#include <vector>

class DrawWatch;

// What the programs start with: the caller's environment with `display` (variables such as
// "DISPLAY=:3") for the private display, a settings folder of their own and a fixed hash seed,
// so that two runs do the same work.
class StartEnvironment {
public:
    explicit StartEnvironment(const std::vector<std::string>& display);
    ~StartEnvironment();
    StartEnvironment(const StartEnvironment&) = delete;
    StartEnvironment& operator=(const StartEnvironment&) = delete;

    // False when its folder could not be made.
    bool Ready() const { return !m_folder.empty(); }
    char** Variables() const;
    // A folder of the bench's own, removed with the environment.
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
    std::vector<std::string> m_variables;
    std::vector<char*> m_pointers;
};

struct StartFigures {
    double firstPaintMs;
    double peakRssMb;
    // What the program wrote on stderr until then.
    std::string said;
};

// One start of the program, ended by SIGKILL once it drew; nothing when it drew nothing.
std::optional<StartFigures> StartOnce(const char* program, const StartEnvironment& environment,
                                      DrawWatch& watch);

// The instructions that the program runs until its first drawing, as callgrind counts them;
// -1 when there is no count.
long long InstructionsToFirstPaint(const char* program, const StartEnvironment& environment,
                                   DrawWatch& watch);
