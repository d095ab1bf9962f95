#pragma once

#include "engine/base/Color.h"
#include "engine/scene/TextFieldDelegate.h"
#include "ui/BaseControlPopup.h"

#include <string>
#include <vector>

namespace engine {
class MenuItem;
class MenuItemLabel;
class MenuItemSprite;
class Ref;
class TextField;
} // namespace engine

class TouchableLayerColor;

// The new-project card: a name field and five project icons. OK adds the project to the store and opens it in the
// editor, for a copy with the example's program text; an empty name keeps the card open, and so does a project the
// store could not record, with a notice that says why. It slides in from the left.
class CreateProjectPopup : public BaseControlPopup, public engine::TextFieldDelegate {
public:
    static constexpr int kIconCount = 5;
    static constexpr float kCardWidthSmall = 260.f;
    static constexpr float kCardHeightSmall = 220.f;
    static constexpr float kCardWidthLarge = 460.f;
    static constexpr float kCardHeightLarge = 300.f;
    static constexpr float kBarHeightSmall = 50.f;
    static constexpr float kBarHeightLarge = 65.f;
    static constexpr float kTitleSizeSmall = 20.f;
    static constexpr float kTitleSizeLarge = 30.f;
    static constexpr float kFieldFontSizeSmall = 16.f;
    static constexpr float kFieldFontSizeLarge = 20.f;
    static constexpr float kButtonSizeSmall = 16.f;
    static constexpr float kButtonSizeLarge = 20.f;
    static constexpr const char* kFieldFont = "Arial";
    static constexpr float kOpenEditorSeconds = 0.3f;

    // Null when the init fails. The example key names an entry of the examples dictionary, empty for a new project.
    static CreateProjectPopup* create(int projectType, const engine::Color3B& barColor, const std::string& title,
                                      const std::string& exampleKey);
    ~CreateProjectPopup() override;

    void hidePopup(bool animated) override;

    using BaseControlPopup::init;
    virtual bool init(int projectType, const engine::Color3B& barColor, const std::string& title,
                      const std::string& exampleKey);
    virtual int getIconIndex() const { return _iconIndex; }
    virtual void setIconIndex(int index) { _iconIndex = index; }

    void textFieldDidAttachWithIME(engine::TextField* sender) override;
    void textFieldDidDetachWithIME(engine::TextField* sender) override;

    void buttonIconAction(engine::Ref* sender);
    void buttonAction(engine::Ref* sender);

    engine::TextField* getNameField() const { return _nameField; }
    TouchableLayerColor* getCard() const { return _card; }
    engine::MenuItem* getFieldItem() const { return _fieldItem; }
    engine::MenuItemLabel* getCancelItem() const { return _cancelItem; }
    engine::MenuItemLabel* getOkItem() const { return _okItem; }
    const std::vector<engine::MenuItemSprite*>& getIconItems() const { return _iconItems; }
    int getProjectType() const { return _projectType; }
    const std::string& getExampleKey() const { return _exampleKey; }

    // The program text of an example resource ("samples/" + key); empty when it cannot be read.
    static std::string readExampleProgram(const std::string& exampleKey);

protected:
    CreateProjectPopup();

private:
    void _createProject();

    int _iconIndex = 1;
    engine::TextField* _nameField = nullptr;         // a child of the card
    TouchableLayerColor* _card = nullptr;            // a child of the content
    engine::MenuItem* _fieldItem = nullptr;          // in the card's menu
    engine::MenuItemLabel* _cancelItem = nullptr;    // in the card's menu
    engine::MenuItemLabel* _okItem = nullptr;        // in the card's menu
    std::vector<engine::MenuItemSprite*> _iconItems; // in the card's menu, icons 1 to 5
    std::string _exampleKey;
    int _projectType = 0;
    std::string _smallIconPattern;
    std::string _largeIconPattern;
};
