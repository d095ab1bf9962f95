#pragma once

#include <array>
#include <string>
#include <vector>

// The robot sounds of both editions, by robot sound index: the caption key of each standard-edition sound, and the
// licensed edition's preview file names, from which its caption keys are made ("sfx_" and the name without
// ".mp3"). The sound picker lists them and the sound block shows and previews them.
class RobotSoundTable {
public:
    static constexpr int kToboFirstSoundIndex = 2;
    static constexpr int kToboLastSoundIndex = 106;
    static constexpr int kBimletSoundCount = 145;
    // The licensed edition's preview files under "sounds/bimlet/", for the indices 0 to 144.
    static const std::array<const char*, kBimletSoundCount> bimletSoundFileTable;

    // The empty text for an index the edition does not have.
    static std::string getToboCaptionKey(int index);
    static std::string getBimletFileName(int index);
    static std::string getBimletCaptionKey(int index);
    // The licensed sounds the picker offers, ascending: 12 to 141 but for four that only stored programs reach.
    static std::vector<int> getBimletPickerIndices();
};
