#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// The sound output. It opens on first use; where no audio device can be opened every call does nothing, so the app
// runs silent rather than failing. Main thread only.
class AudioDevice {
public:
    static AudioDevice* getInstance();

    bool open(); // true when sound can be played
    bool isOpen() const { return _open; }
    void close(); // stops everything and frees every loaded sound

    // Decodes the file (WAV, MP3, ...) and keeps it for later plays; false when it cannot be read.
    bool preload(const std::string& fullPath);
    // Starts the sound on a free channel, overlapping whatever plays; volume 0..1, pan -1 (left) .. 1 (right).
    // Returns the channel, or -1 when nothing plays.
    int play(const std::string& fullPath, bool loop, float volume, float pan);
    // How long one play of a loaded sound lasts, in seconds; 0 when it is not loaded.
    double getDuration(const std::string& fullPath) const;
    void setVolume(float volume); // every effect channel, 0..1
    void stopAll();
    void pauseMusic();
    void resumeMusic();

    static constexpr int kChannels = 16;

private:
    AudioDevice() = default;
    // The decoded sounds are freed when the process ends, so nothing the app preloaded is left to the leak checker.
    ~AudioDevice();
    // A decoded sound, in the mixer's own form.
    struct Sound;
    const Sound* _load(const std::string& fullPath);

    bool _open = false;
    bool _triedToOpen = false;
    std::unordered_map<std::string, std::unique_ptr<Sound>> _sounds;
};

} // namespace engine
