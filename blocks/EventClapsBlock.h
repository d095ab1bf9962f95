#pragma once

#include "blocks/EventStartBlock.h"
#include "blocks/SensorEventFace.h"
#include "ui/SelectDistancePopupDelegate.h"

#include <cstdint>
#include <string>

// Starts its chain each time its robot hears the chosen number of claps; arming it switches clap detection on.
class EventClapsBlock : public EventStartBlock, public SelectDistancePopupDelegate {
public:
    static constexpr int kMinimumClaps = 1;
    static constexpr int kMaximumClaps = 9;

    static EventClapsBlock* create(const std::string& picture, const engine::Color3B& blockColour,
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
    void popupDidSelectDistance(SelectDistancePopup* popup, int value) override;

    void setNumOfClaps(int value);
    int getNumOfClaps() const { return numOfClaps; }
    void selClapsButtonAction(engine::Ref* sender);
    // Starts the chain on a matching report of the chosen robot, unless the chain is running.
    void handleToboNotification(engine::EventCustom* event);

    const SensorEventFace& getSensorFace() const { return sensorFace; }

private:
    EventClapsBlock();

    int32_t numOfClaps = 3;
    SensorEventFace sensorFace;
};
