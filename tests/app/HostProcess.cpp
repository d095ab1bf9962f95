/*
 * Runs the desktop host as a child process and reports how it ended. The constructor builds the
 * child's arguments and environment and spawns it with stderr going to a file; wait() polls until
 * the child ends or is killed at the limit, then reads that file back. `_pid` ties the methods
 * together: above zero it names a child not yet reaped, and zero means none was started or wait()
 * has already collected it.
 */
#include "tests/app/HostProcess.h"

#include "tests/support/SanitizerBuild.h"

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

namespace {

// Steady time, so a change of the system clock can't stretch or cut a time limit.
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

double HostProcess::getPromptEndSeconds() {
    return kSanitizerBuild ? 5.0 : 1.0;
}

// A script that can't be opened comes back as an empty string.
std::string HostProcess::readScript(const std::string& name) {
    std::ifstream file(std::string(PLINKIT_SOURCE_DIR) + "/tests/app/scripts/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string HostProcess::getPath() {
    return std::string(PLINKIT_BUILD_DIR) + "/host/plinkit";
}

bool HostProcess::isBuilt() {
    return access(getPath().c_str(), X_OK) == 0;
}

HostProcess::Result HostProcess::run(const std::vector<std::string>& arguments, const std::string& dir,
                                     const Environment& environment, double timeLimitSeconds) {
    HostProcess process(arguments, dir, environment);
    return process.wait(timeLimitSeconds);
}

HostProcess::HostProcess(const std::vector<std::string>& arguments, const std::string& dir,
                         const Environment& environment) {
    const std::string program = getPath();
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        // Each name the caller lists is left out here, whether it is to be set or removed, so the
        // loop below adds it without a duplicate: {"LC_ALL", "C"} replaces an inherited LC_ALL.
        if (!environment.count(variable.substr(0, variable.find('=')))) variables.push_back(variable);
    }
    for (const auto& [name, value] : environment)
        if (value) variables.push_back(name + "=" + *value);
    // Pointers are taken only once `variables` is complete, since growing it could move the
    // strings they point into.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    _errorsPath = dir + "host-errors.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, _errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    _startedAt = now();
    if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) _pid = 0;
    posix_spawn_file_actions_destroy(&actions);
}

HostProcess::~HostProcess() {
    if (_pid <= 0) return;
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
}

bool HostProcess::waitForFile(const std::string& path, double timeLimitSeconds) {
    const double deadline = now() + timeLimitSeconds;
    while (_pid > 0 && now() < deadline) {
        if (access(path.c_str(), F_OK) == 0) return true;
        // Ended: left unreaped, so wait() still reads its status.
        siginfo_t ended = {};
        // With WNOHANG a child still running also returns 0 but leaves `si_pid` at zero, hence the
        // comparison.
        if (waitid(P_PID, _pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == _pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Looks once more, as the file may have appeared between the last check and the child's end or
    // the deadline.
    return access(path.c_str(), F_OK) == 0;
}

void HostProcess::restartClock() {
    _startedAt = now();
}

void HostProcess::sendSignal(int signal) {
    if (_pid <= 0) return;
    restartClock();
    kill(_pid, signal);
}

HostProcess::Result HostProcess::wait(double timeLimitSeconds) {
    Result result;
    if (_pid <= 0) return result;
    const double deadline = now() + timeLimitSeconds;
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(_pid, &status, WNOHANG)) == 0) {
        if (now() >= deadline) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.seconds = now() - _startedAt;
    // The child is reaped, so its number may be reused; zero keeps the destructor and sendSignal()
    // from signalling it.
    _pid = 0;
    // A child ended by a signal keeps the status -1.
    if (!result.timedOut && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    std::ifstream errors(_errorsPath);
    std::stringstream text;
    text << errors.rdbuf();
    result.errors = text.str();
    return result;
}
