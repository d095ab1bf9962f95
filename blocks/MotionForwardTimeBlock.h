#pragma once

#include "blocks/ControlBlockNode.h"
#include "blocks/StandardBlockFace.h"
#include "ui/SelectDistancePopupDelegate.h"
#include "ui/SelectSpeedPopupDelegate.h"

#include <cstdint>
#include <string>

// Drives the robot forward for a number of seconds at a speed: the drive starts with the block's step and is
// stopped by a short drive at the lowest speed when the step ends, or at once when the chain is stopped.
class MotionForwardTimeBlock : public ControlBlockNode,
                               public SelectDistancePopupDelegate,
                               public SelectSpeedPopupDelegate {
public:
    static constexpr int kDefaultTimeSec = 5;
    static constexpr int kDefaultSpeed = 10;
    static constexpr int kMaximumTimeSec = 60;
    static constexpr int kMaximumSpeed = 30;
    // The stop command: a drive this long at this speed.
    static constexpr int kStopMilliseconds = 7;
    static constexpr int kStopSpeed = 1;

    static MotionForwardTimeBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                          const engine::Color3B& executingColour,
                                          const engine::Color4B& captionTextColour, const engine::Color3B& buttonColour,
                                          const engine::Color4B& valueTextColour);
    ~MotionForwardTimeBlock() override;

    void executeBlock(ToboRobot* robot) override;
    void setIsShowHeadAttachPart(bool show) override { face.setIsShowHeadAttachLine(show); }
    void setIsShowTailAttachPart(bool show) override { face.setIsShowTailAttachLine(show); }
    void setIsExecuting(bool executing) override;
    rapidjson::Value convertToJsonValue(rapidjson::Document::AllocatorType& allocator) override;
    // The stored step time is not used: it is the drive's seconds.
    void loadJsonValue(int projectType, const rapidjson::Value& object) override;

    using ControlBlockNode::init;
    virtual bool init(const std::string& picture, const engine::Color3B& blockColour,
                      const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                      const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);
    void popupDidSelectDistance(SelectDistancePopup* popup, int value) override;
    void popupDidSelectSpeed(SelectSpeedPopup* popup, int value) override;

    // Any number is taken; a negative time runs for none.
    void setTimeSec(int seconds);
    void setSpeed(int speed);
    // The time button opens the time picker, the speed button the speed picker; any other sender opens nothing.
    void buttonAction(engine::Ref* sender);

    int getTimeSec() const { return timeSec; }
    int getSpeed() const { return speed; }
    engine::MenuItemImage* getTimeButton() const { return face.getButton(1); }
    engine::MenuItemImage* getSpeedButton() const { return face.getButton(0); }
    engine::Label* getTimeLabel() const { return face.getValueLabel(1); }
    engine::Label* getSpeedLabel() const { return face.getValueLabel(0); }
    const StandardBlockFace& getFace() const { return face; }

protected:
    // The direction's texts and commands.
    struct Direction {
        int32_t controlType;
        const char* speedTitleKey;
        bool backward;
    };

    explicit MotionForwardTimeBlock(const Direction& direction);

    // Stops the robot the step was given, or, when the chain is stopped, the one it is driving.
    void _endExecuteBlock(ToboRobot* robot) override;

private:
    void _drive(ToboRobot* robot, int milliseconds, int driveSpeed);
    void _letGoOfRobot();

    Direction direction;
    ToboRobot* lastRobot = nullptr; // one reference held while driving
    int32_t speed = kDefaultSpeed;
    int32_t timeSec = kDefaultTimeSec;
    StandardBlockFace face;
};
