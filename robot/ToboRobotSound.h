#pragma once

#include "robot/ToboObject.h"
#include "robot/ToboRobotTypes.h"

#include <cstdint>

// The arguments of one standard-edition robot sound. Made autoreleased; the caller passes it on in the same frame.
class ToboRobotSound : public ToboObject {
public:
    // A missing volume is -1 and a missing delay 0.
    static ToboRobotSound* create(kToboSoundFileValue file);
    static ToboRobotSound* create(kToboSoundFileValue file, int32_t delay);
    static ToboRobotSound* create(kToboSoundFileValue file, int32_t delay, int32_t volume);

    bool init(kToboSoundFileValue file, int32_t delay, int32_t volume);

    virtual int32_t getSoundVolume() const { return _soundVolume; }
    virtual void setSoundVolume(int32_t volume) { _soundVolume = volume; }
    virtual int32_t getSoundDelay() const { return _soundDelay; }
    virtual void setSoundDelay(int32_t delay) { _soundDelay = delay; }
    virtual kToboSoundFileValue getSoundFile() const { return _soundFile; }
    virtual void setSoundFile(kToboSoundFileValue file) { _soundFile = file; }

private:
    int32_t _soundVolume = -1;
    int32_t _soundDelay = 0;
    kToboSoundFileValue _soundFile = 0;
};
