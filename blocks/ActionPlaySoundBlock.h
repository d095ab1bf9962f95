#pragma once

#include "blocks/ActionBlock.h"
#include "ui/SelectSoundPopupDelegate.h"

#include <string>

// Makes the robot play one of its built-in sounds, chosen in the sound picker, where every touched sound is
// previewed on the device. The edition decides the sound list, the default sound, the preview and the command.
class ActionPlaySoundBlock : public ActionBlock, public SelectSoundPopupDelegate {
public:
    static constexpr float kStepSeconds = 1.f;
    static constexpr int kToboDefaultSound = 11;
    static constexpr int kBimletDefaultSound = 16;

    static ActionPlaySoundBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                        const engine::Color3B& executingColour,
                                        const engine::Color4B& captionTextColour, const engine::Color3B& buttonColour,
                                        const engine::Color4B& valueTextColour);

    // Also sets the edition's default sound.
    void setProjectType(int type) override;
    rapidjson::Value convertToJsonValue(rapidjson::Document::AllocatorType& allocator) override;
    void loadJsonValue(int projectType, const rapidjson::Value& object) override;

    using ControlBlockNode::init;
    virtual bool init(const std::string& picture, const engine::Color3B& blockColour,
                      const engine::Color3B& executingColour, const engine::Color4B& captionTextColour,
                      const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);
    // Takes the sound and previews it over whatever plays.
    void popupDidSelectFile(SelectSoundPopup* popup, int index) override;

    // Any index is kept, saved and sent; one the edition does not have shows the empty text.
    void setSoundIndex(int index);
    int getSoundIndex() const { return soundIndex; }
    // The sound's file on the device, or the empty path for an edition with none.
    std::string getPreviewPath(int index) const;

protected:
    void _sendRobotCommand(ToboRobot* robot) override;
    BaseControlPopup* _createPicker() override;

private:
    ActionPlaySoundBlock();

    int soundIndex = 0;
};
