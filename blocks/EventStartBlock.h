#pragma once

#include "blocks/ControlBlockNode.h"
#include "ui/SelectRobotPopupDelegate.h"

#include <string>

namespace engine {
class EventCustom;
class EventListenerCustom;
class Label;
class MenuItemImage;
class Sprite;
} // namespace engine

class ToboRobot;

// The block that starts its chain when Play is pressed, and the base of the sensor event blocks. It owns its chain's
// robot choice: the robot button opens the robot picker, the chosen robot shows on the button by its number or
// colour, and a disconnect report of that robot forgets it. It hands its chain over only with the program runner's
// consent. Nothing attaches above it, so it is always a chain head.
class EventStartBlock : public ControlBlockNode, public SelectRobotPopupDelegate {
public:
    static constexpr const char* kRobotButtonPicture = "res/SmallEditSection.png";
    static constexpr const char* kTailAttachLinePicture = "res/BaseLine.png";
    static constexpr float kCaptionFontSize = 14.f;
    static constexpr float kButtonMargin = 5.f;

    static EventStartBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                   const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                                   const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);
    ~EventStartBlock() override;

    // Uses the chosen robot when given none (the runner starts event blocks so).
    void executeBlock(ToboRobot* robot) override;
    void setIsShowTailAttachPart(bool show) override;
    // The running block after this one: an event block never counts itself as running.
    ControlBlockNode* getExecutingBlockInChain() override;
    void setIsExecuting(bool executing) override;

    using ControlBlockNode::init;
    virtual bool init(const std::string& picture, const engine::Color3B& blockColour,
                      const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                      const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);
    // Holds one reference to the chosen robot (none for null) and shows it on the robot button.
    virtual void setSelectedTobo(ToboRobot* robot);
    virtual ToboRobot* getSelectedTobo() const { return selectedTobo; }
    // The picker's robot, or none from its disconnect button.
    void popupDidSelectRobot(SelectRobotPopup* popup, ToboRobot* robot) override;

    // The robot button: the robot picker, or the permission-settings prompt while the robot search lacks a
    // permission.
    void selToboButtonAction(engine::Ref* sender);
    engine::Sprite* getBlockSprite() const { return blockSprite; }
    engine::MenuItemImage* getRobotButton() const { return robotButton; }

    void listenToboCallback(engine::EventCustom* event);
    void listenBlockExecution(engine::EventCustom* event);

protected:
    EventStartBlock();

    // Hands the chain over only while none of its blocks runs and the runner consents.
    void _executeNextBlock(ToboRobot* robot) override;

    ToboRobot* selectedTobo = nullptr; // one reference held
    engine::Sprite* blockSprite = nullptr;
    engine::Sprite* tailAttachLine = nullptr;
    engine::Label* captionLabel = nullptr;
    engine::MenuItemImage* robotButton = nullptr;
    engine::EventListenerCustom* robotEventListener = nullptr; // retained
    engine::EventListenerCustom* chainEndListener = nullptr;   // retained
};
