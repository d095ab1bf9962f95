/*
 * Finds, reads and writes the app's files, and turns property lists into value maps and back.
 * Relative names are looked up under the resource root, first in each resolution folder and then
 * in the root itself, while absolute paths are taken as they are. Reads are capped and accept
 * regular files only. Writes go to a locked temporary beside the target that is then renamed over
 * it, and removeWriteLeftovers() uses that same lock to tell an abandoned temporary from one in
 * use. The search settings, path cache and writable folder share one mutex, which is not
 * recursive.
 */
#include "engine/services/FileUtils.h"

#include "engine/base/Log.h"

#include <plist/plist.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <pwd.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kLogTag = "FileUtils";

// libplist formats and parses reals with the C library, which follows the process locale (a decimal comma would
// turn "1.5" into 1). Switching only this thread to the C locale for the call keeps other threads untouched.
class ScopedCNumericLocale {
public:
    // newlocale() can fail; _c is then null, and both constructor and destructor leave the
    // thread's locale alone.
    ScopedCNumericLocale() : _c(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {
        if (_c) _previous = uselocale(_c);
    }
    ~ScopedCNumericLocale() {
        if (_c) {
            // The old locale goes back first, because a locale still in use by a thread must not
            // be freed.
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

// Frees a whole tree from its root. Nodes borrowed from a tree, such as dictionary items, must not
// be put in a PlistPtr.
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Follows symlinks, so the checks built on it judge a link by its target, and a dangling link
// counts as absent.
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

// An empty folder stays empty rather than becoming "/", so an unset resource root gives relative
// candidates and not paths from the file system's root.
std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// "/x/a.txt" gives "/x", "/a.txt" gives "/" and a bare "a.txt" gives ".", so the result can be
// opened as a folder in each case.
std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A relative folder is made absolute once, here, so that nothing later resolves it against the resource tree or a
// working directory that has changed since.
std::string absoluteFolder(std::string dir) {
    // Leading "./" pairs are stripped, so "././data" becomes "data", and "." ends up as the
    // working directory itself.
    while (dir.compare(0, 2, "./") == 0)
        dir.erase(0, 2);
    if (dir.empty() || dir == ".") dir.clear();
    if (!dir.empty() && dir[0] == '/') return withTrailingSlash(dir);
    char buffer[4096];
    // Without a working directory the folder stays relative; fullPathForFilename() has a check for
    // that case.
    if (!::getcwd(buffer, sizeof(buffer))) return withTrailingSlash(dir.empty() ? "." : dir);
    return withTrailingSlash(withTrailingSlash(buffer) + dir);
}

// 62 characters, the number createTemporary() takes its remainder by. isWriteTemporaryName()
// accepts just these, so maker and recogniser must change together.
constexpr const char* kTempAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTempSuffixLength = 6;

// ".<name>.XXXXXX", the temporaries of writeStringToFile.
bool isWriteTemporaryName(const std::string& name) {
    const std::size_t n = name.size();
    // The shortest match has 9 characters: a dot, one character of name, a dot and six of suffix.
    // In ".a.plist.Ab3dE9", 15 long, the second dot tested is at index 15 - 6 - 1 = 8, so dots
    // inside the name do no harm.
    if (n < 2 + 1 + kTempSuffixLength || name[0] != '.' || name[n - kTempSuffixLength - 1] != '.') return false;
    // strchr() also finds the terminator of the alphabet, so a zero character needs its own test.
    for (std::size_t i = n - kTempSuffixLength; i < n; ++i)
        if (!std::strchr(kTempAlphabet, name[i]) || name[i] == '\0') return false;
    return true;
}

// Creates a new temporary beside `fullPath`; the kernel applies the umask to 0666, as for any file a program
// creates.
int createTemporary(const std::string& folder, const std::string& name, std::string& tempPath) {
    // One generator per thread, so no lock is needed. The process id and clock are mixed in so
    // that two processes are unlikely to try the same names; uniqueness itself comes from O_EXCL
    // below.
    thread_local std::mt19937_64 random(
        std::random_device{}() ^ static_cast<uint64_t>(::getpid()) ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (std::size_t i = 0; i < kTempSuffixLength; ++i)
            suffix += kTempAlphabet[random() % 62];
        tempPath = folder + "/." + name + "." + suffix;
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        // Only a name already taken is worth another try. Other failures, such as a read-only
        // folder, go back at once with errno set for the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// write() may take fewer bytes than it was given, so the loop goes on from where it stopped. A
// signal that interrupts it is no failure. On false, errno still holds the reason, which
// writeStringToFile() reads.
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

bool plistToValue(plist_t node, Value& out, int depth);

// Copies a dictionary into `out`, recursing through plistToValue(). One value nested too deeply
// fails the whole conversion, and `out` may then be partly filled, so callers discard it.
bool plistToMap(plist_t dict, ValueMap& out, int depth) {
    if (depth > FileUtils::kMaxPlistDepth) return false;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(dict, &it);
    if (!it) return true;
    bool ok = true;
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        // The key is a copy that must be freed on each path, while the item still belongs to the
        // dictionary. A null item marks the end.
        plist_dict_next_item(dict, it, &key, &item);
        if (!item) {
            std::free(key);
            break;
        }
        Value value;
        if (!plistToValue(item, value, depth + 1)) ok = false;
        if (ok && key) out[key] = std::move(value);
        std::free(key);
        // Leaves only after the key has been freed; the iterator is freed below the loop.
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
        // The cast brings the sign back: the bits of 18446744073709551615 read as -1.
        // valueToPlist() makes the opposite cast.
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
        // Both parts go into one number, so 10 seconds and 500000 microseconds give 10.5. Written
        // out again, the value is a real and no longer a date.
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
        // Built with an explicit length, because raw data may hold zero bytes that would end a C
        // string early.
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
            // The items belong to the array and are not freed here. One that cannot be converted
            // fails the array, and with it the document.
            if (!plistToValue(plist_array_get_item(node, i), item, depth + 1)) return false;
            items.push_back(std::move(item));
        }
        out = Value(std::move(items));
        return true;
    }
    case PLIST_DICT: {
        ValueMap map;
        // The same depth is passed on, since this node and its dictionary are one level;
        // plistToMap() adds one for the children.
        if (!plistToMap(node, map, depth)) return false;
        out = Value(std::move(map));
        return true;
    }
    default:
        // A node type with no counterpart becomes a null value and the rest of the document is
        // still read.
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
        // Compared as unsigned: where char is signed, the bytes of UTF-8 text from 0x80 up would
        // be negative and be dropped as control characters.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        out += c;
    }
    return out;
}

plist_t valueToPlist(const Value& value, int depth);

// A key that had to lose characters may now spell another key of the same map: the key that was written as it is
// keeps its value, so a stray key can never overwrite a real setting.
plist_t mapToPlist(const ValueMap& map, int depth) {
    plist_t dict = plist_new_dict();
    // Unchanged keys are written in the first pass, shortened ones in the second. With "a" and
    // "a\x01" in the map, "a" goes in first, and the other, now also "a", finds the place taken
    // and is skipped. Of two shortened keys that collide, the first in map order wins.
    for (bool cleanKeys : {true, false}) {
        for (const auto& [key, value] : map) {
            const std::string safeKey = xmlSafe(key);
            if ((safeKey == key) != cleanKeys) continue;
            if (!cleanKeys && plist_dict_get_item(dict, safeKey.c_str())) continue;
            plist_t item = valueToPlist(value, depth + 1);
            // The dictionary takes the item over, so it is not freed here.
            if (item) plist_dict_set_item(dict, safeKey.c_str(), item);
        }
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
        // xmlSafe() drops zero bytes as well, so c_str() carries all of the remaining text.
        return plist_new_string(xmlSafe(value.asString()).c_str());
    case Value::Type::VECTOR: {
        plist_t array = plist_new_array();
        for (const Value& item : value.asValueVector()) {
            plist_t node = valueToPlist(item, depth + 1);
            // An item without a plist form leaves no gap: a list of 1, null and 2 is written as 1
            // and 2.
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

// Only works out the path. The folder is made by the first getWritablePath(), so creating the
// instance does not touch the disk.
FileUtils::FileUtils() : _writablePath(absoluteFolder(getDefaultWritablePath())) {}

// Tries XDG_DATA_HOME, then HOME, then the user database, and last the working directory.
// XDG_DATA_HOME=/data gives "/data/plinkit/", while HOME=/home/me alone gives
// "/home/me/.local/share/plinkit/".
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
        // A user without an entry is reported as success with a null `found`, so both are checked.
        // The strings of `pw` lie in `buffer`, so the folder is copied while that is in scope.
        if (getpwuid_r(getuid(), &pw, buffer, sizeof(buffer), &found) == 0 && found && found->pw_dir)
            homeDir = found->pw_dir;
    }
    if (homeDir.empty()) return "./plinkit/";
    return withTrailingSlash(homeDir) + ".local/share/plinkit/";
}

void FileUtils::setResourceRoot(const std::string& dir) {
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = withTrailingSlash(dir);
    // Cached paths were built with the old root and would go on hiding the files under the new
    // one.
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

// An absolute name comes back without a check that it exists; a relative one that is found nowhere
// gives an empty string.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (_isAbsolute(filename)) return filename;
    std::lock_guard<std::mutex> lock(_mutex);
    // A writable folder left relative (no working directory could be had) is still never a resource path.
    if (filename.compare(0, _writablePath.size(), _writablePath) == 0) return filename;
    auto cached = _fullPathCache.find(filename);
    if (cached != _fullPathCache.end()) return cached->second;
    struct stat st;
    // Only hits are cached: a file that appears later must still be found.
    for (const auto& folder : _searchResolutionsOrder) {
        // With root "res/" and the order "hd/", "a.png" is tried as "res/hd/a.png" and then, after
        // the loop, as "res/a.png". The first hit wins. Folders match too, which
        // isDirectoryExist() relies on.
        std::string candidate = _resourceRoot + folder + filename;
        if (statPath(candidate, st)) return _fullPathCache[filename] = candidate;
    }
    std::string candidate = _resourceRoot + filename;
    if (statPath(candidate, st)) return _fullPathCache[filename] = candidate;
    return "";
}

// Takes _mutex through fullPathForFilename(), so it must not be called with the mutex held. A
// relative name that is not found becomes "", which the callers treat as absent.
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
    // Makes each prefix in turn: "/a/b" tries "/a", then "/a/b". The search starts at pos + 1, so
    // the leading slash yields no empty prefix.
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
    // EEXIST is accepted above even when a plain file has the name, so the final word is whether
    // the full path is a folder now.
    return isDirectory(path);
}

bool FileUtils::removeFile(const std::string& path) const {
    struct stat st;
    // lstat() looks at the entry itself, so removing a symlink removes the link and leaves its
    // target. Folders are refused.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
    struct stat st;
    if (oldPath.empty() || newPath.empty() || ::lstat(oldPath.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    // rename() would silently replace an existing target, so one that is there is refused,
    // dangling links included. Any error other than ENOENT leaves its existence unknown and is
    // refused as well.
    if (::lstat(newPath.c_str(), &st) == 0 || errno != ENOENT) return false;
    if (::rename(oldPath.c_str(), newPath.c_str()) != 0) {
        Log::printf(LogPriority::Warn, kLogTag, "cannot rename %s: %s", oldPath.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

// A failed read and an empty file both give ""; callers that must tell them apart use readFile().
std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::string data;
    readFile(path, data);
    return data;
}

// Missing means nothing is there, Unreadable that something is but its content could not be had.
// The distinction lets a caller start afresh in the first case without overwriting data in the
// second. `out` is filled only on Read and is empty otherwise.
FileUtils::ReadResult FileUtils::readFile(const std::string& path, std::string& out, std::size_t maxBytes,
                                          Links links) const {
    out.clear();
    std::string full = _resolve(path);
    struct stat st;
    if (links == Links::Refuse && !full.empty() && ::lstat(full.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        Log::printf(LogPriority::Warn, kLogTag, "%s is a symlink and is not followed", full.c_str());
        return ReadResult::Unreadable;
    }
    if (full.empty() || ::stat(full.c_str(), &st) != 0) {
        // A dangling link or a folder that cannot be searched is something there all the same.
        if (!full.empty() && ((errno != ENOENT && errno != ENOTDIR) || ::lstat(full.c_str(), &st) == 0))
            return ReadResult::Unreadable;
        return ReadResult::Missing;
    }
    // Only regular files: a FIFO or device would block or never end.
    if (!S_ISREG(st.st_mode)) return ReadResult::Unreadable;
    // The lstat() above gives the clear log message; this flag holds the rule even if a link takes
    // the file's place between that check and the open.
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    // O_NONBLOCK keeps the open from waiting should the path have become a FIFO since the stat().
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | noFollow);
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    // The size is that of the file opened, so nothing swapped in meanwhile is read past the cap.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        Log::printf(LogPriority::Warn, kLogTag, "%s is not read: it is not a file of at most %zu bytes", full.c_str(),
                    maxBytes);
        ::close(fd);
        return ReadResult::Unreadable;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    bool ok = true;
    bool tooLarge = false;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the cap all the same.
        if (static_cast<std::size_t>(n) > maxBytes - data.size()) {
            tooLarge = true;
            break;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok || tooLarge) {
        Log::printf(LogPriority::Warn, kLogTag, "cannot read %s: %s", full.c_str(),
                    tooLarge ? "it grew past its cap" : std::strerror(errno));
        return ReadResult::Unreadable;
    }
    out = std::move(data);
    return ReadResult::Read;
}

// Replaces the file as a whole: the data goes to a temporary, is forced to disk and is then
// renamed over the target, so a reader sees the old content or the new but no mixture. On failure
// the old file is untouched and `error`, if given, gets the errno value.
bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath, int* error) const {
    auto fail = [&](int why) {
        Log::printf(LogPriority::Warn, kLogTag, "cannot write %s: %s", fullPath.c_str(), std::strerror(why));
        if (error) *error = why;
        return false;
    };
    if (fullPath.empty() || fullPath.back() == '/') return fail(EISDIR);
    // A non-zero _writeFault makes the write fail with that errno value before anything on disk is
    // touched.
    if (const int fault = _writeFault.load()) return fail(fault);
    std::string folder = parentOf(fullPath);
    std::string name = fullPath.substr(fullPath.find_last_of('/') + 1);
    std::string tempPath;
    // In the target's own folder, since rename() works only within one file system.
    int fd = createTemporary(folder, name, tempPath);
    if (fd < 0) return fail(errno);
    // Held until the file is closed, or until the process dies.
    ::flock(fd, LOCK_EX);
    int why = 0;
    // The sync comes before the rename; otherwise a power loss could leave the new name on a file
    // whose data was not yet stored.
    if (!writeAll(fd, data) || ::fsync(fd) != 0) why = errno;
    // A late write error can surface at close(). An earlier reason is kept, as it is the one that
    // explains the failure.
    if (::close(fd) != 0 && why == 0) why = errno;
    if (why == 0 && ::rename(tempPath.c_str(), fullPath.c_str()) != 0) why = errno;
    if (why != 0) {
        ::unlink(tempPath.c_str());
        return fail(why);
    }
    // The rename itself is durable only once the folder's entry is on disk.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place, so a folder that cannot be opened for syncing does not
    // turn the write into a failure.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool FileUtils::createNewFile(const std::string& fullPath, int* error) const {
    int why = _writeFault.load();
    if (why == 0) {
        // O_EXCL makes the check and the creation one step, so of several callers racing for the
        // name exactly one gets true.
        int fd = ::open(fullPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        why = errno;
    }
    if (error) *error = why;
    // A file that exists already is an ordinary answer, reported through `error` but not logged.
    if (why != EEXIST)
        Log::printf(LogPriority::Warn, kLogTag, "cannot create %s: %s", fullPath.c_str(), std::strerror(why));
    return false;
}

std::string FileUtils::writeTemporaryTarget(const std::string& name) {
    if (!isWriteTemporaryName(name)) return std::string();
    // Drops the leading dot, the second dot and the suffix: ".save.plist.Ab3dE9" has 18
    // characters, so 18 - 1 - 6 - 1 = 10 are kept from index 1, giving "save.plist". Other names
    // give "".
    return name.substr(1, name.size() - 1 - kTempSuffixLength - 1);
}

void FileUtils::removeWriteLeftovers(const std::string& folder, const LeftoverTest& isOurs) const {
    std::string path = folder;
    // With a trailing slash, O_NOFOLLOW would not stop a symlinked folder from being followed. A
    // lone "/" is kept.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    int dirFd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (dirFd < 0) return;
    // On success the stream owns dirFd, and closedir() closes it; only the failure path closes it
    // by hand.
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const std::string target = writeTemporaryTarget(name);
        // The name pattern alone is not enough to delete a file: the caller's test must also claim
        // it, given both the target and the temporary's name.
        if (target.empty() || !isOurs(target, name)) continue;
        // Opened relative to the folder already held, so the entry is looked up in the folder
        // being listed even if its path has changed meanwhile.
        int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st;
        // A writer that is still at work holds the lock; one that was killed holds nothing.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (::unlinkat(dirFd, name.c_str(), 0) == 0)
                Log::printf(LogPriority::Info, kLogTag, "removed the unfinished write %s/%s", path.c_str(),
                            name.c_str());
        }
        ::close(fd);
    }
    ::closedir(dir);
}

bool FileUtils::parseValueMap(const std::string& bytes, ValueMap& out) {
    out.clear();
    // Runs before libplist sees the bytes; a non-null result is the reason for refusal.
    if (const char* refusal = PlistGuard::check(bytes.data(), bytes.size())) {
        Log::printf(LogPriority::Warn, kLogTag, "refusing a property list: %s", refusal);
        return false;
    }
    plist_t root = nullptr;
    {
        ScopedCNumericLocale cLocale;
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    }
    // Takes over the root before the first return, so each way out frees the tree. A null root is
    // not passed to the deleter.
    PlistPtr owner(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT) return false;
    // Filled on the side and moved at the end, so a conversion that fails halfway leaves `out`
    // empty.
    ValueMap map;
    if (!plistToMap(root, map, 0)) return false;
    out = std::move(map);
    return true;
}

bool FileUtils::readValueMapFromFile(const std::string& path, ValueMap& out) const {
    out.clear();
    std::string data;
    // The reader refuses a larger document anyway; refusing it unread costs nothing.
    if (readFile(path, data, PlistGuard::kMaxBytes) != ReadResult::Read) return false;
    if (!parseValueMap(data, out)) {
        Log::printf(LogPriority::Warn, kLogTag, "%s is not a readable property-list dictionary", path.c_str());
        return false;
    }
    return true;
}

// An unreadable file and an empty dictionary look the same here; readValueMapFromFile() tells them
// apart.
ValueMap FileUtils::getValueMapFromFile(const std::string& path) const {
    ValueMap map;
    readValueMapFromFile(path, map);
    return map;
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath, int* error) const {
    PlistPtr root(mapToPlist(map, 0));
    char* xml = nullptr;
    uint32_t length = 0;
    {
        ScopedCNumericLocale cLocale;
        // The reals are turned into text in this call, so it is the one that needs the C locale.
        plist_to_xml(root.get(), &xml, &length);
    }
    if (!xml) {
        if (error) *error = ENOMEM;
        return false;
    }
    std::string text(xml, length);
    plist_to_xml_free(xml);
    // readValueMapFromFile() would refuse such a file, so writing it would trade a readable file
    // for an unreadable one. The check comes before the write and the old file stays.
    if (text.size() > PlistGuard::kMaxBytes) {
        Log::printf(LogPriority::Warn, kLogTag, "not writing %s: %zu bytes are more than a reader takes",
                    fullPath.c_str(), text.size());
        if (error) *error = EFBIG;
        return false;
    }
    return writeStringToFile(text, fullPath, error);
}

std::string FileUtils::firstFreePath(const std::string& base) const {
    // Only ENOENT counts as free. A dangling link occupies its name, and a path that cannot be
    // examined is treated as taken.
    auto isFree = [](const std::string& path) {
        struct stat st;
        return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
    };
    if (isFree(base)) return base;
    // If "a.bak" is taken, "a.bak.1" is tried next, up to "a.bak.999"; after that the empty result
    // says there is no room.
    for (int n = 1; n <= 999; ++n) {
        std::string candidate = base + "." + std::to_string(n);
        if (isFree(candidate)) return candidate;
    }
    return "";
}

std::string FileUtils::keepAside(const std::string& path, const std::string& suffix) const {
    // For "s.plist" and ".bad" this gives "s.plist.bad", or "s.plist.bad.1" if that exists. Should
    // the name be taken before the rename, renameFile() refuses when it sees the entry, and the
    // original stays where it was.
    std::string aside = firstFreePath(path + suffix);
    if (aside.empty() || !renameFile(path, aside)) {
        Log::printf(LogPriority::Error, kLogTag, "cannot keep %s aside", path.c_str());
        return "";
    }
    Log::printf(LogPriority::Warn, kLogTag, "%s was kept as %s", path.c_str(), aside.c_str());
    return aside;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    // A failed creation is tried again on the next call, and the path is returned either way.
    // createDirectory() does not take _mutex, which is why it can be called here with the lock
    // held.
    if (!_writablePathReady && createDirectory(_writablePath)) _writablePathReady = true;
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = absoluteFolder(dir);
    // The new folder has not been made yet; the next getWritablePath() does it.
    _writablePathReady = false;
}

} // namespace engine
