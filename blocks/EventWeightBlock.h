#pragma once

#include "blocks/EventStartBlock.h"
#include "blocks/SensorEventFace.h"
#include "ui/SelectDistancePopupDelegate.h"

#include <cstdint>
#include <string>

// Starts its chain each time its robot reads a weight at or above the chosen one. From the moment it has a robot
// it asks for a reading every 0.2 s, whether a program runs or not.
class EventWeightBlock : public EventStartBlock, public SelectDistancePopupDelegate {
public:
    static constexpr int kWeightPollActionTag = 989;
    static constexpr float kWeightPollSeconds = 0.2f;
    static constexpr int kMaximumWeight = 254;

    static EventWeightBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                    const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                                    const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);
    ~EventWeightBlock() override;

    // Arms the block on its own robot; Play gives none.
    void executeBlock(ToboRobot* robot) override;
    rapidjson::Value convertToJsonValue(rapidjson::Document::AllocatorType& allocator) override;
    void loadJsonValue(int projectType, const rapidjson::Value& object) override;

    using EventStartBlock::init;
    bool init(const std::string& picture, const engine::Color3B& blockColour, const engine::Color3B& executingColour,
              const engine::Color4B& captionTextColour, const engine::Color3B& buttonColour,
              const engine::Color4B& valueTextColour) override;
    void popupDidSelectDistance(SelectDistancePopup* popup, int value) override;

    void setWeight(int value);
    int getWeight() const { return weight; }
    void selWeightButtonAction(engine::Ref* sender);
    // Starts the chain on a matching report of the chosen robot, unless the chain is running.
    void handleToboNotification(engine::EventCustom* event);
    // Asks the chosen robot for a reading, which comes back as a weight event; nothing without a robot.
    void requestWeightValue();

    const SensorEventFace& getSensorFace() const { return sensorFace; }

private:
    EventWeightBlock();

    int32_t weight = 5;
    SensorEventFace sensorFace;
};
