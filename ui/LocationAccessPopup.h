#pragma once

#include "ui/BaseControlPopup.h"

#include <string>

class TouchableLayerColor;

namespace engine {
class Label;
class MenuItemLabel;
} // namespace engine

// A prompt about the location permission that the robot search needs: a fixed English text, Cancel, and Grant,
// which asks the host activity to act and closes the prompt. It slides in from the left and leaves to the left.
// The two prompts differ only in their body and in what Grant asks for.
class LocationAccessPopup : public BaseControlPopup {
public:
    static constexpr const char* kTitle = "LOCATION ACCESS";

    bool init() override;

    // The callback of both buttons: Cancel closes; Grant calls the host activity first.
    void buttonAction(engine::Ref* sender);

    TouchableLayerColor* getCard() const { return _card; }
    engine::Label* getTitleLabel() const { return _titleLabel; }
    engine::Label* getBodyLabel() const { return _bodyLabel; }
    engine::MenuItemLabel* getCancelItem() const { return _cancelItem; }
    engine::MenuItemLabel* getGrantItem() const { return _grantItem; }

protected:
    LocationAccessPopup(std::string bodyText, std::string grantMethod);

private:
    std::string _bodyText;
    // The host activity's static method ("()V") that Grant calls.
    std::string _grantMethod;
    TouchableLayerColor* _card = nullptr;         // a child of the content
    engine::MenuItemLabel* _cancelItem = nullptr; // in the card's menu
    engine::MenuItemLabel* _grantItem = nullptr;  // in the card's menu
    engine::Label* _titleLabel = nullptr;         // a child of the title bar
    engine::Label* _bodyLabel = nullptr;          // a child of the card
};
