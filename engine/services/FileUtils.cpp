#include "engine/services/FileUtils.h"

#include "engine/base/Log.h"

#include <plist/plist.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kLogTag = "FileUtils";

// libplist formats and parses reals with the C library, which follows the process locale (a decimal comma would
// turn "1.5" into 1). Switching only this thread to the C locale for the call keeps other threads untouched.
class ScopedCNumericLocale {
public:
    ScopedCNumericLocale() : _c(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {
        if (_c) _previous = uselocale(_c);
    }
    ~ScopedCNumericLocale() {
        if (_c) {
            uselocale(_previous);
            freelocale(_c);
        }
    }
    ScopedCNumericLocale(const ScopedCNumericLocale&) = delete;
    ScopedCNumericLocale& operator=(const ScopedCNumericLocale&) = delete;

private:
    locale_t _c;
    locale_t _previous = static_cast<locale_t>(0);
};

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

bool statPath(const std::string& path, struct stat& st) {
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return statPath(path, st) && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A deeply nested document would exhaust the stack inside libplist's recursive parser, so nesting is counted before
// the text is handed over. Comments could inflate the count, which only makes the check stricter.
bool xmlNestingWithin(const std::string& text, int limit) {
    int depth = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '<') continue;
        bool closing = text[i + 1] == '/';
        std::size_t nameStart = i + (closing ? 2 : 1);
        bool container = text.compare(nameStart, 4, "dict") == 0 || text.compare(nameStart, 5, "array") == 0;
        if (!container) continue;
        std::size_t end = text.find('>', nameStart);
        if (end == std::string::npos) return true;
        if (closing) {
            --depth;
        } else if (text[end - 1] != '/' && ++depth > limit) {
            return false;
        }
    }
    return true;
}

bool isBinaryPlist(const std::string& data) {
    return data.compare(0, 6, "bplist") == 0;
}

bool plistToValue(plist_t node, Value& out, int depth);

bool plistToMap(plist_t dict, ValueMap& out, int depth) {
    if (depth > FileUtils::kMaxPlistDepth) return false;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(dict, &it);
    if (!it) return true;
    bool ok = true;
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(dict, it, &key, &item);
        if (!item) {
            std::free(key);
            break;
        }
        Value value;
        if (!plistToValue(item, value, depth + 1)) ok = false;
        if (ok && key) out[key] = std::move(value);
        std::free(key);
        if (!ok) break;
    }
    std::free(it);
    return ok;
}

bool plistToValue(plist_t node, Value& out, int depth) {
    if (depth > FileUtils::kMaxPlistDepth) return false;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        out = Value(b != 0);
        return true;
    }
    case PLIST_UINT: {
        // Negative integers are kept in the unsigned field as their two's-complement bits.
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        out = Value(static_cast<long long>(u));
        return true;
    }
    case PLIST_UID: {
        uint64_t u = 0;
        plist_get_uid_val(node, &u);
        out = Value(static_cast<long long>(u));
        return true;
    }
    case PLIST_REAL: {
        double d = 0.0;
        plist_get_real_val(node, &d);
        out = Value(d);
        return true;
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        out = Value(static_cast<double>(sec) + usec / 1e6);
        return true;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        char* s = nullptr;
        if (plist_get_node_type(node) == PLIST_STRING)
            plist_get_string_val(node, &s);
        else
            plist_get_key_val(node, &s);
        out = Value(std::string(s ? s : ""));
        std::free(s);
        return true;
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        out = Value(std::string(bytes ? bytes : "", bytes ? length : 0));
        std::free(bytes);
        return true;
    }
    case PLIST_ARRAY: {
        ValueVector items;
        uint32_t count = plist_array_get_size(node);
        items.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            Value item;
            if (!plistToValue(plist_array_get_item(node, i), item, depth + 1)) return false;
            items.push_back(std::move(item));
        }
        out = Value(std::move(items));
        return true;
    }
    case PLIST_DICT: {
        ValueMap map;
        if (!plistToMap(node, map, depth)) return false;
        out = Value(std::move(map));
        return true;
    }
    default:
        out = Value();
        return true;
    }
}

// XML 1.0 cannot carry most control characters, not even as character references, and a document holding one is
// unreadable; they are dropped from user-typed text so the rest of the file survives.
std::string xmlSafe(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        out += c;
    }
    return out;
}

plist_t valueToPlist(const Value& value, int depth);

plist_t mapToPlist(const ValueMap& map, int depth) {
    plist_t dict = plist_new_dict();
    for (const auto& [key, value] : map) {
        plist_t item = valueToPlist(value, depth + 1);
        if (item) plist_dict_set_item(dict, xmlSafe(key).c_str(), item);
    }
    return dict;
}

// Null values have no plist form and are left out; containers nested beyond the read limit are cut off there, since
// the reader would refuse the whole file.
plist_t valueToPlist(const Value& value, int depth) {
    if (depth > FileUtils::kMaxPlistDepth) return nullptr;
    switch (value.getType()) {
    case Value::Type::INTEGER:
        return plist_new_uint(static_cast<uint64_t>(value.asInt64()));
    case Value::Type::DOUBLE:
        return plist_new_real(value.asDouble());
    case Value::Type::BOOLEAN:
        return plist_new_bool(value.asBool() ? 1 : 0);
    case Value::Type::STRING:
        return plist_new_string(xmlSafe(value.asString()).c_str());
    case Value::Type::VECTOR: {
        plist_t array = plist_new_array();
        for (const Value& item : value.asValueVector()) {
            plist_t node = valueToPlist(item, depth + 1);
            if (node) plist_array_append_item(array, node);
        }
        return array;
    }
    case Value::Type::MAP:
        return mapToPlist(value.asValueMap(), depth);
    default:
        return nullptr;
    }
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : _writablePath(getDefaultWritablePath()) {}

std::string FileUtils::getDefaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative XDG paths are invalid by that convention and are ignored.
    if (xdg && xdg[0] == '/') return withTrailingSlash(xdg) + "plinkit/";
    const char* home = std::getenv("HOME");
    std::string homeDir = home && home[0] == '/' ? home : "";
    if (homeDir.empty()) {
        struct passwd pw;
        struct passwd* found = nullptr;
        char buffer[4096];
        if (getpwuid_r(getuid(), &pw, buffer, sizeof(buffer), &found) == 0 && found && found->pw_dir)
            homeDir = found->pw_dir;
    }
    if (homeDir.empty()) return "./plinkit/";
    return withTrailingSlash(homeDir) + ".local/share/plinkit/";
}

void FileUtils::setResourceRoot(const std::string& dir) {
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = withTrailingSlash(dir);
    _fullPathCache.clear();
}

const std::string& FileUtils::getResourceRoot() const {
    return _resourceRoot;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& folders) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchResolutionsOrder.clear();
    for (const auto& folder : folders)
        _searchResolutionsOrder.push_back(withTrailingSlash(folder));
    _fullPathCache.clear();
}

const std::vector<std::string>& FileUtils::getSearchResolutionsOrder() const {
    return _searchResolutionsOrder;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(_mutex);
    _fullPathCache.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (_isAbsolute(filename)) return filename;
    std::lock_guard<std::mutex> lock(_mutex);
    auto cached = _fullPathCache.find(filename);
    if (cached != _fullPathCache.end()) return cached->second;
    struct stat st;
    // Only hits are cached: a file that appears later must still be found.
    for (const auto& folder : _searchResolutionsOrder) {
        std::string candidate = _resourceRoot + folder + filename;
        if (statPath(candidate, st)) return _fullPathCache[filename] = candidate;
    }
    std::string candidate = _resourceRoot + filename;
    if (statPath(candidate, st)) return _fullPathCache[filename] = candidate;
    return "";
}

std::string FileUtils::_resolve(const std::string& path) const {
    return _isAbsolute(path) ? path : fullPathForFilename(path);
}

bool FileUtils::isFileExist(const std::string& path) const {
    return isRegularFile(_resolve(path));
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    return isDirectory(_resolve(path));
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    if (isDirectory(path)) return true;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || partial == "/") continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            Log::printf(LogPriority::Warn, kLogTag, "cannot create folder %s: %s", partial.c_str(),
                        std::strerror(errno));
            return false;
        }
    }
    return isDirectory(path);
}

bool FileUtils::removeFile(const std::string& path) const {
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
    struct stat st;
    if (oldPath.empty() || newPath.empty() || ::lstat(oldPath.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    if (::lstat(newPath.c_str(), &st) == 0 || errno != ENOENT) return false;
    if (::rename(oldPath.c_str(), newPath.c_str()) != 0) {
        Log::printf(LogPriority::Warn, kLogTag, "cannot rename %s: %s", oldPath.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::string full = _resolve(path);
    // Only regular files: a FIFO or device would block or never end.
    if (!isRegularFile(full)) return "";
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            data.clear();
            break;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/') return false;
    std::string folder = parentOf(fullPath);
    std::string name = fullPath.substr(fullPath.find_last_of('/') + 1);
    std::string tempPath = folder + "/." + name + ".XXXXXX";
    int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        Log::printf(LogPriority::Warn, kLogTag, "cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(tempPath.c_str(), fullPath.c_str()) != 0) ok = false;
    if (!ok) {
        Log::printf(LogPriority::Warn, kLogTag, "cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(tempPath.c_str());
        return false;
    }
    // The rename itself is durable only once the folder's entry is on disk.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool FileUtils::readValueMapFromFile(const std::string& path, ValueMap& out) const {
    out.clear();
    std::string data = getStringFromFile(path);
    if (data.empty()) return false;
    if (!isBinaryPlist(data) && !xmlNestingWithin(data, kMaxPlistDepth)) {
        Log::printf(LogPriority::Warn, kLogTag, "%s is nested too deeply", path.c_str());
        return false;
    }
    if (data.size() > UINT32_MAX) return false;
    plist_t root = nullptr;
    {
        ScopedCNumericLocale cLocale;
        plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root);
    }
    PlistPtr owner(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT) {
        Log::printf(LogPriority::Warn, kLogTag, "%s is not a property-list dictionary", path.c_str());
        return false;
    }
    ValueMap map;
    if (!plistToMap(root, map, 0)) {
        Log::printf(LogPriority::Warn, kLogTag, "%s is nested too deeply", path.c_str());
        return false;
    }
    out = std::move(map);
    return true;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& path) const {
    ValueMap map;
    readValueMapFromFile(path, map);
    return map;
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    PlistPtr root(mapToPlist(map, 0));
    char* xml = nullptr;
    uint32_t length = 0;
    {
        ScopedCNumericLocale cLocale;
        plist_to_xml(root.get(), &xml, &length);
    }
    if (!xml) return false;
    std::string text(xml, length);
    plist_to_xml_free(xml);
    return writeStringToFile(text, fullPath);
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_writablePathCreated) _writablePathCreated = createDirectory(_writablePath);
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = withTrailingSlash(dir);
    _writablePathCreated = false;
}

} // namespace engine
