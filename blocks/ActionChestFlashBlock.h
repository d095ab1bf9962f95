#pragma once

#include "blocks/ActionBlock.h"
#include "ui/GeneralSelectPopupDelegate.h"

#include <string>

// Makes the robot's chest light flash, in the colour it last showed, at one of four speeds.
class ActionChestFlashBlock : public ActionBlock, public GeneralSelectPopupDelegate {
public:
    static constexpr float kStepSeconds = 0.4f;
    static constexpr int kSpeedCount = 4;

    // The robot's two timing values of a speed, slow to very fast.
    struct FlashTiming {
        int first;
        int second;
    };
    static constexpr FlashTiming kFlashTimings[kSpeedCount] = {{100, 40}, {60, 30}, {20, 10}, {5, 5}};

    static ActionChestFlashBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                         const engine::Color3B& executingColour,
                                         const engine::Color4B& captionTextColour, const engine::Color3B& buttonColour,
                                         const engine::Color4B& valueTextColour);

    void setProjectType(int type) override;
    rapidjson::Value convertToJsonValue(rapidjson::Document::AllocatorType& allocator) override;
    void loadJsonValue(int projectType, const rapidjson::Value& object) override;

    using ControlBlockNode::init;
    virtual bool init(const std::string& picture, const engine::Color3B& blockColour,
                      const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                      const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);
    void popupDidSelect(GeneralSelectPopup* popup, GeneralSelectableItem item) override;

    // Any value is kept and saved; one outside 0..3 leaves the value text as it was and flashes nothing.
    void setSpeed(int speed);
    int getSpeed() const { return speed; }

protected:
    void _sendRobotCommand(ToboRobot* robot) override;
    BaseControlPopup* _createPicker() override;

private:
    ActionChestFlashBlock();

    int speed = 1;
};
