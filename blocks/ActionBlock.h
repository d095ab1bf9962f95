#pragma once

#include "blocks/ControlBlockNode.h"
#include "blocks/StandardBlockFace.h"

#include <string>

namespace engine {
class Label;
class MenuItemImage;
class Sprite;
} // namespace engine

class BaseControlPopup;

// What every action block shares: the standard face with one wide edit button and its value text, the attach lines
// and the body tint that follow the chain protocol, a step that sends the kind's one robot command at its start, and
// an edit button that opens the kind's picker through the show-popup event. The picker is owned by the scene that
// shows it and holds the block only as its delegate; the block keeps no pointer to it.
class ActionBlock : public ControlBlockNode {
public:
    // The value text may take this share of the edit button's width before it is scaled down.
    static constexpr float kValueTextWidthShare = 0.9f;

    // The base step first; only with a robot is the kind's command sent, at once.
    void executeBlock(ToboRobot* robot) override;
    void setIsShowHeadAttachPart(bool show) override { face.setIsShowHeadAttachLine(show); }
    void setIsShowTailAttachPart(bool show) override { face.setIsShowTailAttachLine(show); }
    void setIsExecuting(bool executing) override;

    // The edit button's callback.
    void buttonAction(engine::Ref* sender);

    engine::Sprite* getBlockSprite() const { return face.getBlockSprite(); }
    engine::Label* getCaptionLabel() const { return face.getCaptionLabel(); }
    engine::MenuItemImage* getEditButton() const { return face.getButton(0); }
    engine::Label* getValueLabel() const { return face.getValueLabel(0); }

protected:
    ActionBlock() = default;

    // The base init with the colours, the kind's step time, and the face with the kind's caption and the value text
    // "1". False only when the base init fails.
    bool _initActionFace(const std::string& picture, const engine::Color3B& blockColour,
                         const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                         const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour,
                         float stepSeconds);

    // The kind's command, sent when its step starts on a robot (never null).
    virtual void _sendRobotCommand(ToboRobot* robot) = 0;
    // A new autoreleased picker with this block as its delegate, or null.
    virtual BaseControlPopup* _createPicker() = 0;

    // Long value texts are scaled down to fit the edit button.
    void _fitValueText();
    // The pickers' title colour of the edition: white on the standard bar, black on the licensed one.
    engine::Color3B _getTitleColour() const;

    StandardBlockFace face;
};
