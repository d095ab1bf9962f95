/*
 * Passes each message to the installed sink or, without one, prints it to stderr if its priority
 * is high enough. Sink, threshold and mutex are function-local statics, so logging already works
 * during static initialisation. The sink runs with the mutex held, so it must not log or change
 * log settings itself: the lock is not recursive.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace engine {

namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

Log::Sink& sink() {
    static Log::Sink s;
    return s;
}

// Read once, on the first use of minimum(); an unset or unknown value, including one in capitals,
// means Info.
LogPriority initialMinimum() {
    const char* env = std::getenv("PLINKIT_LOG");
    if (!env) return LogPriority::Info;
    if (!std::strcmp(env, "verbose")) return LogPriority::Verbose;
    if (!std::strcmp(env, "debug")) return LogPriority::Debug;
    if (!std::strcmp(env, "warn")) return LogPriority::Warn;
    if (!std::strcmp(env, "error")) return LogPriority::Error;
    return LogPriority::Info;
}

LogPriority& minimum() {
    static LogPriority p = initialMinimum();
    return p;
}

const char* letter(LogPriority p) {
    switch (p) {
    case LogPriority::Verbose: return "V";
    case LogPriority::Debug: return "D";
    case LogPriority::Info: return "I";
    case LogPriority::Warn: return "W";
    case LogPriority::Error: return "E";
    }
    return "?";
}

} // namespace

void Log::write(LogPriority priority, const std::string& tag, const std::string& message) {
    std::lock_guard<std::mutex> lock(logMutex());
    // A sink gets every message, since the threshold is applied only to stderr.
    if (sink()) {
        sink()(priority, tag, message);
        return;
    }
    // Relies on the enumerators being declared from least to most severe.
    if (priority < minimum()) return;
    std::fprintf(stderr, "%s/%s: %s\n", letter(priority), tag.c_str(), message.c_str());
}

void Log::printf(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // real one.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // A formatting error or an empty result leaves the text empty, and the message is still
    // written.
    if (n > 0) {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(n));
    }
    va_end(args);
    write(priority, tag ? tag : "", text);
}

Log::Sink Log::setSink(Sink s) {
    std::lock_guard<std::mutex> lock(logMutex());
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void Log::setMinimumPriority(LogPriority priority) {
    std::lock_guard<std::mutex> lock(logMutex());
    minimum() = priority;
}

} // namespace engine
