/*
 * Plays sound effects through SDL_mixer, which is loaded at run time and opened by the first sound
 * asked for. Both preload and play go through _load, which opens the device, decodes the file and
 * caches it by full path until close. If the library or the device is missing, the calls turn into
 * no-ops or report failure, and the program runs on in silence.
 */
#include "engine/backend/AudioDevice.h"

#include "engine/backend/SharedLibrary.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kLogTag = "AudioDevice";
constexpr int kFrequencyHz = 44100;
constexpr int kBufferSamples = 1024;

// SDL_mixer's own name for its 2.x library.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// Maps 0..1 to the mixer's 0..128, rounding to the nearest step: 0.3 gives 38.4, so 38. Values
// outside the range are clamped first.
int mixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// The mixer's functions. The library, and the many codec libraries it brings, are loaded with the first sound, not
// at start: a launch plays nothing and would only wait for them.
struct Mixer {
    // The decltype only names each function's type and does not use the function, so these fields
    // need no linking against the mixer library.
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_QuerySpec) querySpec;
    decltype(&Mix_LoadWAV) loadWav;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_SetPanning) setPanning;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_HaltMusic) haltMusic;
    decltype(&Mix_PauseMusic) pauseMusic;
    decltype(&Mix_ResumeMusic) resumeMusic;
};

// Null (and logged) when the library or one of its functions is missing. Loaded once, kept for the process.
const Mixer* loadMixer() {
    // A failure is remembered as well: once this is null, closing and reopening the device does
    // not try the library again.
    static const Mixer* const loaded = []() -> const Mixer* {
        SharedLibrary library;
        if (!library.load(kMixerLibrary)) {
            Log::printf(LogPriority::Info, kLogTag, "no sound mixer, running silent: %s", library.getError().c_str());
            return nullptr;
        }
        static Mixer mixer;
        const bool complete = library.find(mixer.init, "Mix_Init") && library.find(mixer.quit, "Mix_Quit") &&
                              library.find(mixer.openAudio, "Mix_OpenAudio") &&
                              library.find(mixer.closeAudio, "Mix_CloseAudio") &&
                              library.find(mixer.allocateChannels, "Mix_AllocateChannels") &&
                              library.find(mixer.querySpec, "Mix_QuerySpec") &&
                              library.find(mixer.loadWav, "Mix_LoadWAV") &&
                              library.find(mixer.freeChunk, "Mix_FreeChunk") &&
                              library.find(mixer.playChannel, "Mix_PlayChannel") &&
                              library.find(mixer.volume, "Mix_Volume") &&
                              library.find(mixer.setPanning, "Mix_SetPanning") &&
                              library.find(mixer.haltChannel, "Mix_HaltChannel") &&
                              library.find(mixer.haltMusic, "Mix_HaltMusic") &&
                              library.find(mixer.pauseMusic, "Mix_PauseMusic") &&
                              library.find(mixer.resumeMusic, "Mix_ResumeMusic");
        if (complete) return &mixer;
        Log::printf(LogPriority::Info, kLogTag, "the sound mixer is incomplete, running silent: %s",
                    library.getError().c_str());
        return nullptr;
    }();
    return loaded;
}

// The mixer of an open device.
const Mixer& mixer() {
    // Valid only after loadMixer has returned non-null, which holds whenever _open is true or a
    // Sound exists.
    return *loadMixer();
}

} // namespace

// One decoded sound. Copying is disabled because two owners would free the same chunk twice.
struct AudioDevice::Sound {
    explicit Sound(Mix_Chunk* decoded) : chunk(decoded) {}
    ~Sound() { mixer().freeChunk(chunk); }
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

// Tries once and remembers the outcome, so after a failure later sounds do not repeat the attempt.
// A call to close clears that memory.
bool AudioDevice::open() {
    if (_open || _triedToOpen) return _open;
    _triedToOpen = true;
    const Mixer* mix = loadMixer();
    if (!mix) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::printf(LogPriority::Info, kLogTag, "no audio, running silent: %s", SDL_GetError());
        return false;
    }
    // The result is not checked, so missing MP3 support does not keep the device from opening.
    mix->init(MIX_INIT_MP3);
    if (mix->openAudio(kFrequencyHz, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        Log::printf(LogPriority::Info, kLogTag, "no audio device, running silent: %s", Mix_GetError());
        // Undone here because _open is still false, and close skips these steps in that case.
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix->allocateChannels(kChannels);
    _open = true;
    return true;
}

// The order matters: playback is halted first so no channel still uses a chunk, the chunks are
// freed while the mixer is open, and only then are the mixer and SDL audio shut down.
void AudioDevice::close() {
    if (_open) {
        mixer().haltChannel(-1);
        mixer().haltMusic();
    }
    _sounds.clear();
    if (_open) {
        mixer().closeAudio();
        mixer().quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    _open = false;
    _triedToOpen = false;
}

// The returned sound belongs to the cache and stays valid until close. A failed load is not
// cached, so the next request tries the file again.
const AudioDevice::Sound* AudioDevice::_load(const std::string& fullPath) {
    if (fullPath.empty() || !open()) return nullptr;
    auto found = _sounds.find(fullPath);
    if (found != _sounds.end()) return found->second.get();
    Mix_Chunk* chunk = mixer().loadWav(fullPath.c_str());
    if (!chunk) {
        Log::printf(LogPriority::Warn, kLogTag, "cannot load %s: %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    return _sounds.emplace(fullPath, std::make_unique<Sound>(chunk)).first->second.get();
}

bool AudioDevice::preload(const std::string& fullPath) {
    return _load(fullPath) != nullptr;
}

int AudioDevice::play(const std::string& fullPath, bool loop, float volume, float pan) {
    const Sound* sound = _load(fullPath);
    if (!sound) return -1;
    // The first -1 asks for any free channel. The last argument counts extra repeats: -1 loops for
    // ever and 0 plays once. With no free channel the call fails and play returns -1.
    int channel = mixer().playChannel(-1, sound->chunk, loop ? -1 : 0);
    if (channel < 0) return -1;
    // A channel keeps the volume of its previous sound, so it is set again for each play.
    mixer().volume(channel, mixVolume(volume));
    // Balance rather than a split, so a centred sound keeps its full loudness on both sides.
    pan = std::clamp(pan, -1.0f, 1.0f);
    auto side = [](float gain) { return static_cast<Uint8>(gain * 255 + 0.5f); };
    // Only the side away from the pan is turned down: pan 0.5 gives left 128 and right 255, and
    // pan -1 gives left 255 and right 0.
    mixer().setPanning(channel, side(pan > 0 ? 1 - pan : 1), side(pan < 0 ? 1 + pan : 1));
    return channel;
}

// Works only for sounds already loaded, and returns 0 otherwise. Chunks are converted to the
// device's format on loading, so its byte rate applies: at 44100 Hz, 2 channels and 16 bits that
// is 176400 bytes a second, and a chunk of 352800 bytes lasts 2 seconds.
double AudioDevice::getDuration(const std::string& fullPath) const {
    auto found = _sounds.find(fullPath);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!_open || found == _sounds.end() || !mixer().querySpec(&frequency, &format, &channels)) return 0.0;
    const double bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond > 0 ? found->second->chunk->alen / bytesPerSecond : 0.0;
}

// Applies to all channels at once, but a later play sets its own channel's volume over it.
void AudioDevice::setVolume(float volume) {
    if (_open) mixer().volume(-1, mixVolume(volume));
}

// Halts the effect channels only; music and the cached sounds are left alone.
void AudioDevice::stopAll() {
    if (_open) mixer().haltChannel(-1);
}

// Affects the music stream, not the effect channels, and does not open a closed device.
void AudioDevice::pauseMusic() {
    if (_open) mixer().pauseMusic();
}

void AudioDevice::resumeMusic() {
    if (_open) mixer().resumeMusic();
}

} // namespace engine
