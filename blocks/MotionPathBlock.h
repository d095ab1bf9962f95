#pragma once

#include "blocks/ControlBlockNode.h"
#include "blocks/StandardBlockFace.h"
#include "engine/base/Vec2.h"
#include "ui/DrawPathPopupDelegate.h"

#include <string>
#include <vector>

// Lets the child draw a route with a finger and makes the robot follow it as a series of drives, each with the turn
// that leads into it. The step time is the sum of the drives' estimated times, so the next block waits for the robot.
class MotionPathBlock : public ControlBlockNode, public DrawPathPopupDelegate {
public:
    // The pending drives of a running path, one action each.
    static constexpr int kPathDriveActionTag = 12345;
    static constexpr float kDefaultPathScale = 0.2f;
    // A new drawing keeps every point up to this many; a longer one is thinned out evenly.
    static constexpr int kSamplingPointCount = 60;

    struct PathDriveCommand {
        // Centimetres, at least 1.
        float distance;
        // Degrees, positive for a counterclockwise turn in the drawing (x to the right, y upward).
        float angle;
    };

    static MotionPathBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                   const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                                   const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);

    void executeBlock(ToboRobot* robot) override;
    void setIsShowHeadAttachPart(bool show) override { face.setIsShowHeadAttachLine(show); }
    void setIsShowTailAttachPart(bool show) override { face.setIsShowTailAttachLine(show); }
    // Clearing the flag also drops every drive not yet sent.
    void setIsExecuting(bool executing) override;
    rapidjson::Value convertToJsonValue(rapidjson::Document::AllocatorType& allocator) override;
    // The stored points are taken as they were saved; the stored step time is not used.
    void loadJsonValue(int projectType, const rapidjson::Value& object) override;

    using ControlBlockNode::init;
    virtual bool init(const std::string& picture, const engine::Color3B& blockColour,
                      const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                      const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);
    // The popup reports its path also when nothing new was drawn; the path kept then stays as it is.
    void popupDidFinishDrawPath(DrawPathPopup* popup, const std::vector<engine::Vec2>& points) override;

    // A new drawing: thinned out to about 60 points, then turned into drives.
    void setPath(const std::vector<engine::Vec2>& points);
    void buttonAction(engine::Ref* sender);
    void scheduleDriveCommand(ToboRobot* robot, float distance, float angle);

    const std::vector<engine::Vec2>& getPathPoints() const { return pathPoints; }
    const std::vector<float>& getCommandStartTimes() const { return commandStartTimes; }
    const std::vector<PathDriveCommand>& getDriveCommands() const { return driveCommands; }
    float getPathScale() const { return pathScale; }
    const StandardBlockFace& getFace() const { return face; }

private:
    MotionPathBlock();

    // Makes the drives between consecutive kept points and the step time.
    void _buildCommands(std::vector<engine::Vec2> keptPoints);
    void _updateValueLabel();

    std::vector<engine::Vec2> pathPoints;
    std::vector<float> commandStartTimes;
    std::vector<PathDriveCommand> driveCommands;
    float pathScale = kDefaultPathScale;
    StandardBlockFace face;
};
