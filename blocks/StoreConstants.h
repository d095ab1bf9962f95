#pragma once

// Where the project store keeps its files; the program-wide constants take the folder name over with the same value.
inline constexpr const char* kProjectsFolderName = "projects";
inline constexpr const char* kFilesDictFileName = "filesDict.txt";
