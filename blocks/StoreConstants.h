#pragma once

// Where the project store keeps its files; the program-wide constants take the folder name over with the same value.
inline constexpr const char* kProjectsFolderName = "projects";
inline constexpr const char* kFilesDictFileName = "filesDict.txt";
// The video list's cache beside the index: one of the files whose write leftovers the store's start-up removes.
inline constexpr const char* kVideoListCacheFileName = "videoDict.txt";
