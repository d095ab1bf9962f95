/*
 * Holds a data folder for one process by opening a lock file in it and taking an exclusive flock
 * without waiting, with the open descriptor as the proof of holding until the destructor closes
 * it.
 */
#include "engine/services/DataFolderLock.h"

#include "engine/services/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);
}

DataFolderLock::Outcome DataFolderLock::acquire(const std::string& folder) {
    if (_fd >= 0) return Outcome::Held;
    _error.clear();
    if (!FileUtils::getInstance()->createDirectory(folder)) {
        _error = "the folder cannot be made";
        return Outcome::Unavailable;
    }
    // The folder cannot be empty here, since createDirectory() refuses an empty path, so back() is
    // defined.
    const std::string path = (folder.back() == '/' ? folder : folder + '/') + kLockFileName;
    // No O_TRUNC: the file holds nothing, and a copy that loses the race must not change it either.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        _error = std::strerror(errno);
        return Outcome::Unavailable;
    }
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        _fd = fd;
        return Outcome::Held;
    }
    // Saved before close(), which may change errno.
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return Outcome::InUse;
    _error = std::strerror(why);
    return Outcome::Unavailable;
}

} // namespace engine
