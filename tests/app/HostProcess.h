#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// The built desktop host run as its own process, the way a tester starts it: in a folder of the test's own, with
// changes to the environment, its error output kept, and killed when it runs past a time limit.
class HostProcess {
public:
    struct Result {
        int status = -1;       // the exit status; -1 when it could not start or did not exit by itself
        bool timedOut = false; // killed at the time limit
        std::string errors;    // what it wrote to stderr
    };

    static std::string getPath();
    static bool isBuilt();

    // Variables mapped to a value are set, those mapped to nothing are removed; the rest is this process's own.
    using Environment = std::map<std::string, std::optional<std::string>>;
    // `arguments` follow the program; `dir` (ending in '/') is its working folder and receives its error output.
    static Result run(const std::vector<std::string>& arguments, const std::string& dir,
                      const Environment& environment = {}, double timeLimitSeconds = 120);
};
