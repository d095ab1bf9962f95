#include "tests/resources/ResourceTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace {

using namespace resources;

uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
    return v;
}

// What the audio engine needs of a preview: 16-bit PCM with a data chunk as long as the file says.
struct WavInfo {
    uint32_t channels = 0, sampleRate = 0, bitsPerSample = 0, dataBytes = 0;
    bool hasSound = false;
};

std::optional<WavInfo> readWav(const std::string& path) {
    auto bytes = readFile(path);
    if (!bytes || bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0 || bytes->compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    WavInfo info;
    bool format = false;
    for (size_t at = 12; at + 8 <= bytes->size();) {
        std::string id = bytes->substr(at, 4);
        uint32_t size = le(*bytes, at + 4, 4);
        if (at + 8 + size > bytes->size()) return std::nullopt;
        if (id == "fmt ") {
            if (size < 16 || le(*bytes, at + 8, 2) != 1) return std::nullopt;
            info.channels = le(*bytes, at + 10, 2);
            info.sampleRate = le(*bytes, at + 12, 4);
            info.bitsPerSample = le(*bytes, at + 22, 2);
            format = true;
        } else if (id == "data") {
            if (!format) return std::nullopt;
            info.dataBytes = size;
            for (size_t s = at + 8; s + 1 < at + 8 + size && !info.hasSound; s += 2)
                info.hasSound = le(*bytes, s, 2) != 0;
            return info;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// An MP3 the decoder can start on: an optional ID3 tag, then a valid MPEG audio layer III frame header.
bool isMp3(const std::string& path) {
    auto bytes = readFile(path);
    if (!bytes || bytes->size() < 1024) return false;
    size_t at = 0;
    if (bytes->compare(0, 3, "ID3") == 0) {
        uint32_t size = 0;
        for (int i = 6; i < 10; ++i)
            size = (size << 7) | (static_cast<unsigned char>((*bytes)[i]) & 0x7F);
        at = 10 + size;
    }
    if (at + 4 > bytes->size()) return false;
    auto b = [&](size_t i) { return static_cast<unsigned char>((*bytes)[at + i]); };
    bool sync = b(0) == 0xFF && (b(1) & 0xE0) == 0xE0;
    bool layer3 = ((b(1) >> 1) & 0x3) == 0x1;
    int bitrate = b(2) >> 4, rate = (b(2) >> 2) & 0x3;
    return sync && layer3 && bitrate != 0 && bitrate != 15 && rate != 3;
}

std::vector<std::string> recipeNames(const std::string& list) {
    std::vector<std::string> names;
    for (const auto& line : readListFile(sourcePath(list)))
        names.push_back(line.substr(0, line.find('|')));
    return names;
}

TEST(Sounds, InterfaceSoundsAreMp3) {
    for (const char* name :
         {"sfx_plinkit_click", "sfx_plinkit_release", "sfx_plinkit_delete", "sfx_plinkit_tab_close", "sfx_plinkit_tab"})
        EXPECT_TRUE(isMp3(builtPath(std::string("sounds/") + name + ".mp3"))) << name;
}

// Robot sound index i (2 to 106) previews the file i - 1; only the "short silence" preview may be silent.
TEST(Sounds, EveryStandardIndexHasAMonoPcmPreviewWithSound) {
    for (int index = 2; index <= 106; ++index) {
        std::string file = "sounds/" + std::to_string(index - 1) + ".wav";
        SCOPED_TRACE(file);
        auto wav = readWav(builtPath(file));
        ASSERT_TRUE(wav) << "missing or not PCM WAV";
        EXPECT_EQ(wav->channels, 1u);
        EXPECT_EQ(wav->bitsPerSample, 16u);
        EXPECT_EQ(wav->sampleRate, 22050u);
        EXPECT_GT(wav->dataBytes, 22050u / 10) << "shorter than a tenth of a second";
        EXPECT_EQ(wav->hasSound, index != 105);
    }
}

// The code that builds the character edition's sound table copies names.txt: one name per robot sound index.
TEST(Sounds, LicensedNameListMatchesItsRecipesItsFilesAndItsCaptionKeys) {
    auto names = readListFile(sourcePath("sounds/bimlet/names.txt"));
    ASSERT_EQ(names.size(), 145u);
    EXPECT_EQ(names, recipeNames("sounds/bimlet/sounds.txt"));
    auto keys = knownKeys();
    std::set<std::string> known(keys.begin(), keys.end()), seen;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.insert(name).second) << "twice";
        ASSERT_GT(name.size(), 4u);
        EXPECT_EQ(name.substr(name.size() - 4), ".mp3");
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_."), std::string::npos);
        EXPECT_TRUE(known.count("sfx_" + name.substr(0, name.size() - 4))) << "no caption key";
        EXPECT_TRUE(isMp3(builtPath("sounds/bimlet/" + name))) << "missing or not MP3";
    }
}

// Rebuilding the tree must not change a sound: render one recipe of each kind again and compare the bytes.
TEST(Sounds, RenderingIsRepeatable) {
    char dir[] = "/tmp/plinkit-sounds-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"sounds/sounds.txt", "66.wav"},                  // synthesised noise
        {"sounds/sounds.txt", "10.wav"},                  // the robot's voice
        {"sounds/bimlet/sounds.txt", "speech_hello.mp3"}, // the character's voice, encoded
    };
    for (const auto& [list, name] : cases) {
        std::string out = std::string(dir) + "/" + name;
        std::string command =
            "bash '" + sourcePath("sounds/render.sh") + "' '" + sourcePath(list) + "' '" + name + "' '" + out + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::string built = builtPath(list.substr(0, list.rfind('/') + 1) + name);
        EXPECT_EQ(readFile(out), readFile(built)) << name;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
