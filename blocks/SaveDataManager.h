#pragma once

#include "engine/base/Value.h"

#include <cstddef>
#include <functional>
#include <string>

// The process-wide project store: one file per project in the "projects" folder of the writable directory, holding
// exactly the text last saved for it, and the index "filesDict.txt" beside that folder, mapping each project's file
// name to its record (title, last-change time, icon path, project type). The text is opaque here. Every write
// replaces its file atomically, and the index file is rewritten whole after every change.
//
// Nothing stored is given up on bad input: an index that cannot be read, or that holds entries the store refuses, is
// kept aside as "filesDict.txt.bad" before anything overwrites it, and file names are accepted only as plain names,
// so neither the index nor a caller can reach outside the projects folder. Failed writes are logged, not reported.
class SaveDataManager {
public:
    // Positions in a record (an array of these four values).
    static constexpr std::size_t kRecordTitle = 0;       // text, as typed
    static constexpr std::size_t kRecordTime = 1;        // real: whole seconds since 1970, UTC
    static constexpr std::size_t kRecordIconPath = 2;    // text: a relative resource path
    static constexpr std::size_t kRecordProjectType = 3; // integer: kProjectTypeTobo or kProjectTypeBimlet
    static constexpr std::size_t kRecordSize = 4;

    // Made on first use from the writable path of that moment; never destroyed.
    static SaveDataManager* sharedInstance();
    virtual ~SaveDataManager();

    // Adds the project to the index, or refreshes the time of its record and takes a non-empty title or icon path
    // (keeping its project type); writes no project file. An icon path that is not a relative resource path counts
    // as empty.
    void createProject(const std::string& title, const std::string& filename, const std::string& iconPath,
                       int projectType);
    // Writes the text as the project's file and refreshes the time of its record, if it has one.
    void saveProjectWithFilename(const std::string& filename, const std::string& content);
    // The project file's whole text; empty when there is none. A file that is there but cannot be read is moved
    // aside as its name + ".bak" first, so the save that follows an opening cannot replace it.
    std::string loadProjectFromFilename(const std::string& filename) const;
    // Drops the record and removes the file; true when a file was removed.
    bool removeProjectWithFilename(const std::string& filename);
    // A copy of the index: file name to record.
    engine::ValueMap getStoringProjectsDict() const;

    // Whether a new project may not take the name: the index lists it or a file of that name is in the folder (or
    // it is not a plain name at all).
    bool isFilenameTaken(const std::string& filename) const;
    // Copies the project's file aside as its name + ".bak" (".bak.1", ".bak.2", ... when that is taken) before it is
    // overwritten by a text that dropped part of it; true when a copy was written.
    bool backUpProjectWithFilename(const std::string& filename);

    const std::string& getProjectsDir() const { return _projectsDir; } // ends in '/'
    const std::string& getFilesDictPath() const { return _filesDictPath; }

    // Builds the store again from the files under the current writable path, as the first use does (tests give
    // each case its own writable folder).
    void reloadFromWritablePath();
    // Seconds since 1970 for the records' times; an empty clock means the system clock.
    void setClock(std::function<long long()> clock);

    // A name usable as a project file and an index key: not empty, not "." or "..", no path separator and no control
    // character.
    static bool isPlainFileName(const std::string& name);
    // A path inside the resource tree: relative, no empty, "." or ".." part, no scheme, drive or control character.
    // A record whose icon path fails this shows the default icon.
    static bool isRelativeResourcePath(const std::string& path);

private:
    SaveDataManager();
    void _loadIndex();
    // Renames the index file to the first free ".bad" name; on failure the index file is left alone for good.
    bool _keepIndexAside();
    void _writeIndex();
    double _currentTime() const;
    std::string _projectPath(const std::string& filename) const { return _projectsDir + filename; }

    std::string _projectsDir;
    std::string _filesDictPath;
    engine::ValueMap _storingProjectsDict;
    std::function<long long()> _clock;
    // False once an unreadable index could not be kept aside: it is then never overwritten.
    bool _indexWritable = true;
};
