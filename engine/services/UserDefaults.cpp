#include "engine/services/UserDefaults.h"

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

#include <cstdio>

namespace engine {

UserDefaults* UserDefaults::getInstance() {
    static UserDefaults instance;
    return &instance;
}

std::string UserDefaults::getFilePath() const {
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

void UserDefaults::_ensureLoaded() const {
    if (_loaded) return;
    _loaded = true;
    auto* files = FileUtils::getInstance();
    std::string path = getFilePath();
    if (!files->isFileExist(path)) return;
    if (!files->readValueMapFromFile(path, _values)) {
        // Kept aside rather than silently overwritten by the next change.
        std::string aside = path + ".bad";
        std::rename(path.c_str(), aside.c_str());
        Log::printf(LogPriority::Warn, "UserDefaults", "unreadable settings kept as %s", aside.c_str());
    }
}

void UserDefaults::reloadFromWritablePath() {
    _values.clear();
    _loaded = false;
    _dirty = false;
}

const Value* UserDefaults::_find(const std::string& key) const {
    _ensureLoaded();
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

int UserDefaults::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* value = _find(key);
    return value ? value->asInt() : defaultValue;
}

bool UserDefaults::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* value = _find(key);
    return value ? value->asBool() : defaultValue;
}

void UserDefaults::setIntegerForKey(const std::string& key, int value) {
    _set(key, Value(value));
}

void UserDefaults::setBoolForKey(const std::string& key, bool value) {
    _set(key, Value(value));
}

// Written through at once: callers rarely flush, and a value kept only in memory is lost when the process is killed.
void UserDefaults::_set(const std::string& key, Value value) {
    const Value* old = _find(key);
    if (old && *old == value && !_dirty) return;
    _values[key] = std::move(value);
    _dirty = true;
    flush();
}

bool UserDefaults::flush() {
    _ensureLoaded();
    if (!_dirty) return true;
    if (FileUtils::getInstance()->writeValueMapToFile(_values, getFilePath())) _dirty = false;
    return !_dirty;
}

} // namespace engine
