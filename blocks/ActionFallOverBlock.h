/*
 * Declares an action block whose one setting is a fall direction. It is the delegate of its own
 * picker, and the direction it holds is what the robot command sends and the project file stores.
 */
#pragma once

#include "blocks/ActionBlock.h"
#include "robot/ToboRobotTypes.h"
#include "ui/GeneralSelectPopupDelegate.h"

#include <string>

// Makes the robot fall over forward or backward.
class ActionFallOverBlock : public ActionBlock, public GeneralSelectPopupDelegate {
public:
    // Becomes the block's action duration through _initActionFace.
    static constexpr float kStepSeconds = 1.f;

    static ActionFallOverBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                       const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                                       const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);

    rapidjson::Value convertToJsonValue(rapidjson::Document::AllocatorType& allocator) override;
    void loadJsonValue(int projectType, const rapidjson::Value& object) override;

    using ControlBlockNode::init;
    // Sets the direction to back after building the face; false means that the shared init failed
    // and no direction was set.
    virtual bool init(const std::string& picture, const engine::Color3B& blockColour,
                      const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                      const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);
    // Only the item's value is used; its title, picture and colours matter to the picker alone.
    void popupDidSelect(GeneralSelectPopup* popup, GeneralSelectableItem item) override;

    // Every direction but back counts as forward on the face and in the picker, and is sent as it is.
    void setFallDirection(kToboPositionValue direction);
    kToboPositionValue getFallDirection() const { return fallDirection; }

protected:
    void _sendRobotCommand(ToboRobot* robot) override;
    BaseControlPopup* _createPicker() override;

private:
    ActionFallOverBlock();

    // Init sets the same direction again through the setter, which also writes the button's text.
    kToboPositionValue fallDirection = kToboPositionFallBack;
};
