/*
 * Turns effect names into files, hands them to the audio device and keeps a timed record of the
 * requests. playEffect resolves the path, writes its entry and only then asks the device to play,
 * so a request that fails is on record too. Volume and the music switch are kept here and passed
 * on at each change.
 */
#include "engine/services/AudioEngine.h"

#include "engine/backend/AudioDevice.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    const double now = Director::getInstance()->getTotalTime();
    // Engine time rather than the device's channels: a headless run and a test see the same record whatever the
    // machine's speed.
    std::erase_if(_played, [now](const PlayedEffect& effect) { return effect.endTime < now; });
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    // Entered with an end time equal to its start, so a request that returns 0 below stays until
    // the next request at a later engine time.
    _played.push_back({path, fullPath, now, now});
    if (fullPath.empty()) return 0;
    float volume = std::isfinite(gain) ? _effectsVolume * std::clamp(gain, 0.0f, 1.0f) : _effectsVolume;
    AudioDevice* device = AudioDevice::getInstance();
    if (device->play(fullPath, loop, volume, std::isfinite(pan) ? pan : 0.0f) < 0) return 0;
    // A 2 second sound asked for at 10 ends at 12 and is dropped by the first request after that;
    // infinity never compares below the current time, so a loop stays.
    _played.back().endTime = loop ? std::numeric_limits<double>::infinity() : now + device->getDuration(fullPath);
    return _nextId++;
}

void AudioEngine::preloadEffect(const std::string& path) {
    if (std::find(_preloaded.begin(), _preloaded.end(), path) == _preloaded.end()) _preloaded.push_back(path);
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (!fullPath.empty()) AudioDevice::getInstance()->preload(fullPath);
}

void AudioEngine::stopAllEffects() {
    AudioDevice::getInstance()->stopAll();
    _played.clear();
}

void AudioEngine::setEffectsVolume(float volume) {
    // std::clamp would let NaN through, so a value that is not finite becomes full volume instead.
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
    _played.clear();
}

void AudioEngine::clearRecord() {
    _played.clear();
    _preloaded.clear();
}

} // namespace engine
