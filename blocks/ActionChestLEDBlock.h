/*
 * Declares an action block whose one setting is a colour. The colour reaches it from init, from
 * the picker as its delegate, or from a loaded project, and leaves it through the robot command or
 * the saved project.
 */
#pragma once

#include "blocks/ActionBlock.h"
#include "ui/SelectLEDColorPopupDelegate.h"

#include <string>

// Sets the robot's chest light to a colour, shown as the colour of its edit button.
class ActionChestLEDBlock : public ActionBlock, public SelectLEDColorPopupDelegate {
public:
    // Init hands this to _initActionFace, which stores it as the block's action duration.
    static constexpr float kStepSeconds = 0.4f;
    // The chest light's own white is sent with less green.
    static constexpr engine::Color3B kSentWhite{255, 160, 255};
    // Given to the colour picker in place of the block's own colour.
    static constexpr engine::Color3B kPickerBarColour{51, 152, 219};

    static ActionChestLEDBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                       const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                                       const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);

    void setProjectType(int type) override;
    rapidjson::Value convertToJsonValue(rapidjson::Document::AllocatorType& allocator) override;
    void loadJsonValue(int projectType, const rapidjson::Value& object) override;

    using ControlBlockNode::init;
    virtual bool init(const std::string& picture, const engine::Color3B& blockColour,
                      const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                      const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);
    void popupDidPickColor(SelectLEDColorPopup* popup, const engine::Color3B& color) override;

    // Stores the colour and tints both button images, so it may be called only after the face has
    // been built.
    void setLEDColor(const engine::Color3B& color);
    // The reference is to the member itself and shows later changes; copy it to keep an old
    // colour.
    const engine::Color3B& getLEDColor() const { return ledColor; }

protected:
    void _sendRobotCommand(ToboRobot* robot) override;
    BaseControlPopup* _createPicker() override;

private:
    ActionChestLEDBlock();

    engine::Color3B ledColor{0, 255, 0};
};
