#pragma once

#include "editor/BlockScrollViewDelegate.h"
#include "editor/CanvasScrollBars.h"
#include "editor/ControlListViewDelegate.h"
#include "editor/HintsBoxController.h"
#include "editor/TopmostTouchLayerDelegate.h"
#include "engine/scene/Layer.h"
#include "ui/InputTextPopupDelegate.h"
#include "ui/NoToboConnectedPopupDelegate.h"
#include "ui/PopupHost.h"
#include "ui/SelectRobotPopupDelegate.h"

#include <functional>
#include <string>

namespace engine {
class EventCustom;
class EventListenerCustom;
class EventListenerKeyboard;
class LayerColor;
class MenuItem;
class MenuItemImage;
class MenuItemToggle;
class NineSliceSprite;
class Ref;
class Scene;
class Sprite;
class TextField;
} // namespace engine

class HintsBoxView;

// The editor scene for one project: the title bar, the palette of block kinds, the canvas of chains with its scroll
// bars, the Play/Stop toggle, the drag layer and, above everything, the popups that blocks and buttons open. It
// loads the project's program text when it opens and saves it when it opens, when it is left, before it rebuilds
// itself in a new language, when the app goes to the background and before the process ends; edits, Play and Stop
// save nothing. Every node pointer below is a plain pointer to a node
// the scene graph owns.
class Main : public engine::Layer,
             public ControlListViewDelegate,
             public TopmostTouchLayerDelegate,
             public BlockScrollViewDelegate,
             public InputTextPopupDelegate,
             public SelectRobotPopupDelegate,
             public NoToboConnectedPopupDelegate {
public:
    static constexpr float kPanelWidth = 220.f;
    static constexpr float kBarHeight = 63.f;
    static constexpr float kPanelSlideSeconds = 0.2f;
    static constexpr float kLeaveTransitionSeconds = 0.3f;
    static constexpr float kMinZoom = 0.5f;
    static constexpr float kMaxZoom = 1.f;
    static constexpr float kEdgeScrollStep = 10.f;
    static constexpr float kEdgeScrollSeconds = 0.2f;

    // A new scene holding a new editor for the project: an empty text opens what the store keeps under the file
    // name, an empty title takes the stored one. The project is saved before this returns.
    static engine::Scene* createScene(int projectType, const std::string& filename, const std::string& title,
                                      const std::string& programText);
    // Builds the scene the home button and the back key go to (the project list on its My projects tab). The app
    // shell sets it; while it is unset, leaving stops the run and saves, and the editor stays.
    static void setProjectListSceneFactory(std::function<engine::Scene*()> factory);
    // The process is about to end, or the app goes to the background: the editor on screen (or about to be) does
    // stopAndSave. Nothing happens when no editor is shown.
    static void stopAndSaveShownEditor();

    explicit Main(int projectType);
    ~Main() override;
    bool init() override;

    virtual const std::string& getProjectTitle() const { return projectTitle; }
    virtual const std::string& getProjectFilename() const { return projectFilename; }
    virtual void setProjectFilename(const std::string& filename) { projectFilename = filename; }
    virtual int getProjectType() const { return projectType; }
    virtual void setProjectType(int type) { projectType = type; }
    void setProjectTitle(const std::string& title);
    // The rename popup's answer; nothing in the editor opens one.
    void popupDidInputText(InputTextPopup* popup, const std::string& text) override;

    // The program text of the canvas and the fields, handed to the project store; false when it could not be
    // stored (the blocks stay on the canvas, the stored text as it was).
    bool saveProject();
    // What leaving does before the scene goes: the carried chain is laid on the canvas, a run stops (the toggle back
    // on Play) and the project is saved, or a notice says why it could not be. The editor itself stays as it is;
    // false when the save failed.
    bool stopAndSave();
    // Rebuilds the canvas (and the title when it is empty) from a text; false when the text did not load
    // completely (see ProgramReader: not a program, or chain objects left out).
    bool loadProject(const std::string& text);
    std::string getProgramText();

    void menuListCallback(engine::Ref* sender);
    void menuCloseControlListCallback(engine::Ref* sender);
    void menuSettingsCallback(engine::Ref* sender);
    void menuHomeCallback(engine::Ref* sender);
    void menuPlayCallback(engine::Ref* sender);
    void menuRenameCallback(engine::Ref* sender);

    void showControlList();
    void hideControlList();
    void removeHintView();
    void constructListView();
    bool isStartingBlockPresents();

    void listenChangeLangNotification(engine::EventCustom* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    // Whatever takes the editor off screen leaves no chain in the finger.
    void onExit() override;
    // The notice of an opening save that failed shows once the editor is on screen.
    void onEnter() override;

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;
    void scrollViewDidChangeContentSize(BlockScrollView* view) override;

    void cellDidTouched(ControlListView* list, ControlViewCell* cell) override;
    void cellSectionDidDragout(ControlListView* list, ControlViewCellSection* section) override;
    void cellSectionDidTouched(ControlListView* list, ControlViewCellSection* section) override;

    void touchLayerDidDragItem(TopmostTouchLayer* layer, ControlBlockNode* block, engine::Touch* touch) override;
    void touchLayerDidReleaseItem(TopmostTouchLayer* layer, ControlBlockNode* block, engine::Touch* touch) override;
    void touchLayerDidDestoryItem(TopmostTouchLayer* layer, ControlBlockNode* block) override;

    void blockDidPick(BlockScrollView* view, ControlBlockNode* block) override;

    void popupDidPressConnect(NoToboConnectedPopup* popup) override;
    void popupDidSelectRobot(SelectRobotPopup* popup, ToboRobot* robot) override;

    bool getIsTablet() const { return isTablet; }
    TopmostTouchLayer* getDragLayer() const { return dragLayer; }
    engine::LayerColor* getControlPanel() const { return controlPanel; }
    ControlListView* getControlListView() const { return controlListView; }
    engine::LayerColor* getTopBar() const { return topBar; }
    engine::TextField* getTitleField() const { return titleField; }
    BlockScrollView* getBlockScrollView() const { return blockScrollView; }
    engine::Sprite* getPlaceholder() const { return placeholder; }
    engine::NineSliceSprite* getVerticalScrollBar() const;
    engine::NineSliceSprite* getHorizontalScrollBar() const;
    engine::MenuItemImage* getMenuButton() const { return menuButton; }
    engine::MenuItemImage* getSettingsButton() const { return settingsButton; }
    engine::MenuItem* getCloseListItem() const { return closeListItem; }
    engine::MenuItemImage* getCloseListButton() const { return closeListButton; }
    engine::MenuItemImage* getHomeButton() const { return homeButton; }
    engine::MenuItemToggle* getPlayToggle() const { return playToggle; }
    HintsBoxView* getHintsBoxView() const { return hints.getHintsBoxView(); }

private:
    static bool _isTabletFrame();
    void _preloadBlockTextures();
    void _buildTopBar(const engine::Size& visible, const engine::Vec2& origin);
    void _buildBackground(const engine::Size& visible, const engine::Vec2& origin);
    void _buildPlaceholder();
    void _buildPlayToggle(const engine::Size& visible);
    void _buildCanvas(const engine::Size& visible);
    void _buildPanel(const engine::Size& visible);
    void _registerListeners();
    void _startMenuButtonPulse();
    void _stopMenuButtonPulse();
    void _applyPaletteEnablingRule(bool expandEventsWhenDisabling);
    void _stopRunFromEdit();
    // A drop on the canvas: it takes the chain, snapping it as the chain lies, and a run stops.
    void _dropOnCanvas(ControlBlockNode* chain);
    void _putBackCarriedChain();
    void _leaveEditor();
    // Loads the stored text of the project; one that does not load whole is kept beside it first.
    void _openStoredProject();
    // Saves; when the save fails, a notice says why (once the editor is on screen) and false is given.
    bool _saveProjectOrSayWhy();

    std::string projectTitle;
    std::string projectFilename;
    int projectType;
    engine::EventListenerKeyboard* keyboardListener = nullptr;     // retained while registered
    PopupHost showPopupListener;                                   // hosts the popups posted while the editor is shown
    engine::EventListenerCustom* changeLanguageListener = nullptr; // retained while registered
    TopmostTouchLayer* dragLayer = nullptr;
    engine::LayerColor* controlPanel = nullptr;
    ControlListView* controlListView = nullptr;
    engine::LayerColor* topBar = nullptr;
    engine::TextField* titleField = nullptr;
    BlockScrollView* blockScrollView = nullptr;
    engine::Sprite* placeholder = nullptr;
    CanvasScrollBars scrollBars;
    engine::MenuItemImage* menuButton = nullptr;
    engine::MenuItemImage* settingsButton = nullptr;
    engine::MenuItem* closeListItem = nullptr;
    engine::MenuItemImage* closeListButton = nullptr;
    engine::MenuItemImage* homeButton = nullptr;
    engine::MenuItemToggle* playToggle = nullptr;
    bool isTablet;
    // Keeps the open hint box, hintsBoxView.
    HintsBoxController hints;
    // A stored text that did not load whole and could not be copied aside yet: nothing is written over it until
    // the copy is kept.
    std::string uncopiedStoredText;
    // The reason (errno) of a failed save whose notice waits for the editor to be shown; 0 when none waits.
    int pendingSaveFailure = 0;
};
