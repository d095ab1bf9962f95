#pragma once

#include <string>

namespace engine {

// One running app per data folder: an advisory lock (flock) on a lock file in the folder, held from acquire() until
// the object dies or the process ends. The file itself is never removed, since removing it while a second copy
// waits on it would let two copies hold locks on two different files. Its descriptor is not inherited by programs
// the app starts, so a browser it opened never keeps the folder locked.
class DataFolderLock {
public:
    static constexpr const char* kLockFileName = ".plinkit.lock";

    enum class Outcome {
        Held,       // this process holds the folder
        InUse,      // another process holds it
        Unavailable // the folder or its lock file cannot be made or opened (a read-only folder, say)
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Makes the folder when it is missing and takes its lock without waiting. Nothing else in the folder is read,
    // written or removed, so a copy that finds the folder in use leaves it as it was.
    Outcome acquire(const std::string& folder);
    bool isHeld() const { return _fd >= 0; }
    // Why the last acquire() gave Unavailable, in words.
    const std::string& getError() const { return _error; }

private:
    int _fd = -1;
    std::string _error;
};

} // namespace engine
