/*
 * Keeps one fall direction, shows it as text on the edit button and passes it to the robot when
 * the step runs. The picker offers two choices whose item values are the direction values
 * themselves, so popupDidSelect can turn the chosen item straight back into a direction. Picked
 * and loaded numbers both pass through toDirection and then setFallDirection, which updates the
 * field and the text together. The edition set in projectType decides only how the picker looks,
 * not what is sent.
 */
#include "blocks/ActionFallOverBlock.h"

#include "blocks/ControlType.h"
#include "blocks/SafeJson.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "robot/ToboRobot.h"
#include "ui/GeneralSelectPopup.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

struct FallChoicePictures {
    const char* forward;
    const char* back;
};
constexpr FallChoicePictures kToboPictures{"res/ToboFallIcon.png", "res/ToboFallBackIcon.png"};
constexpr FallChoicePictures kBimletPictures{"res/bimlet/bimletFallYellow.png", "res/bimlet/bimletFallBackYellow.png"};
constexpr Color3B kBimletChoiceColour{255, 220, 0};
constexpr Color3B kBimletChosenColour{254, 110, 22};

// Only the low byte counts, so 257 gives the same direction as 1. The result is not checked
// against the two fall directions, and setFallDirection accepts whatever comes out.
kToboPositionValue toDirection(int32_t value) {
    return static_cast<kToboPositionValue>(static_cast<uint8_t>(value & 0xFF));
}

} // namespace

ActionFallOverBlock::ActionFallOverBlock() {
    controlType = kControlTypeActionFallOver;
}

ActionFallOverBlock* ActionFallOverBlock::create(const std::string& picture, const Color3B& blockColour,
                                                 const Color3B& executingColour, const Color4B& captionTextColour,
                                                 const Color3B& buttonColour, const Color4B& valueTextColour) {
    return initOrDelete(new ActionFallOverBlock(), [&](ActionFallOverBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

bool ActionFallOverBlock::init(const std::string& picture, const Color3B& blockColour, const Color3B& executingColour,
                               const Color4B& captionTextColour, const Color3B& buttonColour,
                               const Color4B& valueTextColour) {
    if (!_initActionFace(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour,
                         kStepSeconds)) {
        return false;
    }
    // Comes after the face is built, as it writes to the value label, and replaces the placeholder
    // "1" with the text for falling back.
    setFallDirection(kToboPositionFallBack);
    return true;
}

void ActionFallOverBlock::popupDidSelect(GeneralSelectPopup* popup, GeneralSelectableItem item) {
    (void)popup;
    setFallDirection(toDirection(item.value));
}

void ActionFallOverBlock::setFallDirection(kToboPositionValue direction) {
    fallDirection = direction;
    // Every direction other than back reads as forward here, while the field keeps the exact
    // value, and that value is what gets sent and saved.
    getValueLabel()->setString(
        LocalizedString::create(direction != kToboPositionFallBack ? "gesture_forward" : "gesture_back"));
    _fitValueText();
}

void ActionFallOverBlock::_sendRobotCommand(ToboRobot* robot) {
    robot->toboFalloverWithStyle(fallDirection);
}

BaseControlPopup* ActionFallOverBlock::_createPicker() {
    // The Bimlet edition has its own pictures and fixed colours with black text. Otherwise the
    // choices borrow this block's normal and executing colours, so the picker matches the block it
    // was opened from.
    const bool licensed = projectType == kProjectTypeBimlet;
    const FallChoicePictures& pictures = licensed ? kBimletPictures : kToboPictures;
    GeneralSelectableItem forward;
    forward.value = kToboPositionFallForward;
    forward.imageFile = pictures.forward;
    forward.title = LocalizedString::create("gesture_forward");
    forward.normalColour = licensed ? kBimletChoiceColour : blockColour;
    forward.selectedColour = licensed ? kBimletChosenColour : executingColour;
    forward.normalTextColour = licensed ? Color4B::BLACK : Color4B::WHITE;
    forward.selectedTextColour = forward.normalTextColour;
    // Copied once the shared colours are set, so that only the value, picture and title differ. A
    // colour given to forward below this line would not reach back.
    GeneralSelectableItem back = forward;
    back.value = kToboPositionFallBack;
    back.imageFile = pictures.back;
    back.title = LocalizedString::create("gesture_back");
    const std::vector<GeneralSelectableItem> choices{forward, back};

    // The picker wants a position in choices, not a direction value: falling back matches the
    // second entry and gives 1. A direction that matches neither entry leaves 0, so the picker
    // opens on forward, in line with the text setFallDirection shows for it.
    int selectedIndex = 0;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].value == fallDirection) {
            selectedIndex = static_cast<int>(i);
            break;
        }
    }
    GeneralSelectPopup* picker = GeneralSelectPopup::create(projectType, selectedIndex, blockColour, _getTitleColour(),
                                                            _getCaptionText(), choices);
    if (picker) picker->setDelegate(this);
    return picker;
}

rapidjson::Value ActionFallOverBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = ControlBlockNode::convertToJsonValue(allocator);
    // Saved as the enum's number, so renumbering kToboPositionValue would change the direction
    // that existing projects load.
    object.AddMember("direction", static_cast<unsigned>(fallDirection), allocator);
    return object;
}

void ActionFallOverBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    ControlBlockNode::loadJsonValue(projectType, object);
    setFallDirection(toDirection(SafeJson::readInt(object, "direction")));
}
