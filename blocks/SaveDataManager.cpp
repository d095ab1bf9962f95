#include "blocks/SaveDataManager.h"

#include "blocks/StoreConstants.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/services/FileUtils.h"
#include "ui/UiConstants.h"

#include <chrono>
#include <string_view>
#include <utility>

using namespace engine;

namespace {

constexpr const char* kLogTag = "SaveDataManager";
constexpr const char* kBadIndexSuffix = ".bad";
constexpr const char* kBackupSuffix = ".bak";

bool isControlCharacter(char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

bool isFree(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    return !files->isFileExist(path) && !files->isDirectoryExist(path);
}

// Indexes of older versions have no project type, and their projects are all of the standard edition. A record
// shorter still gets the missing values empty, so every record read from the index has all four.
void completeRecord(ValueVector& record) {
    const Value defaults[SaveDataManager::kRecordSize] = {Value(std::string()), Value(0.0), Value(std::string()),
                                                          Value(kProjectTypeTobo)};
    for (std::size_t i = record.size(); i < SaveDataManager::kRecordSize; ++i)
        record.push_back(defaults[i]);
}

} // namespace

SaveDataManager* SaveDataManager::sharedInstance() {
    static SaveDataManager* const instance = new SaveDataManager();
    return instance;
}

SaveDataManager::SaveDataManager() {
    reloadFromWritablePath();
}

SaveDataManager::~SaveDataManager() = default;

void SaveDataManager::reloadFromWritablePath() {
    FileUtils* files = FileUtils::getInstance();
    const std::string writablePath = files->getWritablePath();
    _projectsDir = writablePath + kProjectsFolderName + "/";
    _filesDictPath = writablePath + kFilesDictFileName;
    _storingProjectsDict.clear();
    _indexWritable = true;
    if (!files->isDirectoryExist(_projectsDir)) files->createDirectory(_projectsDir);
    _loadIndex();
}

void SaveDataManager::setClock(std::function<long long()> clock) {
    _clock = std::move(clock);
}

void SaveDataManager::_loadIndex() {
    std::string text;
    const FileUtils::ReadResult result = FileUtils::getInstance()->readFile(_filesDictPath, text);
    if (result == FileUtils::ReadResult::Missing) return;
    ValueMap read;
    if (result != FileUtils::ReadResult::Read || !FileUtils::parseValueMap(text, read)) {
        Log::printf(LogPriority::Error, kLogTag, "the project index %s cannot be read", _filesDictPath.c_str());
        _keepIndexAside();
        return;
    }
    bool refusedAny = false;
    for (auto& [filename, value] : read) {
        if (!isPlainFileName(filename) || value.getType() != Value::Type::VECTOR) {
            Log::printf(LogPriority::Warn, kLogTag, "skipping the index entry \"%s\"", filename.c_str());
            refusedAny = true;
            continue;
        }
        ValueVector record = std::move(value.asValueVector());
        completeRecord(record);
        // Broken UTF-8 in a title becomes U+FFFD, so what is shown and written back is valid text.
        if (record[kRecordTitle].getType() == Value::Type::STRING)
            record[kRecordTitle] = Value(Utf8::repaired(record[kRecordTitle].asString()));
        _storingProjectsDict.emplace(filename, Value(std::move(record)));
    }
    // The rewrite below would drop the refused entries for good.
    if (refusedAny && !_keepIndexAside()) return;
    _writeIndex();
}

bool SaveDataManager::_keepIndexAside() {
    if (FileUtils::getInstance()->keepAside(_filesDictPath, kBadIndexSuffix).empty()) {
        Log::printf(LogPriority::Error, kLogTag, "%s is left as it is and not overwritten", _filesDictPath.c_str());
        _indexWritable = false;
        return false;
    }
    return true;
}

void SaveDataManager::_writeIndex() {
    if (!_indexWritable) return;
    if (!FileUtils::getInstance()->writeValueMapToFile(_storingProjectsDict, _filesDictPath))
        Log::printf(LogPriority::Warn, kLogTag, "cannot write the project index %s", _filesDictPath.c_str());
}

double SaveDataManager::_currentTime() const {
    if (_clock) return static_cast<double>(_clock());
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count());
}

void SaveDataManager::createProject(const std::string& title, const std::string& filename, const std::string& iconPath,
                                    int projectType) {
    if (!isPlainFileName(filename)) {
        Log::printf(LogPriority::Warn, kLogTag, "refusing to create the project \"%s\"", filename.c_str());
        return;
    }
    std::string icon = iconPath;
    if (!icon.empty() && !isRelativeResourcePath(icon)) {
        Log::printf(LogPriority::Warn, kLogTag, "ignoring the icon path \"%s\"", icon.c_str());
        icon.clear();
    }
    const double now = _currentTime();
    auto found = _storingProjectsDict.find(filename);
    if (found != _storingProjectsDict.end()) {
        ValueVector record = found->second.asValueVector();
        if (!title.empty()) record[kRecordTitle] = Value(title);
        record[kRecordTime] = Value(now);
        if (!icon.empty()) record[kRecordIconPath] = Value(icon);
        found->second = Value(std::move(record));
    } else {
        _storingProjectsDict.emplace(filename,
                                     Value(ValueVector{Value(title), Value(now), Value(icon), Value(projectType)}));
    }
    _writeIndex();
}

void SaveDataManager::saveProjectWithFilename(const std::string& filename, const std::string& content) {
    if (!isPlainFileName(filename)) {
        Log::printf(LogPriority::Warn, kLogTag, "refusing to save the project \"%s\"", filename.c_str());
        return;
    }
    if (!FileUtils::getInstance()->writeStringToFile(content, _projectPath(filename)))
        Log::printf(LogPriority::Warn, kLogTag, "cannot write the project %s", filename.c_str());
    auto found = _storingProjectsDict.find(filename);
    if (found != _storingProjectsDict.end()) found->second.asValueVector()[kRecordTime] = Value(_currentTime());
    _writeIndex();
}

std::string SaveDataManager::loadProjectFromFilename(const std::string& filename) const {
    if (!isPlainFileName(filename)) return "";
    FileUtils* files = FileUtils::getInstance();
    std::string text;
    // The opening save that follows would replace a file that is there but could not be read.
    if (files->readFile(_projectPath(filename), text) == FileUtils::ReadResult::Unreadable) {
        Log::printf(LogPriority::Error, kLogTag, "the project %s cannot be read", filename.c_str());
        files->keepAside(_projectPath(filename), kBackupSuffix);
    }
    return text;
}

bool SaveDataManager::removeProjectWithFilename(const std::string& filename) {
    if (!isPlainFileName(filename)) {
        Log::printf(LogPriority::Warn, kLogTag, "refusing to remove the project \"%s\"", filename.c_str());
        return false;
    }
    _storingProjectsDict.erase(filename);
    _writeIndex();
    return FileUtils::getInstance()->removeFile(_projectPath(filename));
}

ValueMap SaveDataManager::getStoringProjectsDict() const {
    return _storingProjectsDict;
}

bool SaveDataManager::isFilenameTaken(const std::string& filename) const {
    return !isPlainFileName(filename) || _storingProjectsDict.count(filename) != 0 || !isFree(_projectPath(filename));
}

bool SaveDataManager::backUpProjectWithFilename(const std::string& filename) {
    if (!isPlainFileName(filename)) return false;
    FileUtils* files = FileUtils::getInstance();
    std::string text = files->getStringFromFile(_projectPath(filename));
    if (text.empty()) return false;
    std::string aside = files->firstFreePath(_projectPath(filename) + kBackupSuffix);
    if (aside.empty() || !files->writeStringToFile(text, aside)) {
        Log::printf(LogPriority::Error, kLogTag, "cannot keep a copy of the project %s", filename.c_str());
        return false;
    }
    return true;
}

bool SaveDataManager::isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || isControlCharacter(c)) return false;
    }
    return true;
}

bool SaveDataManager::isRelativeResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    for (char c : path) {
        if (c == '\\' || c == ':' || isControlCharacter(c)) return false;
    }
    std::string_view rest(path);
    for (;;) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}
