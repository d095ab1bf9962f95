#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// The built desktop host run as its own process, the way a tester starts it: in a folder of the test's own, with
// changes to the environment, its error output kept, and killed when it runs past a time limit. A run can be left
// going while the test acts on it (a signal, the window's close button, a second copy), then waited for.
class HostProcess {
public:
    struct Result {
        int status = -1;       // the exit status; -1 when it could not start or did not exit by itself
        bool timedOut = false; // killed at the time limit
        std::string errors;    // what it wrote to stderr
        double seconds = 0;    // from the start, or from the last restartClock(), to the end
    };

    // However a run is asked to end, it is gone this soon after; the sanitizer build's leak check at exit takes
    // seconds of its own.
    static double getPromptEndSeconds();
    // A script of tests/app/scripts/.
    static std::string readScript(const std::string& name);

    static std::string getPath();
    static bool isBuilt();

    // Variables mapped to a value are set, those mapped to nothing are removed; the rest is this process's own.
    using Environment = std::map<std::string, std::optional<std::string>>;
    // `arguments` follow the program; `dir` (ending in '/') is its working folder and receives its error output.
    static Result run(const std::vector<std::string>& arguments, const std::string& dir,
                      const Environment& environment = {}, double timeLimitSeconds = 120);

    // Starts the run and leaves it going; a run still going when the object dies is killed.
    HostProcess(const std::vector<std::string>& arguments, const std::string& dir, const Environment& environment = {});
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    bool isStarted() const { return _pid > 0; }
    pid_t getPid() const { return _pid; }
    // Waits, up to the time limit, until `path` exists; false when the run ended or the time ran out first.
    bool waitForFile(const std::string& path, double timeLimitSeconds = 120);
    // Result::seconds counts from this moment on (sending a signal does this too).
    void restartClock();
    void sendSignal(int signal);
    Result wait(double timeLimitSeconds = 120);

private:
    pid_t _pid = 0;
    std::string _errorsPath;
    double _startedAt = 0;
};
