#pragma once

#include "ui/GeneralSelectPopup.h"

// The list picker of the chest-flash block: four flash speeds, with a chest light on the preview that blinks at the
// selected speed. It reports through GeneralSelectPopupDelegate with the item whose value is the speed.
class SelectChestFlashPopup : public GeneralSelectPopup {
public:
    // Speed 0 (slow) to 3 (very fast); any other speed opens on the first choice.
    static SelectChestFlashPopup* create(int projectType, int flashSpeed, const engine::Color3B& barColor,
                                         const engine::Color3B& titleColor, const std::string& title);

    void buttonAction(engine::Ref* sender) override;
    using GeneralSelectPopup::init;
    virtual bool init(int projectType, int flashSpeed, const engine::Color3B& barColor,
                      const engine::Color3B& titleColor, const std::string& title);

    // Stores the speed and restarts the blinking at its times.
    void setSpeed(int speed);
    int getSpeed() const { return _speed; }
    engine::Sprite* getLight() const { return _light; }

    struct FlashTimes {
        float onSeconds;
        float offSeconds;
    };
    // Every speed outside 1 to 3 blinks as speed 0.
    static FlashTimes getFlashTimes(int speed);

private:
    SelectChestFlashPopup() = default;

    int _speed = 0;
    engine::Sprite* _light = nullptr; // a child of the preview
};
