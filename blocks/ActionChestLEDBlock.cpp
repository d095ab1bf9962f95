/*
 * Keeps one colour for the chest light, shows it by tinting the edit button and sends it to the
 * robot when the step runs. The colour starts as green and is replaced by the picker or by a saved
 * project, each time through setLEDColor so that the button and the field agree. White is swapped
 * for another value only at the moment of sending, so the picker and the saved object still see
 * the colour that was chosen.
 */
#include "blocks/ActionChestLEDBlock.h"

#include "blocks/ControlType.h"
#include "blocks/SafeJson.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "robot/ToboRobot.h"
#include "ui/SelectLEDColorPopup.h"
#include "ui/UiConstants.h"

#include <cstdint>

using namespace engine;

namespace {

// Keeps the low eight bits, so a number outside 0..255 wraps instead of being clamped: 256 becomes
// 0, 300 becomes 44 and -1 becomes 255.
uint8_t lowByte(int32_t value) {
    return static_cast<uint8_t>(value & 0xFF);
}

} // namespace

ActionChestLEDBlock::ActionChestLEDBlock() {
    controlType = kControlTypeActionChestLED;
}

ActionChestLEDBlock* ActionChestLEDBlock::create(const std::string& picture, const Color3B& blockColour,
                                                 const Color3B& executingColour, const Color4B& captionTextColour,
                                                 const Color3B& buttonColour, const Color4B& valueTextColour) {
    return initOrDelete(new ActionChestLEDBlock(), [&](ActionChestLEDBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

bool ActionChestLEDBlock::init(const std::string& picture, const Color3B& blockColour, const Color3B& executingColour,
                               const Color4B& captionTextColour, const Color3B& buttonColour,
                               const Color4B& valueTextColour) {
    if (!_initActionFace(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour,
                         kStepSeconds)) {
        return false;
    }
    // The button itself shows the colour, so it carries no value text.
    Label* valueLabel = getValueLabel();
    // _initActionFace gives the label the text "1", which would otherwise stay on top of the
    // colour.
    valueLabel->setString("");
    valueLabel->setVisible(false);
    // Needs the finished face, because setLEDColor tints the images of its edit button.
    setLEDColor(Color3B(0, 255, 0));
    return true;
}

void ActionChestLEDBlock::setProjectType(int type) {
    ControlBlockNode::setProjectType(type);
    getCaptionLabel()->setString(_getCaptionText(type));
}

void ActionChestLEDBlock::popupDidPickColor(SelectLEDColorPopup* popup, const Color3B& color) {
    (void)popup;
    setLEDColor(color);
}

void ActionChestLEDBlock::setLEDColor(const Color3B& color) {
    ledColor = color;
    // Both images take the tint, so the button keeps showing the colour while it is pressed.
    getEditButton()->getNormalImage()->setColor(color);
    getEditButton()->getSelectedImage()->setColor(color);
}

void ActionChestLEDBlock::_sendRobotCommand(ToboRobot* robot) {
    // Only an exact match with white is replaced; a near-white such as 255, 255, 254 goes out as
    // it is. The swap is made on a copy and leaves ledColor alone.
    const Color3B sent = ledColor == Color3B::WHITE ? kSentWhite : ledColor;
    robot->setToboChestRGBLedWithColor(sent.r, sent.g, sent.b, 1);
}

BaseControlPopup* ActionChestLEDBlock::_createPicker() {
    SelectLEDColorPopup* picker =
        SelectLEDColorPopup::create(projectType, ledColor, kPickerBarColour, getCaptionLabel()->getString());
    if (picker) picker->setDelegate(this);
    return picker;
}

rapidjson::Value ActionChestLEDBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = ControlBlockNode::convertToJsonValue(allocator);
    // The channels are widened from bytes so that they are stored as plain JSON numbers, under the
    // same three keys that loadJsonValue reads.
    object.AddMember("colorR", static_cast<unsigned>(ledColor.r), allocator);
    object.AddMember("colorG", static_cast<unsigned>(ledColor.g), allocator);
    object.AddMember("colorB", static_cast<unsigned>(ledColor.b), allocator);
    return object;
}

void ActionChestLEDBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    ControlBlockNode::loadJsonValue(projectType, object);
    setLEDColor(Color3B(lowByte(SafeJson::readInt(object, "colorR")), lowByte(SafeJson::readInt(object, "colorG")),
                        lowByte(SafeJson::readInt(object, "colorB"))));
}
