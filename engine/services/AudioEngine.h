#pragma once

#include <string>
#include <vector>

namespace engine {

// Sound effects and the background-music switch. Paths go through the resource search order. Every request is
// recorded (what was asked, what it resolved to, when), so a headless run can tell what would have been heard;
// without an audio device nothing sounds and nothing fails. Main thread only.
class AudioEngine {
public:
    struct PlayedEffect {
        std::string path;     // as asked, e.g. "sounds/sfx_plinkit_click.mp3"
        std::string fullPath; // empty when no such file exists (then nothing plays)
        double time;          // engine time of the request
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

    const std::vector<PlayedEffect>& getPlayedEffects() const { return _played; }
    const std::vector<std::string>& getPreloadedEffects() const { return _preloaded; }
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
