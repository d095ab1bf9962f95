/*
 * Tests what the audio engine records, clamps and returns for sound effects, and when it brings in
 * the mixer. The fixture writes one generated tone into a temporary resource tree and points the
 * shared file lookup at it, so each test asks for a relative path that the engine must resolve.
 * Engine, device and file lookup are shared by the whole process, so teardown ends the audio and
 * puts the lookup settings back before the base harness is torn down.
 */
#include "engine/services/AudioEngine.h"

#include "engine/backend/AudioDevice.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "tests/engine/FreshProcess.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

using namespace engine;

// POSIX leaves this declaration to the program; the encoder spawned below inherits the environment
// through it.
extern char** environ;

namespace {

// A short mono 8-bit WAV tone.
std::string wavTone() {
    // At 8000 one-byte samples a second, 800 samples last 0.1 s, the length the end time below is
    // checked against.
    const uint32_t samples = 800;
    // WAV numbers are stored low byte first: 8000 (0x1F40) becomes 40 1F 00 00. The braces build
    // the string from single chars, so zero bytes stay in it.
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size leaves out the first 8 bytes of the file: 36 header bytes plus 800 samples
    // give 836.
    std::string wav = "RIFF" + le32(36 + samples) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000) +
                      le32(8000) + le16(1) + le16(8) + "data" + le32(samples);
    // The level flips every 8 samples, a 500 Hz square wave lying 72 either side of 128, the
    // silent level of unsigned 8-bit sound.
    for (uint32_t i = 0; i < samples; ++i)
        wav += char((i / 8) % 2 ? 200 : 56);
    return wav;
}

class AudioEngineTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // Saved before the first assertion, because TearDown runs even when SetUp fails part way
        // and would otherwise restore empty settings.
        _savedRoot = files->getResourceRoot();
        _savedOrder = files->getSearchResolutionsOrder();
        root = files->getWritablePath() + "res/";
        ASSERT_TRUE(files->createDirectory(root + "hd/sounds"));
        ASSERT_TRUE(files->createDirectory(root + "sounds"));
        ASSERT_TRUE(files->writeStringToFile(wavTone(), root + "sounds/tone.wav"));
        // Both copies hold the same bytes, so only the resolved path tells which one was chosen.
        ASSERT_TRUE(files->writeStringToFile(wavTone(), root + "hd/sounds/tone.wav"));
        files->setResourceRoot(root);
        files->setSearchResolutionsOrder({"hd"});
    }
    void TearDown() override {
        audio->end();
        files->setResourceRoot(_savedRoot);
        files->setSearchResolutionsOrder(_savedOrder);
        EngineHarness::TearDown();
    }

    FileUtils* files = FileUtils::getInstance();
    AudioEngine* audio = AudioEngine::getInstance();
    std::string root;

private:
    std::string _savedRoot;
    std::vector<std::string> _savedOrder;
};

} // namespace

// The tone lasts 0.1 s; a request that plays nothing ends where it starts.
TEST_F(AudioEngineTest, TheRecordKeepsWhatStillPlaysWithItsResolvedFileAndEngineTime) {
    runScene();
    auto paths = [&] {
        std::vector<std::string> out;
        for (const auto& effect : audio->getPlayedEffects())
            out.push_back(effect.path);
        return out;
    };
    audio->preloadEffect("sounds/tone.wav");
    audio->preloadEffect("sounds/tone.wav");
    audio->playEffect("sounds/tone.wav");
    // A missing file is recorded as asked, plays nothing and does not fail.
    EXPECT_EQ(audio->playEffect("sounds/-1.wav"), 0u);
    ASSERT_TRUE(AudioDevice::getInstance()->isOpen()) << "SDL_AUDIODRIVER=dummy should give a device";
    EXPECT_EQ(paths(), (std::vector<std::string>{"sounds/tone.wav", "sounds/-1.wav"}));

    // Half the tone's length: the first tone still plays, while the missing file's entry, which
    // ended at 0, is gone from the next list.
    advance(0.05f);
    const double later = director()->getTotalTime();
    audio->playEffect("sounds/tone.wav");
    const auto& played = audio->getPlayedEffects();
    ASSERT_EQ(paths(), (std::vector<std::string>{"sounds/tone.wav", "sounds/tone.wav"}));
    EXPECT_EQ(played[0].fullPath, root + "hd/sounds/tone.wav");
    EXPECT_DOUBLE_EQ(played[0].time, 0.0);
    EXPECT_NEAR(played[0].endTime, 0.1, 1e-3);
    EXPECT_DOUBLE_EQ(played[1].time, later);
    // Shows that the clock really moved; at 0 the start time check above would prove nothing.
    EXPECT_GT(later, 0.04);

    audio->playEffect("sounds/tone.wav", true);
    advance(0.5f);
    audio->playEffect("sounds/-1.wav");
    EXPECT_EQ(paths(), (std::vector<std::string>{"sounds/tone.wav", "sounds/-1.wav"})) << "only the loop plays on";
    // The reference taken earlier follows the engine's current list, so index 1 is now the missing
    // file, not the second tone.
    EXPECT_EQ(played[1].fullPath, "");
    audio->stopAllEffects();
    EXPECT_TRUE(audio->getPlayedEffects().empty());
    // Two preloads leave one entry, and stopping the effects does not drop it.
    EXPECT_EQ(audio->getPreloadedEffects(), std::vector<std::string>{"sounds/tone.wav"});
}

TEST_F(AudioEngineTest, VolumeIsClampedAndMusicSwitchesAreKept) {
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.5f, 0.0f}};
    for (auto [asked, kept] : cases) {
        audio->setEffectsVolume(asked);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), kept) << asked;
    }
    audio->pauseBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPaused());
}

TEST_F(AudioEngineTest, PlaysWavAndMp3OnTheDummyDevice) {
    // Overlapping plays of the same sound each get a channel.
    unsigned first = audio->playEffect("sounds/tone.wav");
    unsigned second = audio->playEffect("sounds/tone.wav", false, 1.0f, -0.5f, 0.5f);
    ASSERT_TRUE(AudioDevice::getInstance()->isOpen()) << "SDL_AUDIODRIVER=dummy should give a device";
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);

    std::string wavPath = root + "sounds/tone.wav";
    std::string mp3Path = root + "sounds/tone.mp3";
    const char* argv[] = {"lame", "--quiet", wavPath.c_str(), mp3Path.c_str(), nullptr};
    pid_t pid;
    // Starts as a failure, so an encoder that cannot be spawned skips the rest just like one that
    // exits with an error.
    int status = 1;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, const_cast<char**>(argv), environ) == 0) waitpid(pid, &status, 0);
    if (status != 0) GTEST_SKIP() << "no MP3 encoder to make a sample";
    EXPECT_NE(audio->playEffect("sounds/tone.mp3"), 0u);
    audio->stopAllEffects();
}

TEST_F(AudioEngineTest, WithoutAnyAudioDeviceEffectsAreRecordedAndNothingFails) {
    // Closes the device first, so that the next play has to open one under the driver name set
    // below.
    audio->end();
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards that pointer
    // only tells whether the variable was set.
    const std::string savedDriver = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    EXPECT_EQ(audio->playEffect("sounds/tone.wav"), 0u);
    audio->preloadEffect("sounds/tone.wav");
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(AudioDevice::getInstance()->isOpen());
    ASSERT_FALSE(audio->getPlayedEffects().empty());
    EXPECT_EQ(audio->getPlayedEffects().back().path, "sounds/tone.wav");
    audio->stopAllEffects();
    audio->end();
    if (saved) {
        setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

// The mixer and the codec libraries it brings are loaded with the first sound, not with the app: a launch, which
// plays nothing, does not wait for them. Checked in a fresh process (the test binary run again), where nothing has
// played before.
TEST_F(AudioEngineTest, TheMixerIsLoadedWithTheFirstSound) {
    // The default style only forks, and the child would inherit a mixer already loaded by an
    // earlier test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            audio->setEffectsVolume(1.0f);
            audio->pauseBackgroundMusic();
            audio->resumeBackgroundMusic();
            if (isMapped("libSDL2_mixer")) {
                std::fprintf(stderr, "the mixer is loaded before any sound\n");
                std::exit(1);
            }
            audio->preloadEffect("sounds/tone.wav");
            if (!isMapped("libSDL2_mixer") || !AudioDevice::getInstance()->isOpen()) {
                std::fprintf(stderr, "the first sound did not load the mixer\n");
                std::exit(2);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
