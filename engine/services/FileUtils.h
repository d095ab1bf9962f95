#pragma once

#include "engine/base/Value.h"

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
    // Replaces the file atomically: the bytes go to a temporary file beside it, are synced, then renamed over it, so
    // a failed write leaves the old file as it was.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;

    ValueMap getValueMapFromFile(const std::string& path) const; // plist dictionary; empty on failure
    // As above, but tells a file that cannot be read as a dictionary (false) apart from an empty one (true).
    bool readValueMapFromFile(const std::string& path, ValueMap& out) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const; // XML plist, atomic

    // The writable directory, ending in '/', created when first asked for. Defaults to $XDG_DATA_HOME/plinkit/,
    // else ~/.local/share/plinkit/.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);
    static std::string getDefaultWritablePath(); // from the environment, as the default above

    // Forgets the resolved resource paths (they are cached because every sprite and label resolves its file).
    void purgeCachedEntries();

    static constexpr int kMaxPlistDepth = 256;

private:
    FileUtils();
    static bool _isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }
    std::string _resolve(const std::string& path) const;

    mutable std::mutex _mutex;
    std::string _resourceRoot;
    std::vector<std::string> _searchResolutionsOrder;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
    std::string _writablePath;
    mutable bool _writablePathCreated = false;
};

} // namespace engine
