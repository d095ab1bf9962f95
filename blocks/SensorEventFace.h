#pragma once

#include "engine/scene/MenuItem.h"
#include "robot/RobotConstants.h"
#include "robot/ToboRobotTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class EventCustom;
class EventListenerCustom;
class Label;
class MenuItemImage;
} // namespace engine

class EventStartBlock;
class GeneralSelectPopupDelegate;
class SelectDistancePopup;
class SelectDistancePopupDelegate;
class ToboRobotEventInfo;

// What the four sensor event blocks add to the event face: a value button left of the robot button with the chosen
// value on it, and a listener of the robot's reports. The button and label are children of the block (the scene
// graph owns them); the face keeps plain pointers and holds the listener.
class SensorEventFace {
public:
    static constexpr const char* kValueButtonPicture = "res/SmallEditSection.png";
    static constexpr float kValueFontSize = 14.f;
    static constexpr float kButtonMargin = 5.f;
    // A value text may fill this share of its button before it is shrunk.
    static constexpr float kValueWidthShare = 0.9f;

    SensorEventFace() = default;
    SensorEventFace(const SensorEventFace&) = delete;
    SensorEventFace& operator=(const SensorEventFace&) = delete;
    ~SensorEventFace();

    // Builds the button beside the block's robot button and listens to robot events.
    void build(EventStartBlock* block, const engine::MenuItem::Callback& buttonAction,
               const std::function<void(engine::EventCustom*)>& onRobotEvent);
    // Shows the text, shrunk to fit the button when it is too wide.
    void setValueText(const std::string& text);

    // One choice of a list picker: its value, its picture in each edition and the key of its title.
    struct Choice {
        int value;
        const char* imageFile[2];
        const char* titleKey;
    };
    // Opens the list picker on the choice whose value is `value` (the first when none is): in the standard edition
    // its buttons take the given colours, in the licensed one the edition's own.
    static void showChoicePicker(const EventStartBlock& block, GeneralSelectPopupDelegate* delegate,
                                 const std::vector<Choice>& choices, int value, const std::string& title,
                                 const engine::Color3B& normalColour, const engine::Color3B& selectedColour);
    // Opens the dial picker that `create` makes from its bar colour, the block's, and its title colour, white on the
    // standard bar and black on the licensed one; `delegate` hears the chosen value.
    static void showDialPicker(
        const EventStartBlock& block, SelectDistancePopupDelegate* delegate,
        const std::function<SelectDistancePopup*(const engine::Color3B& bar, const engine::Color3B& title)>& create);

    // The report of the event, when it is of this type and comes from the block's chosen robot; else null.
    static ToboRobotEventInfo* findReport(const EventStartBlock& block, engine::EventCustom* event,
                                          kToboEventType type);

    engine::MenuItemImage* getValueButton() const { return valueButton; }
    engine::Label* getValueLabel() const { return valueLabel; }

private:
    engine::MenuItemImage* valueButton = nullptr;
    engine::Label* valueLabel = nullptr;
    engine::EventListenerCustom* sensorEventListener = nullptr; // retained
};
