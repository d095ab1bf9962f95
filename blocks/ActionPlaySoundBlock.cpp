/*
 * Holds the index of one sound and turns it into a caption, a preview file or a robot command,
 * each by the rules of the block's edition. The edition is the project type, which has to be set
 * before an index is: setSoundIndex picks its caption table by it, and setProjectType replaces the
 * index with the edition's default. A loaded index therefore has to come after the project type.
 */
#include "blocks/ActionPlaySoundBlock.h"

#include "blocks/ControlType.h"
#include "blocks/SafeJson.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/services/AudioEngine.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotSound.h"
#include "ui/LocalizedString.h"
#include "ui/RobotSoundTable.h"
#include "ui/SelectSoundPopup.h"
#include "ui/UiConstants.h"

#include <cstdint>

using namespace engine;

namespace {

constexpr float kPreviewVolume = 1.f;

} // namespace

ActionPlaySoundBlock::ActionPlaySoundBlock() {
    controlType = kControlTypeActionPlaySound;
}

ActionPlaySoundBlock* ActionPlaySoundBlock::create(const std::string& picture, const Color3B& blockColour,
                                                   const Color3B& executingColour, const Color4B& captionTextColour,
                                                   const Color3B& buttonColour, const Color4B& valueTextColour) {
    return initOrDelete(new ActionPlaySoundBlock(), [&](ActionPlaySoundBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

// Leaves the sound index at 0 and sets no caption, because both depend on the edition; they follow
// with setProjectType.
bool ActionPlaySoundBlock::init(const std::string& picture, const Color3B& blockColour, const Color3B& executingColour,
                                const Color4B& captionTextColour, const Color3B& buttonColour,
                                const Color4B& valueTextColour) {
    return _initActionFace(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour,
                           kStepSeconds);
}

void ActionPlaySoundBlock::setProjectType(int type) {
    // The base call comes first, as setSoundIndex reads the stored project type to choose the
    // caption table. In the opposite order the default sound would get its caption by the previous
    // type.
    ControlBlockNode::setProjectType(type);
    if (type == kProjectTypeBimlet) {
        setSoundIndex(kBimletDefaultSound);
    } else if (type == kProjectTypeTobo) {
        setSoundIndex(kToboDefaultSound);
    }
}

void ActionPlaySoundBlock::setSoundIndex(int index) {
    soundIndex = index;
    // For a project type that is neither edition the index is still stored, but the label keeps
    // the text it had.
    if (projectType == kProjectTypeTobo) {
        getValueLabel()->setString(LocalizedString::create(RobotSoundTable::getToboCaptionKey(index).c_str()));
    } else if (projectType == kProjectTypeBimlet) {
        getValueLabel()->setString(LocalizedString::create(RobotSoundTable::getBimletCaptionKey(index).c_str()));
    }
    _fitValueText();
}

// In the standard edition the file number is one below the index, so the default sound 11 previews
// sounds/10.wav. The licensed edition looks its file name up in the sound table instead.
std::string ActionPlaySoundBlock::getPreviewPath(int index) const {
    if (projectType == kProjectTypeTobo) {
        // Files are numbered from the second sound on; widened so the lowest index cannot overflow.
        return "sounds/" + std::to_string(static_cast<int64_t>(index) - 1) + ".wav";
    }
    if (projectType == kProjectTypeBimlet) return "sounds/bimlet/" + RobotSoundTable::getBimletFileName(index);
    return std::string();
}

void ActionPlaySoundBlock::popupDidSelectFile(SelectSoundPopup* popup, int index) {
    (void)popup;
    setSoundIndex(index);
    AudioEngine* audio = AudioEngine::getInstance();
    // The audio engine is a shared instance, so this volume is set on it for other effects too,
    // not just for this preview.
    audio->setEffectsVolume(kPreviewVolume);
    audio->playEffect(getPreviewPath(index), false, 1.f, 0.f, 1.f);
}

void ActionPlaySoundBlock::_sendRobotCommand(ToboRobot* robot) {
    if (projectType == kProjectTypeBimlet) {
        robot->bimletPlaySound(soundIndex);
    } else if (projectType == kProjectTypeTobo) {
        // The index goes to the robot as it is, without the step down by one that the preview file
        // name needs: sound 11 is sent as 11. A project type that is no edition sends nothing.
        robot->toboPlaySound(ToboRobotSound::create(soundIndex, 0, -1));
    }
}

BaseControlPopup* ActionPlaySoundBlock::_createPicker() {
    // The current index goes in along with the edition, so the picker can open on the block's own
    // sound; the choice comes back through popupDidSelectFile.
    SelectSoundPopup* picker = SelectSoundPopup::create(projectType, blockColour, _getTitleColour(),
                                                        LocalizedString::create("sfx_title"), soundIndex);
    if (picker) picker->setDelegate(this);
    return picker;
}

rapidjson::Value ActionPlaySoundBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = ControlBlockNode::convertToJsonValue(allocator);
    object.AddMember("soundfile", soundIndex, allocator);
    return object;
}

void ActionPlaySoundBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    ControlBlockNode::loadJsonValue(projectType, object);
    // The caption follows the project type already stored in the block, not the argument of this
    // method.
    setSoundIndex(SafeJson::readInt(object, "soundfile"));
}
