#pragma once

#include "engine/base/Value.h"

#include <cstddef>
#include <string>

namespace engine {

// Small persistent settings, kept in memory (every label reads the language, so reads are a map lookup) and written
// through to a plist in the writable path on every change, atomically. Main thread only.
class UserDefaults {
public:
    static UserDefaults* getInstance();

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    // Writes the values again if an earlier write failed; true when the file holds them.
    bool flush();

    // Forgets the values in memory and reads them from the current writable path on next use (a fresh writable
    // folder gives fresh defaults).
    void reloadFromWritablePath();
    std::string getFilePath() const;

    static constexpr const char* kFileName = "UserDefaults.plist";
    // The app keeps a few small numbers here, a file of a few hundred bytes: a larger one is not ours and is
    // refused unread, like one that cannot be read.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    // A settings file that cannot be read is renamed to this (".bad.1", ... when taken) and the defaults are used.
    static constexpr const char* kBadSuffix = ".bad";

private:
    UserDefaults() = default;
    const Value* _find(const std::string& key) const;
    void _set(const std::string& key, Value value);
    void _ensureLoaded() const;

    mutable ValueMap _values;
    mutable bool _loaded = false;
    bool _dirty = false;
    // False while a settings file that could not be read nor moved aside is in the way.
    mutable bool _fileWritable = true;
};

} // namespace engine
