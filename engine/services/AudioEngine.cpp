#include "engine/services/AudioEngine.h"

#include "engine/backend/AudioDevice.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    _played.push_back({path, fullPath, Director::getInstance()->getTotalTime()});
    if (fullPath.empty()) return 0;
    float volume = std::isfinite(gain) ? _effectsVolume * std::clamp(gain, 0.0f, 1.0f) : _effectsVolume;
    if (AudioDevice::getInstance()->play(fullPath, loop, volume, std::isfinite(pan) ? pan : 0.0f) < 0) return 0;
    return _nextId++;
}

void AudioEngine::preloadEffect(const std::string& path) {
    _preloaded.push_back(path);
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (!fullPath.empty()) AudioDevice::getInstance()->preload(fullPath);
}

void AudioEngine::stopAllEffects() {
    AudioDevice::getInstance()->stopAll();
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    AudioDevice::getInstance()->setVolume(_effectsVolume);
}

void AudioEngine::pauseBackgroundMusic() {
    _musicPaused = true;
    AudioDevice::getInstance()->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    _musicPaused = false;
    AudioDevice::getInstance()->resumeMusic();
}

void AudioEngine::end() {
    AudioDevice::getInstance()->close();
}

void AudioEngine::clearRecord() {
    _played.clear();
    _preloaded.clear();
}

} // namespace engine
