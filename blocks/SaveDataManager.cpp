#include "blocks/SaveDataManager.h"

#include "blocks/SafeJson.h"
#include "blocks/StoreConstants.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefaults.h"
#include "ui/UiConstants.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kLogTag = "SaveDataManager";
constexpr const char* kBadIndexSuffix = ".bad";
constexpr const char* kBackupSuffix = ".bak";

bool isControlCharacter(char c) {
    // Plain char may be signed; a UTF-8 byte such as 0xC3 would then be negative and count as
    // below 0x20.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

bool isFree(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// A copy kept aside by the store: "<name>.bak" or "<name>.bak.<n>". Not a project of its own.
bool isBackupName(std::string_view name) {
    const std::size_t at = name.rfind(kBackupSuffix);
    if (at == std::string_view::npos || at == 0) return false;
    std::string_view rest = name.substr(at + std::string_view(kBackupSuffix).size());
    if (rest.empty()) return true;
    if (rest.size() < 2 || rest[0] != '.') return false;
    for (char c : rest.substr(1))
        if (c < '0' || c > '9') return false;
    return true;
}

// Indexes of older versions have no project type, and their projects are all of the standard edition. A record
// shorter still gets the missing values empty, so every record read from the index has all four.
void completeRecord(ValueVector& record) {
    const Value defaults[SaveDataManager::kRecordSize] = {Value(std::string()), Value(0.0), Value(std::string()),
                                                          Value(kProjectTypeTobo)};
    // Starts at the record's own size, so existing values stay: a record of three gets only
    // defaults[3], and one of four or more is left alone.
    for (std::size_t i = record.size(); i < SaveDataManager::kRecordSize; ++i)
        record.push_back(defaults[i]);
}

// XML cannot carry most control characters, and libplist gives up a whole document (or aborts on a NUL) for one of
// them in a single title. Without them the rest of the index reads; the original is kept aside all the same.
std::string withoutXmlControlCharacters(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        out += c;
    }
    return out;
}

// The record of a program text that no record lists: its title from the text, its time from the file. Every kind
// of block loads in the standard edition, as every record did before records had a type, so that is the edition
// given: a licensed project listed this way opens with the standard look but loses nothing, whereas the licensed
// edition would drop a head-light block.
bool recordForProgramText(const std::string& text, double fileTime, Value& record) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) return false;
    std::string title;
    const rapidjson::Value* stored = SafeJson::findMember(document, "title");
    if (stored && stored->IsString())
        title = Utf8::repaired(std::string(stored->GetString(), stored->GetStringLength()));
    record = Value(ValueVector{Value(title), Value(fileTime), Value(std::string()), Value(kProjectTypeTobo)});
    return true;
}

} // namespace

SaveDataManager* SaveDataManager::sharedInstance() {
    // The language runs this initialisation once, even when several threads make the first call
    // together.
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
    _lastWriteError = 0;
    if (!files->isDirectoryExist(_projectsDir)) files->createDirectory(_projectsDir);
    const long nameMax = ::pathconf(_projectsDir.c_str(), _PC_NAME_MAX);
    _nameMax = nameMax > 0 ? static_cast<std::size_t>(nameMax) : NAME_MAX;

    const IndexState index = _loadIndex();
    const std::size_t listed = _listUnlistedPrograms();
    // A read index is always written back; a new one only when it lists something, so a first launch writes
    // nothing until the first change.
    if (index == IndexState::READ || listed > 0) _writeIndex();
    _removeWriteLeftovers();
}

void SaveDataManager::setClock(std::function<long long()> clock) {
    _clock = std::move(clock);
}

SaveDataManager::IndexState SaveDataManager::_loadIndex() {
    FileUtils* files = FileUtils::getInstance();
    std::string text;
    const FileUtils::ReadResult result = files->readFile(_filesDictPath, text, kMaxIndexBytes);
    if (result == FileUtils::ReadResult::Missing) return IndexState::MISSING;
    ValueMap read;
    bool refusedAny = false;
    bool parsed = result == FileUtils::ReadResult::Read && FileUtils::parseValueMap(text, read);
    if (result == FileUtils::ReadResult::Read && !parsed) {
        const std::string mended = withoutXmlControlCharacters(text);
        parsed = refusedAny = mended.size() != text.size() && FileUtils::parseValueMap(mended, read);
    }
    if (!parsed) {
        Log::printf(LogPriority::Error, kLogTag, "the project index %s cannot be read", _filesDictPath.c_str());
        _keepIndexAside();
        return IndexState::REFUSED;
    }
    for (auto& [filename, value] : read) {
        if (!_isStorableName(filename) || value.getType() != Value::Type::VECTOR) {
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
    // The rewrite that follows would drop what was refused for good.
    if (refusedAny) _keepIndexAside();
    return IndexState::READ;
}

std::size_t SaveDataManager::_listUnlistedPrograms() {
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(_projectsDir.c_str())) {
        while (dirent* entry = ::readdir(dir))
            names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    std::size_t listed = 0;
    for (const std::string& name : names) {
        if (!_isStorableName(name) || _storingProjectsDict.count(name) || isBackupName(name)) continue;
        // The temporaries of dead writes are removed next: even a whole one is an older project's next version,
        // never a project of its own.
        if (!FileUtils::writeTemporaryTarget(name).empty()) continue;
        struct stat st;
        if (::lstat(_projectPath(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        std::string text;
        if (files->readFile(_projectPath(name), text, kMaxProgramTextBytes, FileUtils::Links::Refuse) !=
            FileUtils::ReadResult::Read)
            continue;
        Value record;
        if (!recordForProgramText(text, static_cast<double>(st.st_mtime), record)) continue;
        Log::printf(LogPriority::Warn, kLogTag, "listing the project %s, which no record listed", name.c_str());
        _storingProjectsDict.emplace(name, std::move(record));
        ++listed;
    }
    return listed;
}

// Only our writer's temporaries of the files kept here: the index, the settings and the video cache beside it, and
// the project files (and their copies) in the projects folder, but never a name the index lists as a project.
void SaveDataManager::_removeWriteLeftovers() const {
    FileUtils* files = FileUtils::getInstance();
    char* resolved = ::realpath(files->getWritablePath().c_str(), nullptr);
    if (!resolved) return;
    const std::string dataFolder = resolved;
    std::free(resolved);
    files->removeWriteLeftovers(dataFolder, [](const std::string& target, const std::string&) {
        return target == kFilesDictFileName || target == UserDefaults::kFileName || target == kVideoListCacheFileName;
    });
    files->removeWriteLeftovers(dataFolder + "/" + kProjectsFolderName,
                                [this](const std::string& target, const std::string& name) {
                                    return isPlainFileName(target) && !_storingProjectsDict.count(name);
                                });
}

bool SaveDataManager::_keepIndexAside() {
    // An empty result means the file could not be moved. The map then still works in memory, but
    // its changes stay there until reloadFromWritablePath sets the flag again.
    if (FileUtils::getInstance()->keepAside(_filesDictPath, kBadIndexSuffix).empty()) {
        Log::printf(LogPriority::Error, kLogTag, "%s is left as it is and not overwritten", _filesDictPath.c_str());
        _indexWritable = false;
        return false;
    }
    return true;
}

bool SaveDataManager::_writeIndex() {
    if (!_indexWritable) {
        _lastWriteError = EACCES;
        return false;
    }
    int error = 0;
    if (FileUtils::getInstance()->writeValueMapToFile(_storingProjectsDict, _filesDictPath, &error)) return true;
    _lastWriteError = error;
    Log::printf(LogPriority::Warn, kLogTag, "cannot write the project index %s", _filesDictPath.c_str());
    return false;
}

bool SaveDataManager::_isStorableName(const std::string& name) const {
    return isPlainFileName(name) && name.size() + kDerivedNameRoom <= _nameMax;
}

int SaveDataManager::_refusalOf(const std::string& name) const {
    return name.size() + kDerivedNameRoom > std::min<std::size_t>(_nameMax, NAME_MAX) ? ENAMETOOLONG : EINVAL;
}

double SaveDataManager::_currentTime() const {
    if (_clock) return static_cast<double>(_clock());
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // A double holds whole numbers exactly up to 2^53, so no second is lost by storing the time as
    // a real.
    return static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count());
}

bool SaveDataManager::createProject(const std::string& title, const std::string& filename, const std::string& iconPath,
                                    int projectType) {
    if (!_isStorableName(filename)) {
        Log::printf(LogPriority::Warn, kLogTag, "refusing to create the project \"%s\"", filename.c_str());
        _lastWriteError = _refusalOf(filename);
        return false;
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
        return _writeIndex();
    }
    _storingProjectsDict.emplace(filename,
                                 Value(ValueVector{Value(title), Value(now), Value(icon), Value(projectType)}));
    if (_writeIndex()) return true;
    // Listed only in memory, the project would show until the next start and then be gone.
    _storingProjectsDict.erase(filename);
    return false;
}

bool SaveDataManager::saveProjectWithFilename(const std::string& filename, const std::string& content) {
    if (!_isStorableName(filename)) {
        Log::printf(LogPriority::Warn, kLogTag, "refusing to save the project \"%s\"", filename.c_str());
        _lastWriteError = _refusalOf(filename);
        return false;
    }
    if (content.size() > kMaxProgramTextBytes) {
        Log::printf(LogPriority::Warn, kLogTag, "not saving the project %s: %zu bytes is more than it may hold",
                    filename.c_str(), content.size());
        _lastWriteError = EFBIG;
        return false;
    }
    int error = 0;
    if (!FileUtils::getInstance()->writeStringToFile(content, _projectPath(filename), &error)) {
        _lastWriteError = error;
        Log::printf(LogPriority::Warn, kLogTag, "cannot write the project %s", filename.c_str());
        return false;
    }
    auto found = _storingProjectsDict.find(filename);
    if (found != _storingProjectsDict.end()) found->second.asValueVector()[kRecordTime] = Value(_currentTime());
    // The text is stored; a record time that could not be written waits in memory for the next write.
    _writeIndex();
    return true;
}

std::string SaveDataManager::loadProjectFromFilename(const std::string& filename) const {
    if (!_isStorableName(filename)) return "";
    FileUtils* files = FileUtils::getInstance();
    std::string text;
    // The opening save that follows would replace a file that is there but could not be read.
    if (files->readFile(_projectPath(filename), text, kMaxProgramTextBytes, FileUtils::Links::Refuse) ==
        FileUtils::ReadResult::Unreadable) {
        Log::printf(LogPriority::Error, kLogTag, "the project %s cannot be read", filename.c_str());
        files->keepAside(_projectPath(filename), kBackupSuffix);
    }
    return text;
}

bool SaveDataManager::removeProjectWithFilename(const std::string& filename) {
    if (!_isStorableName(filename)) {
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
    return !_isStorableName(filename) || _storingProjectsDict.count(filename) != 0 || !isFree(_projectPath(filename));
}

std::string SaveDataManager::claimNewFilename(long long seconds) {
    FileUtils* files = FileUtils::getInstance();
    for (long long candidate = seconds;; ++candidate) {
        std::string name = std::to_string(candidate);
        if (isFilenameTaken(name)) continue;
        int error = 0;
        if (files->createNewFile(_projectPath(name), &error)) return name;
        // Another writer took it between the look and the claim: the next one, then.
        if (error == EEXIST) continue;
        _lastWriteError = error;
        return std::string();
    }
}

void SaveDataManager::releaseClaimedFilename(const std::string& filename) {
    if (!_isStorableName(filename) || _storingProjectsDict.count(filename)) return;
    struct stat st;
    if (::lstat(_projectPath(filename).c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        FileUtils::getInstance()->removeFile(_projectPath(filename));
}

bool SaveDataManager::backUpProjectWithFilename(const std::string& filename) {
    if (!_isStorableName(filename)) return false;
    std::string text;
    if (FileUtils::getInstance()->readFile(_projectPath(filename), text, kMaxProgramTextBytes,
                                           FileUtils::Links::Refuse) != FileUtils::ReadResult::Read)
        return false;
    return backUpProjectText(filename, text);
}

bool SaveDataManager::backUpProjectText(const std::string& filename, const std::string& text) {
    if (!_isStorableName(filename) || text.empty()) return false;
    FileUtils* files = FileUtils::getInstance();
    std::string aside = files->firstFreePath(_projectPath(filename) + kBackupSuffix);
    int error = ENAMETOOLONG;
    if (aside.empty() || !files->writeStringToFile(text, aside, &error)) {
        _lastWriteError = error;
        Log::printf(LogPriority::Error, kLogTag, "cannot keep a copy of the project %s", filename.c_str());
        return false;
    }
    return true;
}

std::string SaveDataManager::getProjectTitle(const std::string& filename) const {
    auto found = _storingProjectsDict.find(filename);
    if (found == _storingProjectsDict.end() || found->second.getType() != Value::Type::VECTOR) return std::string();
    const ValueVector& record = found->second.asValueVector();
    return record.size() > kRecordTitle ? record[kRecordTitle].asString() : std::string();
}

bool SaveDataManager::isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() + kDerivedNameRoom > NAME_MAX) return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || isControlCharacter(c)) return false;
    }
    return true;
}

bool SaveDataManager::isRelativeResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    for (char c : path) {
        // Refusing the colon shuts out drives such as "C:" and schemes such as "file:".
        if (c == '\\' || c == ':' || isControlCharacter(c)) return false;
    }
    std::string_view rest(path);
    // Takes one part per round: "icons/car.png" gives "icons", then "car.png", and ends with true
    // as no slash is left. "a//b" and "a/" each produce an empty part and are refused.
    for (;;) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

bool SaveDataManager::isKnownProjectType(int projectType) {
    return projectType == kProjectTypeTobo || projectType == kProjectTypeBimlet;
}
