#pragma once

#include "engine/base/Value.h"
#include "engine/services/PlistGuard.h"

#include <cstddef>
#include <functional>
#include <string>

// The process-wide project store: one file per project in the "projects" folder of the writable directory, holding
// exactly the text last saved for it, and the index "filesDict.txt" beside that folder, mapping each project's file
// name to its record (title, last-change time, icon path, project type). The text is opaque here. Every write
// replaces its file atomically, and the index file is rewritten whole after every change.
//
// Nothing stored is given up on bad input: an index that cannot be read, or that holds entries the store refuses, is
// kept aside as "filesDict.txt.bad" before anything overwrites it, and file names are accepted only as plain names
// the file system can hold, so neither the index nor a caller can reach outside the projects folder. A write that
// fails is reported to the caller, with its reason (getLastWriteError).
//
// Starting on a folder (the first use, or reloadFromWritablePath) also looks after what earlier runs left: every
// program text in the projects folder that no record lists is listed again (all of them when the index was missing
// or refused), and the temporaries of writes that were killed part-way are removed. A name the writer could have
// given a temporary (".<name>.XXXXXX") is kept only while a record lists it.
class SaveDataManager {
public:
    // Positions in a record (an array of these four values).
    static constexpr std::size_t kRecordTitle = 0;       // text, as typed
    static constexpr std::size_t kRecordTime = 1;        // real: whole seconds since 1970, UTC
    static constexpr std::size_t kRecordIconPath = 2;    // text: a relative resource path
    static constexpr std::size_t kRecordProjectType = 3; // integer: kProjectTypeTobo or kProjectTypeBimlet
    static constexpr std::size_t kRecordSize = 4;

    // The largest program text the store reads or writes. The editor makes at most ProgramReader's 20,000 blocks of
    // a program; the longest block text is a path block's, 61 points of two numbers at their longest, about 3.5 KB,
    // so the largest program the app writes is about 70 MB. A larger file is not one of ours and is refused like an
    // unreadable one; a larger text (a pasted title of that size) is not written, so nothing stored is ever
    // refused when it is read again.
    static constexpr std::size_t kMaxProgramTextBytes = 96u << 20;
    // The largest index: what the plist reader takes (the writer writes no larger one either).
    static constexpr std::size_t kMaxIndexBytes = engine::PlistGuard::kMaxBytes;
    // What a file name must leave free for the names made from it: a copy "<name>.bak.999" (8 more) and the
    // writer's temporary of that copy, ".<name>.bak.999.XXXXXX" (8 more again).
    static constexpr std::size_t kDerivedNameRoom = 16;

    // Made on first use from the writable path of that moment; never destroyed.
    static SaveDataManager* sharedInstance();
    virtual ~SaveDataManager();

    // Adds the project to the index, or refreshes the time of its record and takes a non-empty title or icon path
    // (keeping its project type); writes no project file. An icon path that is not a relative resource path counts
    // as empty. False when the index could not be written; a new project is then not listed at all.
    bool createProject(const std::string& title, const std::string& filename, const std::string& iconPath,
                       int projectType);
    // Writes the text as the project's file and refreshes the time of its record, if it has one. False when the
    // text could not be written: the file then holds what it held before.
    bool saveProjectWithFilename(const std::string& filename, const std::string& content);
    // The project file's whole text; empty when there is none. A file that is there but cannot be read (a folder,
    // a symlink, one larger than kMaxProgramTextBytes) is moved aside as its name + ".bak" first, so the save that
    // follows an opening cannot replace it; a symlink itself is moved, never the file it points to.
    std::string loadProjectFromFilename(const std::string& filename) const;
    // Drops the record and removes the file; true when a file was removed.
    bool removeProjectWithFilename(const std::string& filename);
    // A copy of the index: file name to record.
    engine::ValueMap getStoringProjectsDict() const;
    // The errno of the last write of the store that failed (ENOSPC, EROFS, ENAMETOOLONG, EFBIG ...); 0 before any.
    int getLastWriteError() const { return _lastWriteError; }

    // Whether a new project may not take the name: the index lists it or a file of that name is in the folder (or
    // it is not a name the store can keep).
    bool isFilenameTaken(const std::string& filename) const;
    // Claims a file name for a new project: counting up from the creation second, the first one that is not taken,
    // created as an empty file exclusively, so that no other writer (another copy of the app) can have it too.
    // Empty when no file could be created (getLastWriteError says why).
    std::string claimNewFilename(long long seconds);
    // Gives a claimed name back when its project could not be made: the empty file goes, anything else stays.
    void releaseClaimedFilename(const std::string& filename);
    // Copies the project's file aside as its name + ".bak" (".bak.1", ".bak.2", ... when that is taken) before it is
    // overwritten by a text that dropped part of it; true when a copy was written. A symlink is not copied.
    bool backUpProjectWithFilename(const std::string& filename);
    // The same for a text read from the file earlier, for a copy that could not be written then.
    bool backUpProjectText(const std::string& filename, const std::string& text);
    // The title the project's record holds; empty when it has none.
    std::string getProjectTitle(const std::string& filename) const;

    const std::string& getProjectsDir() const { return _projectsDir; } // ends in '/'
    const std::string& getFilesDictPath() const { return _filesDictPath; }

    // Builds the store again from the files under the current writable path, as the first use does (tests give
    // each case its own writable folder).
    void reloadFromWritablePath();
    // Seconds since 1970 for the records' times; an empty clock means the system clock.
    void setClock(std::function<long long()> clock);

    // A name usable as a project file and an index key: not empty, not "." or "..", no path separator and no control
    // character, and short enough (with kDerivedNameRoom) for a file name.
    static bool isPlainFileName(const std::string& name);
    // A path inside the resource tree: relative, no empty, "." or ".." part, no scheme, drive or control character.
    // A record whose icon path fails this shows the default icon.
    static bool isRelativeResourcePath(const std::string& path);
    // An edition this app has: kProjectTypeTobo or kProjectTypeBimlet.
    static bool isKnownProjectType(int projectType);

private:
    enum class IndexState { MISSING, READ, REFUSED };

    SaveDataManager();
    // Reads the index into the map; refused entries or a refused file are kept aside as ".bad".
    IndexState _loadIndex();
    // Lists the program texts of the projects folder that no record lists (copies kept aside and the writer's
    // temporaries are not projects); how many were listed.
    std::size_t _listUnlistedPrograms();
    void _removeWriteLeftovers() const;
    // Renames the index file to the first free ".bad" name; on failure the index file is left alone for good.
    bool _keepIndexAside();
    bool _writeIndex();
    bool _isStorableName(const std::string& name) const;
    // Why a name that is not storable is refused, as a write of it would fail: ENAMETOOLONG, else EINVAL.
    int _refusalOf(const std::string& name) const;
    double _currentTime() const;
    std::string _projectPath(const std::string& filename) const { return _projectsDir + filename; }

    std::string _projectsDir;
    std::string _filesDictPath;
    engine::ValueMap _storingProjectsDict;
    std::function<long long()> _clock;
    // False once an unreadable index could not be kept aside: it is then never overwritten.
    bool _indexWritable = true;
    // The longest file name the projects folder's file system holds.
    std::size_t _nameMax = 255;
    int _lastWriteError = 0;
};
