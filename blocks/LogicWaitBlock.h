#pragma once

#include "blocks/ControlBlockNode.h"
#include "blocks/StandardBlockFace.h"
#include "ui/NumPadPopupDelegate.h"

#include <string>

// Pauses its chain for a whole number of seconds (its step time) and sends nothing to the robot.
class LogicWaitBlock : public ControlBlockNode, public NumPadPopupDelegate {
public:
    static constexpr int kDigitLimit = 5;

    static LogicWaitBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                  const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                                  const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);

    using ControlBlockNode::init;
    virtual bool init(const std::string& picture, const engine::Color3B& blockColour,
                      const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                      const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);

    void popupDidEnterNumber(NumPadPopup* popup, int value) override;

    // The step time in whole seconds, shown on the button.
    void setDelayTime(int seconds);
    // Opens the number pad at the current seconds.
    void buttonAction(engine::Ref* sender);

    void setIsShowHeadAttachPart(bool show) override { face.setIsShowHeadAttachLine(show); }
    void setIsShowTailAttachPart(bool show) override { face.setIsShowTailAttachLine(show); }
    void setIsExecuting(bool executing) override;
    // Whole seconds only: a stored 2.5 waits 2.
    void loadJsonValue(int projectType, const rapidjson::Value& object) override;

    const StandardBlockFace& getFace() const { return face; }

private:
    LogicWaitBlock();

    StandardBlockFace face;
};
