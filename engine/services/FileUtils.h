#pragma once

#include "engine/base/Value.h"
#include "engine/services/PlistGuard.h"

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
        Unreadable // something is there (a file that cannot be read, a folder, a device): never replace it blindly
    };
    // As above, but tells a missing file from one that is there and could not be read.
    ReadResult readFile(const std::string& path, std::string& out) const;

    // Replaces the file atomically: the bytes go to a hidden temporary file beside it (".<name>.XXXXXX", created
    // with the mode the umask gives), are synced, then renamed over it, so a failed write leaves the old file as it
    // was. The temporary stays locked while it is written, which tells a writer's live file from a dead one's.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    // Removes the temporaries that writers killed part-way left in the folder; those of a live writer stay.
    void removeWriteLeftovers(const std::string& folder) const;

    ValueMap getValueMapFromFile(const std::string& path) const; // plist dictionary; empty on failure
    // As above, but tells a file that cannot be read as a dictionary (false) apart from an empty one (true).
    bool readValueMapFromFile(const std::string& path, ValueMap& out) const;
    // The same for a document in memory (XML or binary plist). Bytes that libplist could not take safely are
    // refused (see PlistGuard), so no input crashes, hangs or exhausts the process.
    static bool parseValueMap(const std::string& bytes, ValueMap& out);
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const; // XML plist, atomic

    // `base` when nothing is there, else the first of `base` + ".1", ".2", ... that is free; empty when all of the
    // first thousand are taken.
    std::string firstFreePath(const std::string& base) const;
    // Moves a file that must not be overwritten aside to the first free `path` + `suffix` name (counting up); the
    // new path, or empty when it could not be moved.
    std::string keepAside(const std::string& path, const std::string& suffix) const;

    // The writable directory, absolute and ending in '/'. When first asked for it is created and cleared of write
    // leftovers (in it and in its folders). Defaults to $XDG_DATA_HOME/plinkit/, else ~/.local/share/plinkit/.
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
};

} // namespace engine
