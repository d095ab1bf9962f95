/*
 * Plays sound effects through SDL_mixer from decoded files cached by full path. preload() and
 * play() both go through _load(), which opens the device on demand and decodes a file the first
 * time it is asked for. The other calls act only while the device is open. close() empties the
 * cache and lets a later call open the device again.
 */
#include "engine/backend/AudioDevice.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kLogTag = "AudioDevice";
constexpr int kFrequencyHz = 44100;
constexpr int kBufferSamples = 1024;

// Rounds to the mixer's nearest whole step; with its maximum of 128, 0.7 gives 89.6 and so 90.
int mixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

} // namespace

// Owns one decoded chunk. Copying is barred because two owners would free it twice.
struct AudioDevice::Sound {
    explicit Sound(Mix_Chunk* decoded) : chunk(decoded) {}
    ~Sound() { Mix_FreeChunk(chunk); }
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    Mix_Chunk* chunk; // owned
};

AudioDevice* AudioDevice::getInstance() {
    static AudioDevice instance;
    return &instance;
}

AudioDevice::~AudioDevice() {
    close();
}

bool AudioDevice::open() {
    // A failed attempt is remembered, so a silent machine does not retry and log on every play;
    // close() clears that.
    if (_open || _triedToOpen) return _open;
    _triedToOpen = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::printf(LogPriority::Info, kLogTag, "no audio, running silent: %s", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequencyHz, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        Log::printf(LogPriority::Info, kLogTag, "no audio device, running silent: %s", Mix_GetError());
        // Undoes the steps that did succeed, so a failed open leaves nothing started.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    _open = true;
    return true;
}

void AudioDevice::close() {
    if (_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    // The order matters: channels stop before their chunks are freed, and the chunks are freed
    // before the mixer shuts down.
    _sounds.clear();
    if (_open) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    _open = false;
    _triedToOpen = false;
}

const AudioDevice::Sound* AudioDevice::_load(const std::string& fullPath) {
    // The device must be open before decoding, because Mix_LoadWAV converts the samples to the
    // output format.
    if (fullPath.empty() || !open()) return nullptr;
    auto found = _sounds.find(fullPath);
    if (found != _sounds.end()) return found->second.get();
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    // A failure is not cached, so the next call tries the file again.
    if (!chunk) {
        Log::printf(LogPriority::Warn, kLogTag, "cannot load %s: %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    // The map holds pointers, so a returned Sound keeps its address when the map grows; it lives
    // until close().
    return _sounds.emplace(fullPath, std::make_unique<Sound>(chunk)).first->second.get();
}

bool AudioDevice::preload(const std::string& fullPath) {
    return _load(fullPath) != nullptr;
}

int AudioDevice::play(const std::string& fullPath, bool loop, float volume, float pan) {
    const Sound* sound = _load(fullPath);
    if (!sound) return -1;
    // Channel -1 picks a free one, and the call fails when all are busy. A loop count of -1
    // repeats without end, 0 plays once.
    int channel = Mix_PlayChannel(-1, sound->chunk, loop ? -1 : 0);
    if (channel < 0) return -1;
    // Volume belongs to the channel and outlasts a sound, so it is set on every play.
    Mix_Volume(channel, mixVolume(volume));
    // Balance rather than a split, so a centred sound keeps its full loudness on both sides.
    pan = std::clamp(pan, -1.0f, 1.0f);
    auto side = [](float gain) { return static_cast<Uint8>(gain * 255 + 0.5f); };
    // Pan 0.5 gives 128 on the left and 255 on the right.
    Mix_SetPanning(channel, side(pan > 0 ? 1 - pan : 1), side(pan < 0 ? 1 + pan : 1));
    return channel;
}

double AudioDevice::getDuration(const std::string& fullPath) const {
    auto found = _sounds.find(fullPath);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!_open || found == _sounds.end() || !Mix_QuerySpec(&frequency, &format, &channels)) return 0.0;
    // Chunk lengths are in bytes of the output format, hence the query for the real one. At 44100
    // Hz, 2 channels and 16 bits, a second takes 176400 bytes, so 88200 bytes last 0.5 s.
    const double bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond > 0 ? found->second->chunk->alen / bytesPerSecond : 0.0;
}

void AudioDevice::setVolume(float volume) {
    // Changes the channels as they are now; a later play() sets its own channel's volume again.
    if (_open) Mix_Volume(-1, mixVolume(volume));
}

void AudioDevice::stopAll() {
    // Music is not on these channels, so it goes on.
    if (_open) Mix_HaltChannel(-1);
}

void AudioDevice::pauseMusic() {
    if (_open) Mix_PauseMusic();
}

void AudioDevice::resumeMusic() {
    if (_open) Mix_ResumeMusic();
}

} // namespace engine
