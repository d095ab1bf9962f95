/*
 * Ties a single volume number to the block's face, its picker, its place in the saved program and
 * the command sent to the robot. The base class drives the block through the overridden methods,
 * while the picker answers through its delegate method.
 */
#pragma once

#include "blocks/ActionBlock.h"
#include "ui/SelectDistancePopupDelegate.h"

#include <string>

// Sets the robot's speaker volume. The block keeps any stored number as it is; only the picker has a range.
class ActionSetVolumeBlock : public ActionBlock, public SelectDistancePopupDelegate {
public:
    // Passed by init to _initActionFace as the block's step time.
    static constexpr float kStepSeconds = 0.2f;

    static ActionSetVolumeBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                        const engine::Color3B& executingColour,
                                        const engine::Color4B& captionTextColour, const engine::Color3B& buttonColour,
                                        const engine::Color4B& valueTextColour);

    rapidjson::Value convertToJsonValue(rapidjson::Document::AllocatorType& allocator) override;
    void loadJsonValue(int projectType, const rapidjson::Value& object) override;

    using ControlBlockNode::init;
    // This overload would hide the base class's init, which the using declaration above keeps
    // callable.
    virtual bool init(const std::string& picture, const engine::Color3B& blockColour,
                      const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                      const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);
    void popupDidSelectDistance(SelectDistancePopup* popup, int value) override;

    // Writes to the value label, so it may be called only after init has succeeded.
    void setVolume(int volume);
    int getVolume() const { return volume; }

protected:
    void _sendRobotCommand(ToboRobot* robot) override;
    BaseControlPopup* _createPicker() override;

private:
    ActionSetVolumeBlock();

    int volume = 4;
};
