/*
 * Builds the arguments of one robot sound: the shorter create calls fill in delay 0 and volume -1,
 * and all end in the three-argument one, which allocates, fills and autoreleases the object.
 */
#include "robot/ToboRobotSound.h"

ToboRobotSound* ToboRobotSound::create(kToboSoundFileValue file) {
    return create(file, 0, -1);
}

ToboRobotSound* ToboRobotSound::create(kToboSoundFileValue file, int32_t delay) {
    return create(file, delay, -1);
}

ToboRobotSound* ToboRobotSound::create(kToboSoundFileValue file, int32_t delay, int32_t volume) {
    auto* sound = new ToboRobotSound();
    sound->init(file, delay, volume);
    sound->autorelease();
    return sound;
}

bool ToboRobotSound::init(kToboSoundFileValue file, int32_t delay, int32_t volume) {
    _soundFile = file;
    _soundDelay = delay;
    _soundVolume = volume;
    return true;
}
