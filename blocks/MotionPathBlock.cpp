/*
 * Turns a drawn path into a list of drives, each with a distance, a turn and a start time, and
 * sends them to the robot one by one during the step. A new drawing is thinned out by setPath,
 * while a loaded path goes straight to _buildCommands, which is the one place that fills the
 * points, commands, start times and step time. executeBlock queues every drive as a delayed action
 * under a shared tag, and setIsExecuting(false) cancels those still waiting. Saving writes only
 * the kept points on top of the base data, as the drives can be worked out again from them.
 */
#include "blocks/MotionPathBlock.h"

#include "blocks/ControlType.h"
#include "blocks/MotionPickers.h"
#include "blocks/SafeJson.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/InitOrDelete.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "robot/ToboRobot.h"
#include "ui/DrawPathPopup.h"
#include "ui/LocalizedString.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace engine;

namespace {

constexpr const char* kTimeKey = "path_time";
constexpr const char* kPopupTitleKey = "draw_path";
// The step time of a path with fewer than two points, which has no drives.
constexpr float kEmptyPathSeconds = 0.2f;
// The robot needs a moment before its first drive.
constexpr float kFirstDriveSeconds = 0.1f;
constexpr float kSecondsPerCm = 0.06f;
constexpr float kSecondsPerDegree = 0.015625f;
// The shortest distance a drive command carries.
constexpr float kMinimumDriveCm = 1.f;
constexpr float kDegreesPerRadian = 57.29578f;
// The time shown must fit its button with some room to spare.
constexpr float kLabelFill = 0.9f;

} // namespace

MotionPathBlock::MotionPathBlock() {
    controlType = kControlTypeMotionPath;
}

MotionPathBlock* MotionPathBlock::create(const std::string& picture, const Color3B& blockColour,
                                         const Color3B& executingColour, const Color4B& captionTextColour,
                                         const Color3B& buttonColour, const Color4B& valueTextColour) {
    return initOrDelete(new MotionPathBlock(), [&](MotionPathBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

bool MotionPathBlock::init(const std::string& picture, const Color3B& blockColour, const Color3B& executingColour,
                           const Color4B& captionTextColour, const Color3B& buttonColour,
                           const Color4B& valueTextColour) {
    if (!ControlBlockNode::init(blockColour, executingColour, captionTextColour, buttonColour, valueTextColour)) {
        return false;
    }
    // Set before any path is built, because _buildCommands multiplies each length by it.
    pathScale = kDefaultPathScale;
    _setAttachGeometry(
        face.build(this, picture, _getCaptionText(), {{true, " "}}, [this](Ref* sender) { buttonAction(sender); }));
    // An empty path still goes through _buildCommands, which gives the new block its step time and
    // its first button text.
    setPath({});
    return true;
}

void MotionPathBlock::setPath(const std::vector<Vec2>& points) {
    std::vector<Vec2> kept;
    // A single point makes no move, so it is treated like an empty drawing and clears the path.
    if (points.size() >= 2) {
        // The start point, then every stride-th point from the second on: a long drawing becomes about 60 drives.
        const std::size_t stride = points.size() / kSamplingPointCount + 1;
        kept.push_back(points[0]);
        // With 10 points and a stride of 3, the points at 0, 1, 4 and 7 are kept. Short drawings
        // get a stride of 1 and keep every point.
        for (std::size_t i = 1; i < points.size(); i += stride)
            kept.push_back(points[i]);
    }
    _buildCommands(std::move(kept));
}

// driveCommands and commandStartTimes are filled side by side, so entry k of one belongs to entry
// k of the other. pathPoints can be more than one entry longer, because repeated points stay in it
// without making a drive.
void MotionPathBlock::_buildCommands(std::vector<Vec2> keptPoints) {
    pathPoints.clear();
    commandStartTimes.clear();
    driveCommands.clear();
    if (keptPoints.size() < 2) {
        actionDuration = kEmptyPathSeconds;
        _updateValueLabel();
        return;
    }
    float seconds = kFirstDriveSeconds;
    pathPoints.push_back(keptPoints[0]);
    Vec2 heading = Vec2::ZERO;
    for (std::size_t i = 1; i < keptPoints.size(); ++i) {
        const Vec2& from = keptPoints[i - 1];
        const Vec2& to = keptPoints[i];
        // Stored before the check for a repeated point, so that saving and reopening the drawing
        // give back the list unchanged.
        pathPoints.push_back(to);
        const Vec2 direction(to.x - from.x, to.y - from.y);
        // A point drawn twice is no move: a drive of it would go 1 cm in no direction and lose the heading.
        if (direction.x == 0.f && direction.y == 0.f) continue;
        const float length = std::hypot(direction.x, direction.y);
        const float scaled = length * pathScale;
        // Raising short moves to 1 keeps them from becoming 0 when scheduleDriveCommand turns the
        // distance into a whole number.
        const float distance = scaled > kMinimumDriveCm ? scaled : kMinimumDriveCm;
        float angle = 0.f;
        // The heading is zero only until the first real move, so the first drive goes straight
        // ahead without a turn.
        if (heading.x != 0.f || heading.y != 0.f) {
            // The signed turn from the last heading to the new one, from the cross and dot
            // products, between -180 and 180 degrees. From heading (1, 0) to direction (0, 1) the
            // cross product is 1 and the dot product 0, which gives 90.
            angle = std::atan2(heading.x * direction.y - direction.x * heading.y,
                               heading.x * direction.x + direction.y * heading.y) *
                    kDegreesPerRadian;
        }
        driveCommands.push_back({distance, angle});
        // Recorded before this drive's own time is added, so each drive starts when the ones
        // before it should be done. If the first goes 10 cm straight, it starts at 0.1 s and the
        // second at 0.7 s; if the second turns 90 degrees and goes 10 cm, the third starts at
        // about 2.71 s.
        commandStartTimes.push_back(seconds);
        seconds += scaled * kSecondsPerCm + std::fabs(angle * kSecondsPerDegree);
        heading = direction;
    }
    // Points far outside any drawing can overflow the sum; such a path runs for no time rather than forever.
    actionDuration = MotionPickers::toSafeStepSeconds(seconds);
    for (float& start : commandStartTimes) {
        // Keeps each delay finite and no later than the end of the step, also when the sum has
        // overflowed.
        if (!std::isfinite(start) || start > actionDuration) start = actionDuration;
    }
    // Comes last, since the text shows the final step time.
    _updateValueLabel();
}

void MotionPathBlock::_updateValueLabel() {
    Label* label = face.getValueLabel(0);
    if (!label) return;
    // The localised text is joined to the number, never used as a format.
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.2fs", static_cast<double>(actionDuration));
    label->setString(LocalizedString::create(kTimeKey) + " " + seconds);
    const float labelWidth = label->getContentSize().width;
    const float buttonWidth = face.getButton(0)->getContentSize().width;
    // Only ever shrinks the text. On a button 100 wide, a text 120 wide is scaled to 0.75, while
    // one 80 wide stays at 1; a width of 0 also gets 1, which avoids a division by zero.
    label->setScale(labelWidth > 0.f ? std::min(1.f, kLabelFill * buttonWidth / labelWidth) : 1.f);
}

void MotionPathBlock::popupDidFinishDrawPath(DrawPathPopup* popup, const std::vector<Vec2>& points) {
    (void)popup;
    // Thinning the kept path out again would change a saved program that the child only looked at.
    if (points == pathPoints) return;
    setPath(points);
}

void MotionPathBlock::buttonAction(Ref* sender) {
    if (sender != face.getButton(0)) return;
    const MotionPickers::Colours colours = MotionPickers::getColours(*this);
    // The popup starts from pathPoints, the same list popupDidFinishDrawPath compares with, so
    // getting it back unchanged rebuilds nothing.
    DrawPathPopup* popup = DrawPathPopup::create(projectType, pathPoints, colours.bar, colours.title,
                                                 LocalizedString::create(kPopupTitleKey));
    if (!popup) return;
    popup->setDelegate(this);
    MotionPickers::show(popup);
}

void MotionPathBlock::executeBlock(ToboRobot* robot) {
    ControlBlockNode::executeBlock(robot);
    if (!robot) return;
    // All drives are queued at once, and each delay counts from the start of the step rather than
    // from the drive before it.
    for (std::size_t k = 0; k < driveCommands.size(); ++k) {
        // Each pending drive holds the robot, so a robot let go of meanwhile still gets the rest of its path.
        RefVector<ToboRobot*> heldRobot{robot};
        // A copy, so a path rebuilt while drives are pending does not change what they send.
        const PathDriveCommand command = driveCommands[k];
        Sequence* sequence = Sequence::create(
            DelayTime::create(commandStartTimes[k]),
            CallFunc::create([=, this] { scheduleDriveCommand(heldRobot.front(), command.distance, command.angle); }));
        // The tag is how setIsExecuting finds the pending drives without touching other actions on
        // this node.
        sequence->setTag(kPathDriveActionTag);
        runAction(sequence);
    }
}

void MotionPathBlock::scheduleDriveCommand(ToboRobot* robot, float distance, float angle) {
    if (!robot) return;
    // The robot takes whole numbers, so 12.7 cm is sent as 12.
    robot->toboDriveDistanceByCm(SafeJson::toSaturatedInt(distance), SafeJson::toSaturatedInt(angle));
}

void MotionPathBlock::setIsExecuting(bool executing) {
    ControlBlockNode::setIsExecuting(executing);
    face.tintBody(*this, executing);
    // Without this, a chain stopped halfway would go on sending the rest of its path. Drives
    // already sent are not called back here.
    if (!executing) stopAllActionsByTag(kPathDriveActionTag);
}

rapidjson::Value MotionPathBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = ControlBlockNode::convertToJsonValue(allocator);
    rapidjson::Value path(rapidjson::kArrayType);
    path.Reserve(static_cast<rapidjson::SizeType>(pathPoints.size()), allocator);
    for (const Vec2& point : pathPoints) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("x", static_cast<double>(point.x), allocator);
        entry.AddMember("y", static_cast<double>(point.y), allocator);
        path.PushBack(entry, allocator);
    }
    // AddMember moves the array into the object, so path must not be used after this. A block
    // without points saves an empty array.
    object.AddMember("path", path, allocator);
    return object;
}

void MotionPathBlock::loadJsonValue(int type, const rapidjson::Value& object) {
    ControlBlockNode::loadJsonValue(type, object);
    std::vector<Vec2> points;
    const rapidjson::Value* path = SafeJson::findMember(object, "path");
    // A missing "path", or one that is not an array, leaves the list empty and loads as an empty
    // path.
    if (path && path->IsArray()) {
        points.reserve(path->Size());
        for (const rapidjson::Value& entry : path->GetArray())
            points.emplace_back(SafeJson::readFloat(entry, "x"), SafeJson::readFloat(entry, "y"));
    }
    // Saved points were thinned out when they were drawn; thinning them again would shorten the path each load.
    _buildCommands(std::move(points));
}
