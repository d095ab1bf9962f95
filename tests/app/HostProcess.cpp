/*
 * Starts the desktop host with posix_spawn, waits for it by polling, and returns its exit status
 * and error output. The argument and environment arrays are built first, then the working folder
 * and redirections, which take effect in the child alone. The wait ends with the child reaped,
 * whether it exited or was killed at the deadline, and its error file is read after that.
 */
#include "tests/app/HostProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

std::string HostProcess::getPath() {
    return std::string(PLINKIT_BUILD_DIR) + "/host/plinkit";
}

bool HostProcess::isBuilt() {
    return access(getPath().c_str(), X_OK) == 0;
}

HostProcess::Result HostProcess::run(const std::vector<std::string>& arguments, const std::string& dir,
                                     const Environment& environment, double timeLimitSeconds) {
    const std::string program = getPath();
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        // With DISPLAY in `environment`, an inherited "DISPLAY=:0" is dropped here; the next loop
        // adds it back if it has a value.
        if (!environment.count(variable.substr(0, variable.find('=')))) variables.push_back(variable);
    }
    for (const auto& [name, value] : environment)
        if (value) variables.push_back(name + "=" + *value);
    // Filled once `variables` is complete: a later push_back could move the strings and leave
    // these pointers dangling.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    // A file, not a pipe: nothing reads while the child runs, and a full pipe would block it.
    const std::string errorsPath = dir + "host-errors.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Result result;
    if (started != 0) return result;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeLimitSeconds);
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(pid, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // An exit with 1 gives 1; death by a signal, or the time limit, leaves -1.
    if (!result.timedOut && waited == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    std::ifstream errors(errorsPath);
    std::stringstream text;
    text << errors.rdbuf();
    result.errors = text.str();
    return result;
}
