#pragma once

#include "blocks/ControlBlockNode.h"
#include "blocks/StandardBlockFace.h"
#include "ui/SelectRotationPopupDelegate.h"
#include "ui/SelectSpeedPopupDelegate.h"

#include <cstdint>
#include <string>

// Turns the robot on the spot by a signed angle (negative to the left) at a speed. Its step time follows from the
// angle, and from the speed for turns beyond a right angle.
class MotionRotationBlock : public ControlBlockNode,
                            public SelectRotationPopupDelegate,
                            public SelectSpeedPopupDelegate {
public:
    static constexpr int kDefaultAngle = 45;
    static constexpr int kDefaultSpeed = 10;
    static constexpr int kMinimumAngle = -360;
    static constexpr int kHalfAngleRange = 360;
    static constexpr int kMaximumSpeed = 24;

    static MotionRotationBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                       const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                                       const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);

    void executeBlock(ToboRobot* robot) override;
    void setIsShowHeadAttachPart(bool show) override { face.setIsShowHeadAttachLine(show); }
    void setIsShowTailAttachPart(bool show) override { face.setIsShowTailAttachLine(show); }
    void setIsExecuting(bool executing) override;
    rapidjson::Value convertToJsonValue(rapidjson::Document::AllocatorType& allocator) override;
    // The stored step time is not used: it follows from the angle and the speed.
    void loadJsonValue(int projectType, const rapidjson::Value& object) override;

    using ControlBlockNode::init;
    virtual bool init(const std::string& picture, const engine::Color3B& blockColour,
                      const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                      const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);
    void popupDidSelectRotation(SelectRotationPopup* popup, int value) override;
    void popupDidSelectSpeed(SelectSpeedPopup* popup, int value) override;

    // The turn's angle. It hides the node's own rotation on purpose: a turn block never turns itself on the canvas.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    void setRotation(int degrees);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    // Any speed is kept and sent; in the step time a speed below 1 counts as 1.
    void setSpeed(int value);
    // The angle button opens the rotation picker, the speed button the speed picker; any other sender opens nothing.
    void buttonAction(engine::Ref* sender);

    int getAngle() const { return angle; }
    int getSpeed() const { return speed; }
    engine::MenuItemImage* getAngleButton() const { return face.getButton(1); }
    engine::MenuItemImage* getSpeedButton() const { return face.getButton(0); }
    engine::Label* getAngleLabel() const { return face.getValueLabel(1); }
    engine::Label* getSpeedLabel() const { return face.getValueLabel(0); }
    const StandardBlockFace& getFace() const { return face; }

private:
    MotionRotationBlock();
    void _updateStepTime();

    int32_t angle = kDefaultAngle;
    int32_t speed = kDefaultSpeed;
    StandardBlockFace face;
};
