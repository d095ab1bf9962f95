#pragma once

#include "blocks/ActionBlock.h"
#include "robot/ToboRobotTypes.h"
#include "ui/SelectHeadLEDPopupDelegate.h"

#include <string>

// Sets the robot's left and right head lights to off, on, slow or fast blinking. Standard edition only.
class ActionHeadLightBlock : public ActionBlock, public SelectHeadLEDPopupDelegate {
public:
    static constexpr float kStepSeconds = 0.4f;

    static ActionHeadLightBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                        const engine::Color3B& executingColour,
                                        const engine::Color4B& captionTextColour, const engine::Color3B& buttonColour,
                                        const engine::Color4B& valueTextColour);

    rapidjson::Value convertToJsonValue(rapidjson::Document::AllocatorType& allocator) override;
    void loadJsonValue(int projectType, const rapidjson::Value& object) override;

    using ControlBlockNode::init;
    virtual bool init(const std::string& picture, const engine::Color3B& blockColour,
                      const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                      const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);
    void popupDidPickLightStatus(SelectHeadLEDPopup* popup, int left, int right) override;

    // Any value is kept and saved; one outside 0..3 shows no text and is sent as on.
    void setLeftStatus(int status);
    void setRightStatus(int status);
    int getLeftStatus() const { return leftStatus; }
    int getRightStatus() const { return rightStatus; }
    // The status as the robot is sent it.
    kToboHeadLedValue getHeadLEDValue(int status) const;
    // Right light first, as the picker shows the two lights.
    void updateLEDLabel();

protected:
    void _sendRobotCommand(ToboRobot* robot) override;
    BaseControlPopup* _createPicker() override;

private:
    ActionHeadLightBlock();

    int leftStatus = 2;
    int rightStatus = 2;
};
