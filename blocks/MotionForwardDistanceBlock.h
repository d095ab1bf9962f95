#pragma once

#include "blocks/ControlBlockNode.h"
#include "blocks/StandardBlockFace.h"
#include "ui/SelectDistancePopupDelegate.h"

#include <cstdint>
#include <string>

// Drives the robot forward a number of centimetres. Its step time follows from the distance: short drives get more
// time per centimetre, since the robot needs a while to get going.
class MotionForwardDistanceBlock : public ControlBlockNode, public SelectDistancePopupDelegate {
public:
    static constexpr int kDefaultDistanceCM = 10;
    static constexpr int kMinimumDistanceCM = 0;
    static constexpr int kMaximumDistanceCM = 100;

    static MotionForwardDistanceBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                              const engine::Color3B& executingColour,
                                              const engine::Color4B& captionTextColour,
                                              const engine::Color3B& buttonColour,
                                              const engine::Color4B& valueTextColour);

    void executeBlock(ToboRobot* robot) override;
    void setIsShowHeadAttachPart(bool show) override { face.setIsShowHeadAttachLine(show); }
    void setIsShowTailAttachPart(bool show) override { face.setIsShowTailAttachLine(show); }
    void setIsExecuting(bool executing) override;
    rapidjson::Value convertToJsonValue(rapidjson::Document::AllocatorType& allocator) override;
    // The stored step time is not used: it follows from the distance.
    void loadJsonValue(int projectType, const rapidjson::Value& object) override;

    using ControlBlockNode::init;
    virtual bool init(const std::string& picture, const engine::Color3B& blockColour,
                      const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                      const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);
    virtual int getDistanceCM() const { return distanceCM; }
    void popupDidSelectDistance(SelectDistancePopup* popup, int value) override;

    // Any distance is taken; one that would give a negative step time runs for none.
    void setDistance(int cm);
    void buttonAction(engine::Ref* sender);

    const StandardBlockFace& getFace() const { return face; }

private:
    MotionForwardDistanceBlock();

    int32_t distanceCM = kDefaultDistanceCM;
    StandardBlockFace face;
};
