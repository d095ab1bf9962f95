#pragma once

#include "blocks/EventStartBlock.h"
#include "blocks/SensorEventFace.h"
#include "robot/ToboRobotTypes.h"
#include "ui/GeneralSelectPopupDelegate.h"

#include <cstdint>
#include <string>

// Starts its chain each time its robot sees the chosen hand gesture; arming it puts the robot in hand-gesture mode.
class EventSwipeBlock : public EventStartBlock, public GeneralSelectPopupDelegate {
public:
    static EventSwipeBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                   const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                                   const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);

    // Arms the block on its own robot; Play gives none.
    void executeBlock(ToboRobot* robot) override;
    rapidjson::Value convertToJsonValue(rapidjson::Document::AllocatorType& allocator) override;
    void loadJsonValue(int projectType, const rapidjson::Value& object) override;

    using EventStartBlock::init;
    bool init(const std::string& picture, const engine::Color3B& blockColour, const engine::Color3B& executingColour,
              const engine::Color4B& captionTextColour, const engine::Color3B& buttonColour,
              const engine::Color4B& valueTextColour) override;
    void popupDidSelect(GeneralSelectPopup* popup, GeneralSelectableItem item) override;

    void setGesture(kToboGestureValue value);
    kToboGestureValue getGesture() const { return gestureVal; }
    void selGestureButtonAction(engine::Ref* sender);
    // Starts the chain on a matching report of the chosen robot, unless the chain is running.
    void handleToboNotification(engine::EventCustom* event);

    const SensorEventFace& getSensorFace() const { return sensorFace; }

private:
    EventSwipeBlock();

    kToboGestureValue gestureVal = kToboGestureLeft;
    SensorEventFace sensorFace;
};
