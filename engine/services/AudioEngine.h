#pragma once

#include <string>
#include <vector>

namespace engine {

// Sound effects and the background-music switch. Paths go through the resource search order. Requests are recorded
// (what was asked, what it resolved to, when) while their sound plays, so a headless run can tell what is being
// heard; without an audio device nothing sounds and nothing fails. Main thread only.
class AudioEngine {
public:
    struct PlayedEffect {
        std::string path;     // as asked, e.g. "sounds/sfx_plinkit_click.mp3"
        std::string fullPath; // empty when no such file exists (then nothing plays)
        double time;          // engine time of the request
        double endTime;       // engine time at which one play ends: the request's own time when nothing played
    };

    static AudioEngine* getInstance();

    // Starts the effect over whatever already plays. Returns an id, 0 when nothing started. The pitch is accepted
    // for callers' sake and not applied.
    unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void preloadEffect(const std::string& path);
    void stopAllEffects();
    void setEffectsVolume(float volume); // clamped to 0..1
    float getEffectsVolume() const { return _effectsVolume; }

    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPaused() const { return _musicPaused; }

    // Closes the audio device; the next play opens it again.
    void end();

    // The requests whose sound still plays at the engine time of the latest request, and that request: once the
    // engine time has passed a request's end, the next request drops it. Looping sounds stay until they are stopped.
    const std::vector<PlayedEffect>& getPlayedEffects() const { return _played; }
    const std::vector<std::string>& getPreloadedEffects() const { return _preloaded; } // each path once
    void clearRecord();

private:
    AudioEngine() = default;

    float _effectsVolume = 1.0f;
    bool _musicPaused = false;
    unsigned int _nextId = 1;
    std::vector<PlayedEffect> _played;
    std::vector<std::string> _preloaded;
};

} // namespace engine
