#pragma once

#include "engine/base/Value.h"
#include "engine/services/PlistGuard.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Process-wide access to the read-only resource tree and the app's writable directory. Missing or unreadable files
// give empty results; nothing here throws or aborts on bad input.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const;
    void setSearchResolutionsOrder(const std::vector<std::string>& folders); // e.g. {"hd"}: "hd/x" before "x"
    const std::vector<std::string>& getSearchResolutionsOrder() const;

    // Absolute paths are returned as they are; relative ones are resolved under the resource root through the
    // resolution order; empty text when nothing exists.
    std::string fullPathForFilename(const std::string& filename) const;

    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    // Creates the folder and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    // Removes a file (never a directory); true when a file was removed.
    bool removeFile(const std::string& path) const;
    // Gives a file (never a directory) a new path on the same file system and never replaces what is already at the
    // new path; true when the file was moved. Keeps a damaged file aside without copying it.
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;

    std::string getStringFromFile(const std::string& path) const; // binary-safe; empty when missing

    enum class ReadResult {
        Read,      // the whole file is in the text
        Missing,   // nothing at all at the path
        Unreadable // something is there (a file that cannot be read, a folder, a device, one too large): never
                   // replace it blindly
    };
    static constexpr std::size_t kNoSizeLimit = std::numeric_limits<std::size_t>::max();
    enum class Links { Follow, Refuse };
    // As above, but tells a missing file from one that is there and could not be read. A file of more than
    // `maxBytes` is not read at all (its size is checked first, so a huge or sparse file costs nothing) and counts
    // as unreadable; with Links::Refuse so does a symlink at the path, which is not followed.
    ReadResult readFile(const std::string& path, std::string& out, std::size_t maxBytes = kNoSizeLimit,
                        Links links = Links::Follow) const;

    // Replaces the file atomically: the bytes go to a hidden temporary file beside it (".<name>.XXXXXX", created
    // with the mode the umask gives), are synced, then renamed over it, so a failed write leaves the old file as it
    // was. The temporary stays locked while it is written, which tells a writer's live file from a dead one's. On
    // failure `error`, when given, receives the errno that stopped the write.
    bool writeStringToFile(const std::string& data, const std::string& fullPath, int* error = nullptr) const;
    // Creates an empty file where nothing is yet (exclusively, never through a symlink), so that a name is claimed
    // by one writer only; false with EEXIST in `error` when something is already there.
    bool createNewFile(const std::string& fullPath, int* error = nullptr) const;
    // The file a temporary of writeStringToFile stands in for ("x" for ".x.Ab12Cd"); empty when `name` is not a
    // name that writer gives its temporaries.
    static std::string writeTemporaryTarget(const std::string& name);
    // Whether a temporary named `name` (for the file `target`) is one this caller's writer made.
    using LeftoverTest = std::function<bool(const std::string& target, const std::string& name)>;
    // Removes the temporaries that writers killed part-way left in `folder`, and only there: the regular files that
    // writeStringToFile named for a target `isOurs` accepts and that no live writer holds. Nothing is followed
    // through a symlink, neither `folder` itself (its last part) nor a file in it.
    void removeWriteLeftovers(const std::string& folder, const LeftoverTest& isOurs) const;
    // For tests of what a failed write does to its callers: from now on every write fails before it touches
    // anything, as if the file system had answered `error` (ENOSPC, EROFS, ENAMETOOLONG ...); 0 lets writes through.
    void setWriteFault(int error) { _writeFault = error; }

    ValueMap getValueMapFromFile(const std::string& path) const; // plist dictionary; empty on failure
    // As above, but tells a file that cannot be read as a dictionary (false) apart from an empty one (true).
    bool readValueMapFromFile(const std::string& path, ValueMap& out) const;
    // The same for a document in memory (XML or binary plist). Bytes that libplist could not take safely are
    // refused (see PlistGuard), so no input crashes, hangs or exhausts the process.
    static bool parseValueMap(const std::string& bytes, ValueMap& out);
    // XML plist, atomic. A document larger than the reader takes (PlistGuard) is not written, as it could never be
    // read back: the write fails with EFBIG.
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath, int* error = nullptr) const;

    // `base` when nothing is there, else the first of `base` + ".1", ".2", ... that is free; empty when all of the
    // first thousand are taken.
    std::string firstFreePath(const std::string& base) const;
    // Moves a file that must not be overwritten aside to the first free `path` + `suffix` name (counting up); the
    // new path, or empty when it could not be moved.
    std::string keepAside(const std::string& path, const std::string& suffix) const;

    // The writable directory, absolute and ending in '/', created when first asked for. Defaults to
    // $XDG_DATA_HOME/plinkit/, else ~/.local/share/plinkit/.
    std::string getWritablePath() const;
    // A relative folder is taken relative to the working directory of this moment.
    void setWritablePath(const std::string& dir);
    static std::string getDefaultWritablePath(); // from the environment, as the default above

    static constexpr int kMaxPlistDepth = PlistGuard::kMaxDepth;

private:
    FileUtils();
    static bool _isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }
    std::string _resolve(const std::string& path) const;

    mutable std::mutex _mutex;
    std::string _resourceRoot;
    std::vector<std::string> _searchResolutionsOrder;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
    std::string _writablePath;
    mutable bool _writablePathReady = false;
    std::atomic<int> _writeFault{0};
};

} // namespace engine
