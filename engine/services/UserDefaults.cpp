#include "engine/services/UserDefaults.h"

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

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
    _fileWritable = true;
    auto* files = FileUtils::getInstance();
    const std::string path = getFilePath();
    std::string text;
    const FileUtils::ReadResult result = files->readFile(path, text, kMaxFileBytes);
    if (result == FileUtils::ReadResult::Missing) return;
    if (result == FileUtils::ReadResult::Read && FileUtils::parseValueMap(text, _values)) return;
    // The defaults are used; the file is kept aside rather than overwritten by the next change, or, when it cannot
    // be moved, left alone for good.
    Log::printf(LogPriority::Warn, "UserDefaults", "the settings in %s cannot be read", path.c_str());
    _values.clear();
    if (files->keepAside(path, kBadSuffix).empty()) _fileWritable = false;
}

void UserDefaults::reloadFromWritablePath() {
    _values.clear();
    _loaded = false;
    _dirty = false;
    _fileWritable = true;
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
    if (!_fileWritable) {
        std::string ignored;
        // Whether anything is still there; nothing of it is read.
        if (FileUtils::getInstance()->readFile(getFilePath(), ignored, 0) != FileUtils::ReadResult::Missing)
            return false;
        _fileWritable = true; // whatever was in the way has gone
    }
    if (FileUtils::getInstance()->writeValueMapToFile(_values, getFilePath())) _dirty = false;
    return !_dirty;
}

} // namespace engine
