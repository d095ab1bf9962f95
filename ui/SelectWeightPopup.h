#pragma once

#include "ui/SelectDistancePopup.h"

// The weight event block's picker: the distance picker's dial, showing the threshold as one of three weight levels
// rather than a number. It reports through SelectDistancePopupDelegate.
class SelectWeightPopup : public SelectDistancePopup {
public:
    // The widest the level text may be before it is shrunk.
    static constexpr float kMaxLevelWidth = 140.f;

    static SelectWeightPopup* create(int projectType, int value, int minimum, int maximum,
                                     const engine::Color3B& barColor, const engine::Color3B& titleColor,
                                     const std::string& title, const std::string& iconFile);

    using SelectDistancePopup::init;
    virtual bool init(int projectType, int value, int minimum, int maximum, const engine::Color3B& barColor,
                      const engine::Color3B& titleColor, const std::string& title, const std::string& iconFile);

    // The text key of the level a weight reading falls in.
    static const char* getLevelKey(int value);

protected:
    void _showValue() override;

private:
    SelectWeightPopup() = default;
};
