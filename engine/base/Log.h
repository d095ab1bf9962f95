#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Verbose, Debug, Info, Warn, Error };

// Process-wide log with a priority and a tag, written to stderr; tests can put a sink in front of it.
class Log {
public:
    using Sink = std::function<void(LogPriority, const std::string& tag, const std::string& message)>;

    static void write(LogPriority priority, const std::string& tag, const std::string& message);
    // printf-style; the format must be a literal of our own code, never outside text.
    static void printf(LogPriority priority, const char* tag, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

    // Replaces the sink (an empty one restores stderr) and returns the previous one.
    static Sink setSink(Sink sink);
    // Messages below this priority are dropped (default Info; PLINKIT_LOG=verbose|debug|info|warn|error).
    static void setMinimumPriority(LogPriority priority);
};

} // namespace engine
