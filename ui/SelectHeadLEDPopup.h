#pragma once

#include "ui/BaseBlockPopup.h"
#include "ui/PickerMenu.h"

namespace engine {
class Sprite;
} // namespace engine

class SelectHeadLEDPopupDelegate;

// Sets the robot's left and right head light to off, on, blink slow or blink fast: two columns of four buttons under
// a picture of the head whose two lights blink accordingly. The robot faces the user, so its left light is on the
// picture's right, and the column for the left light stands on the right. Closing reports both states to the
// delegate (not owned), once.
class SelectHeadLEDPopup : public BaseBlockPopup {
public:
    static constexpr int kStateCount = 4;

    static SelectHeadLEDPopup* create(int projectType, int leftStatus, int rightStatus, const engine::Color3B& barColor,
                                      const engine::Color3B& titleColor, const std::string& title);

    void hidePopup(bool animated) override;
    using BaseBlockPopup::init;
    virtual bool init(int projectType, int leftStatus, int rightStatus, const engine::Color3B& barColor,
                      const engine::Color3B& titleColor, const std::string& title);
    virtual SelectHeadLEDPopupDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(SelectHeadLEDPopupDelegate* delegate) { _delegate = delegate; }

    // The buttons' callbacks: the tag is the state.
    void buttonLeftAction(engine::Ref* sender);
    void buttonRightAction(engine::Ref* sender);
    // Each stores the state and restarts its light's blinking.
    void setLeftStatus(int status);
    void setRightStatus(int status);

    struct BlinkTimes {
        float onSeconds;
        float offSeconds;
    };
    // Every state outside 0 to 3 shows the light lit.
    static BlinkTimes getBlinkTimes(int status);
    static const char* getCaptionKey(int status);

    int getLeftStatus() const { return _leftStatus; }
    int getRightStatus() const { return _rightStatus; }
    engine::Sprite* getLeftLight() const { return _leftLight; }
    engine::Sprite* getRightLight() const { return _rightLight; }
    engine::Menu* getLeftMenu() const { return _leftMenu; }
    engine::Menu* getRightMenu() const { return _rightMenu; }

private:
    SelectHeadLEDPopup() = default;
    PickerMenu* _addColumn(float x, float top, float scale, int status, const engine::Color3B& normal,
                           const engine::Color3B& selected, void (SelectHeadLEDPopup::*action)(engine::Ref*));

    SelectHeadLEDPopupDelegate* _delegate = nullptr; // not owned
    int _leftStatus = 0;
    int _rightStatus = 0;
    engine::Sprite* _leftLight = nullptr;  // a child of the head picture
    engine::Sprite* _rightLight = nullptr; // a child of the head picture
    PickerMenu* _leftMenu = nullptr;       // a child of the card
    PickerMenu* _rightMenu = nullptr;      // a child of the card
};
