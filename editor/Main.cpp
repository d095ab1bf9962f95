/*
 * Builds the editor screen and passes events between its parts: the palette, the canvas of block
 * chains, the drag layer and the play toggle. A block leaves the palette or the canvas for the
 * drag layer, and on release it either goes back through _dropOnCanvas or is deleted. loadProject
 * turns stored text into chains and getProgramText turns the canvas back into text for
 * saveProject. Home, Back and a language change go through stopAndSave, which puts a carried chain
 * back, ends the run and saves, in that order; if the save fails the editor stays open.
 */
#include "editor/Main.h"

#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/EventStartBlock.h"
#include "blocks/JsonTextWriter.h"
#include "blocks/ProgramReader.h"
#include "blocks/SafeJson.h"
#include "blocks/SaveDataManager.h"
#include "editor/BlockScrollView.h"
#include "editor/ControlListView.h"
#include "editor/ControlViewCellSection.h"
#include "editor/EditorConstants.h"
#include "editor/PaletteContents.h"
#include "editor/TopmostTouchLayer.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextField.h"
#include "engine/scene/TransitionFlipX.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "robot/ToboRobotFinder.h"
#include "ui/BaseControlPopup.h"
#include "ui/DetailSettingsPopup.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/LocalizedString.h"
#include "ui/NoToboConnectedPopup.h"
#include "ui/SaveFailedPopup.h"
#include "ui/SelectRobotPopup.h"
#include "ui/SettingsPopup.h"
#include "ui/ShownTitle.h"
#include "ui/UiConstants.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kLogTag = "Main";
constexpr const char* kDefaultTitle = "New Project";
constexpr const char* kTitlePlaceholder = "Title";
constexpr const char* kTitleFont = "Roboto-BlackItalic.ttf";
constexpr float kTitleFontSize = 24.f;
constexpr float kTitleWidthShare = 0.7f;
constexpr float kButtonMargin = 10.f;
constexpr float kPulseWaitSeconds = 2.f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseScale = 2.f;
constexpr float kEaseRate = 0.6f;
constexpr float kPlaceholderGap = 10.f;
constexpr Color3B kPlaceholderTextColour(100, 100, 100);
constexpr float kPlayTextX = 0.354f;
constexpr float kPlayTextWidthShare = 0.429f;
constexpr float kPlaceholderTextWidthShare = 0.9f;
// Stacking among the editor's own children: the bar lies over the canvas, its scroll bars and the
// placeholder, and the play menu over the bar. The palette panel at 3000 is above all of these.
constexpr int kTopBarZOrder = 1000;
constexpr int kPlayMenuZOrder = 2000;
constexpr int kPlaceholderZOrder = 12;
constexpr int kPanelMenuZOrder = 10;
constexpr int kPaletteListZOrder = 1;
// Share of the canvas width, used as the scrolling border on all four sides: a canvas 400 wide has
// a border of 40 at the top and bottom too.
constexpr float kEdgeScrollShare = 0.1f;
// The categories that need an event block on the canvas: logic, motion, actions, in the order they are switched.
constexpr std::array<int, 3> kDependentCategories = {1, 3, 2};

// An edition's look; a project type other than the two editions gets transparent colours and no pictures.
struct EditionLook {
    Color4B topBar;
    Color3B buttons;
    Color4B playText;
    Color4B panel;
    Color4B panelHeader;
    const char* playPicture;
    const char* stopPicture;
    const char* backgroundPicture; // none: a white colour layer
};

// The looks are function statics, so the returned reference stays good for as long as the program
// runs and callers may hold it.
const EditionLook& editionLook(int projectType) {
    static const EditionLook kTobo{
        Color4B(44, 53, 78, 255),  Color3B::WHITE,       Color4B::WHITE,       Color4B(44, 62, 80, 255),
        Color4B(51, 97, 161, 255), "res/PlayButton.png", "res/StopButton.png", nullptr};
    static const EditionLook kBimlet{Color4B::BLACK,
                                     Color3B(255, 220, 0),
                                     Color4B::BLACK,
                                     Color4B(32, 32, 32, 255),
                                     Color4B(74, 74, 74, 255),
                                     "res/bimlet/btn_play.png",
                                     "res/bimlet/btn_play.png",
                                     "res/bimlet/bg.jpg"};
    static const EditionLook kNone{
        Color4B(0, 0, 0, 0), Color3B::WHITE, Color4B(0, 0, 0, 0), Color4B(0, 0, 0, 0), Color4B(0, 0, 0, 0), "", "", ""};
    if (projectType == kProjectTypeTobo) return kTobo;
    if (projectType == kProjectTypeBimlet) return kBimlet;
    return kNone;
}

// The block pictures of each edition, loaded once so that the first block dragged out draws at once.
constexpr std::array<const char*, 7> kToboBlockPictures = {"res/ActionBlock", "res/LogicBase",   "res/LogicBaseExt",
                                                           "res/LogicBlock",  "res/LogicNested", "res/MotionBlock",
                                                           "res/EventBlock"};
constexpr std::array<const char*, 6> kBimletBlockPictures = {"res/bimlet/command_1",  "res/bimlet/command_2a",
                                                             "res/bimlet/command_2b", "res/bimlet/command_2c",
                                                             "res/bimlet/command_3",  "res/bimlet/command_4"};

// A null or empty name, or a picture that cannot be made, gives an empty sprite. Its size may then
// be zero, which is why callers that divide by a size test it first.
Sprite* createPicture(const char* file) {
    Sprite* sprite = (file && *file) ? Sprite::create(file) : nullptr;
    return sprite ? sprite : Sprite::create();
}

MenuItemImage* createButton(const char* file, const Color3B& tint, const MenuItem::Callback& callback) {
    MenuItemImage* button = MenuItemImage::create(file, file, callback);
    button->setColor(tint);
    return button;
}

// A Play or Stop face: the picture with its caption on the left part of it.
Sprite* createPlayFace(const char* picture, const char* textKey, const Color4B& textColour) {
    Sprite* face = createPicture(picture);
    const Size size = face->getContentSize();
    Label* label = createLanguageFontLabel(LocalizedString::create(textKey), pickLayoutSize(16.f, 20.f));
    label->setTextColor(textColour);
    label->setPosition(kPlayTextX * size.width, 0.5f * size.height);
    const float textWidth = label->getContentSize().width;
    // Shrinks a long caption but never enlarges a short one. On a face 200 wide the caption has
    // 85.8: one 171.6 wide is scaled to 0.5, one 50 wide stays at 1. The test above keeps an empty
    // caption from dividing by zero.
    if (textWidth > 0) label->setScale(std::min(1.f, kPlayTextWidthShare * size.width / textWidth));
    face->addChild(label);
    return face;
}

void playSound(const char* path) {
    AudioEngine::getInstance()->playEffect(path);
}

// Empty until setProjectListSceneFactory is called; with no factory, _leaveEditor saves and then
// stays where it is.
std::function<Scene*()>& projectListSceneFactory() {
    static std::function<Scene*()> factory;
    return factory;
}

// Every editor alive, so that the end of the process can find the one on screen.
std::vector<Main*>& liveEditors() {
    static std::vector<Main*> editors;
    return editors;
}

} // namespace

// An empty title means the title comes from the program text or, for a stored project, failing
// that from the store. An empty program text means the project is read from the store by its
// filename.
Scene* Main::createScene(int projectType, const std::string& filename, const std::string& title,
                         const std::string& programText) {
    Scene* scene = Scene::create();
    auto* editor = new Main(projectType);
    editor->init();
    editor->autorelease();
    scene->addChild(editor);
    // Replaces the default title from init even when the given one is empty: loadProject takes a
    // stored title only while projectTitle is empty. The filename must also be set before the
    // project is opened or saved, as both look it up.
    editor->setProjectTitle(title);
    editor->setProjectFilename(filename);
    if (!programText.empty()) {
        editor->loadProject(programText);
    } else {
        editor->_openStoredProject();
    }
    // The scene is not running yet, so a failure here cannot show its notice at once; it waits for
    // onEnter.
    editor->_saveProjectOrSayWhy();
    return scene;
}

// Loads what the store has under projectFilename. If the text loads only in part and the backup
// fails as well, the text is held in uncopiedStoredText, and saveProject will not overwrite the
// stored project until it has been copied.
void Main::_openStoredProject() {
    SaveDataManager* store = SaveDataManager::sharedInstance();
    const std::string stored = store->loadProjectFromFilename(projectFilename);
    // The opening save writes only what loaded; whatever did not is kept beside the project first.
    if (!stored.empty() && !loadProject(stored) && !store->backUpProjectWithFilename(projectFilename))
        uncopiedStoredText = stored;
    // A text without a title (one kept aside did not load at all) shows, and saves, the title the list shows.
    if (projectTitle.empty()) setProjectTitle(store->getProjectTitle(projectFilename));
}

void Main::setProjectListSceneFactory(std::function<Scene*()> factory) {
    projectListSceneFactory() = std::move(factory);
}

void Main::stopAndSaveShownEditor() {
    // An editor that is leaving has saved on its way out; one in no scene is nobody's screen.
    const std::vector<Main*> editors = liveEditors();
    for (Main* editor : editors)
        if (editor->getScene() && editor->showPopupListener.isOwnerShown()) editor->stopAndSave();
}

// hints is built from isTablet, so the class has to declare isTablet first: members are
// initialised in the order of their declaration, not in the order of this list.
Main::Main(int projectType)
    : projectType(projectType), showPopupListener(this), isTablet(_isTabletFrame()), hints(this, isTablet) {
    liveEditors().push_back(this);
}

bool Main::_isTabletFrame() {
    const Size frame = Director::getInstance()->getOpenGLView()->getFrameSize();
    // A tablet needs both a wide shape and enough width. 768 x 1024 gives 0.75 and counts; 1080 x
    // 1920 gives 0.56 and does not; 240 x 320 has the shape but is too narrow. The height test
    // comes first to guard the division.
    return frame.height > 0 && frame.width / frame.height >= 0.75f && frame.width > 320.f;
}

Main::~Main() {
    std::vector<Main*>& editors = liveEditors();
    editors.erase(std::remove(editors.begin(), editors.end(), this), editors.end());
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Fixed-priority listeners are tied to no node and their callbacks hold this editor, so they
    // must leave the dispatcher before the editor is gone. Each release matches the retain in
    // _registerListeners.
    for (EventListener* listener : std::initializer_list<EventListener*>{keyboardListener, changeLanguageListener}) {
        if (!listener) continue;
        dispatcher->removeEventListener(listener);
        listener->release();
    }
}

bool Main::init() {
    if (!Layer::init()) return false;
    _preloadBlockTextures();
    projectTitle = kDefaultTitle;
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();

    dragLayer = TopmostTouchLayer::create();
    dragLayer->setPosition(origin);
    dragLayer->setTouchEnabled(true);
    addChild(dragLayer, kDragLayerZOrder);
    dragLayer->delegate = this;

    // The order matters: the background, placeholder and canvas take their left edge and width
    // from the top bar, and constructListView fills the list that _buildPanel makes. The tablet
    // branch below needs menuButton, closeListItem and controlPanel to exist.
    _buildTopBar(visible, origin);
    _buildBackground(visible, origin);
    _buildPlaceholder();
    _buildPlayToggle(visible);
    _buildCanvas(visible);
    _buildPanel(visible);
    constructListView();

    // A tablet keeps the palette open at the left edge, so it needs neither the button that opens
    // it nor the item that closes it. On a phone the panel starts hidden, and its visibility then
    // serves as the mark that it is open.
    if (isTablet) {
        menuButton->setVisible(false);
        closeListItem->setVisible(false);
        controlPanel->setPositionX(0);
    } else {
        controlPanel->setVisible(false);
    }
    _registerListeners();
    return true;
}

void Main::_preloadBlockTextures() {
    // The sprite is not kept: making it is what loads the picture.
    auto load = [](const std::string& file) { Sprite::create(file); };
    if (projectType == kProjectTypeTobo) {
        for (const char* base : kToboBlockPictures) {
            load(std::string(base) + ".png");
            load(std::string(base) + "_highlight.png");
        }
    } else if (projectType == kProjectTypeBimlet) {
        for (const char* base : kBimletBlockPictures)
            load(std::string(base) + ".png");
        for (const char* base : kBimletBlockPictures)
            load(std::string(base) + "_h.png");
    }
}

void Main::_buildTopBar(const Size& visible, const Vec2& origin) {
    (void)origin;
    const EditionLook& look = editionLook(projectType);
    // On a tablet the bar starts to the right of the fixed palette; on a phone it spans the whole
    // width.
    const float x = isTablet ? kPanelWidth : 0.f;
    topBar = LayerColor::create(look.topBar, visible.width - x, kBarHeight);
    topBar->setPosition(x, visible.height - kBarHeight);
    addChild(topBar, kTopBarZOrder);
    const float width = topBar->getContentSize().width;

    titleField = TextField::create(kTitlePlaceholder, kTitleFont, kTitleFontSize,
                                   Size(kTitleWidthShare * width, kBarHeight), TextHAlignment::CENTER);
    titleField->setTextColor(Color4B(look.buttons));
    titleField->setPosition(width / 2, kBarHeight / 2);
    keepTitleOnOneLine(titleField->getLabel());
    titleField->setString(shownTitle(projectTitle));
    topBar->addChild(titleField, 1);

    menuButton = createButton("res/menuIcon.png", look.buttons, [this](Ref* sender) { menuListCallback(sender); });
    menuButton->setPosition(menuButton->getContentSize().width / 2 + kButtonMargin, kBarHeight / 2 - 0.5f);
    settingsButton = createButton("res/gear.png", look.buttons, [this](Ref* sender) { menuSettingsCallback(sender); });
    settingsButton->setPosition(width - kButtonMargin - settingsButton->getContentSize().width / 2,
                                kBarHeight / 2 - 0.5f);
    Menu* menu = Menu::create(menuButton, settingsButton);
    menu->setPosition(Vec2::ZERO);
    topBar->addChild(menu);
    // On a tablet the menu button is hidden, so there is nothing to draw attention to.
    if (!isTablet) _startMenuButtonPulse();
}

void Main::_buildBackground(const Size& visible, const Vec2& origin) {
    const EditionLook& look = editionLook(projectType);
    if (!look.backgroundPicture) {
        LayerColor* background = LayerColor::create(Color4B::WHITE, visible.width, visible.height);
        background->setPosition(origin);
        addChild(background, 0);
        return;
    }
    Sprite* background = createPicture(look.backgroundPicture);
    background->setAnchorPoint(Vec2::ZERO);
    background->setPosition(topBar->getPositionX(), 0);
    const Size picture = background->getContentSize();
    // The larger ratio wins, so the picture covers the whole area and may run past the right or
    // top edge. For an area of 300 x 500 and a picture of 600 x 800 the ratios are 0.5 and 0.625;
    // at 0.625 it is drawn 375 x 500. A picture without a size is left unscaled.
    if (picture.width > 0 && picture.height > 0)
        background->setScale(
            std::max(topBar->getContentSize().width / picture.width, (visible.height - kBarHeight) / picture.height));
    addChild(background, 0);
}

void Main::_buildPlaceholder() {
    placeholder = createPicture("res/PlaceHolder.png");
    const Size size = placeholder->getContentSize();
    // The picture is drawn for the wider canvas; on a narrow one it keeps a margin on both sides.
    const float room = topBar->getContentSize().width - 2 * kPlaceholderGap;
    // A bar 320 wide leaves room for 300, so a picture 400 wide is scaled to 0.75.
    if (size.width > room) placeholder->setScale(room / size.width);
    // The position is that of the picture's centre, so half its scaled height is taken off; its
    // top edge then lies one gap below the bar at any scale.
    placeholder->setPosition(topBar->getPositionX() + topBar->getContentSize().width / 2,
                             topBar->getPositionY() - kPlaceholderGap - size.height * placeholder->getScale() / 2);
    Label* text = createLanguageFontLabel(LocalizedString::create("hint_place_block"), pickLayoutSize(20.f, 30.f));
    text->setTextColor(Color4B(kPlaceholderTextColour));
    text->setPosition(size.width / 2, size.height / 2);
    const float textWidth = text->getContentSize().width;
    // The text is a child of the picture and is measured against the picture's unscaled width, so
    // it shrinks together with the picture and needs no second correction.
    if (textWidth > 0) text->setScale(std::min(1.f, kPlaceholderTextWidthShare * size.width / textWidth));
    placeholder->addChild(text);
    addChild(placeholder, kPlaceholderZOrder);
}

void Main::_buildPlayToggle(const Size& visible) {
    const EditionLook& look = editionLook(projectType);
    // Each item gets two separate faces, normal and pressed, because a node can have only one
    // parent.
    auto face = [&](const char* picture, const char* key) {
        return MenuItemSprite::create(createPlayFace(picture, key, look.playText),
                                      createPlayFace(picture, key, look.playText), nullptr);
    };
    MenuItemSprite* play = face(look.playPicture, "play");
    MenuItemSprite* stop = face(look.stopPicture, "stop");
    // Play is index 0 and Stop is index 1. menuPlayCallback and _stopRunFromEdit rely on this
    // order, with 1 standing for a running program.
    playToggle = MenuItemToggle::createWithCallback([this](Ref* sender) { menuPlayCallback(sender); }, play, stop);
    const Size size = playToggle->getContentSize();
    playToggle->setPosition(visible.width - kButtonMargin - size.width / 2, size.height / 2 + kButtonMargin);

    // An item without a picture, as large as the screen, that closes the palette when the user
    // taps beside it. It is enabled only while a phone's palette is open; left enabled, it would
    // take taps meant for the canvas. The panel lies above it and stays usable.
    closeListItem = MenuItem::create([this](Ref* sender) { menuCloseControlListCallback(sender); });
    closeListItem->setContentSize(visible);
    closeListItem->setPosition(visible.width / 2, visible.height / 2);
    closeListItem->setEnabled(false);

    Menu* menu = Menu::create(playToggle, closeListItem);
    menu->setPosition(Vec2::ZERO);
    addChild(menu, kPlayMenuZOrder);
}

void Main::_buildCanvas(const Size& visible) {
    // The canvas fills the area below the bar. Its content starts out at exactly the size of the
    // view.
    const Size size(topBar->getContentSize().width, visible.height - kBarHeight);
    blockScrollView = BlockScrollView::create(size);
    blockScrollView->delegate = this;
    blockScrollView->setContentSize(size);
    blockScrollView->setPosition(topBar->getPositionX(), 0);
    blockScrollView->setMinScale(kMinZoom);
    blockScrollView->setMaxScale(kMaxZoom);
    addChild(blockScrollView, kCanvasZOrder);
    scrollBars.attach(this, blockScrollView);
}

void Main::_buildPanel(const Size& visible) {
    const EditionLook& look = editionLook(projectType);
    controlPanel = LayerColor::create(look.panel, kPanelWidth, visible.height);
    // Starts just off the left edge, where hideControlList also sends it; init moves it to 0 on a
    // tablet.
    controlPanel->setPosition(-kPanelWidth, 0);
    addChild(controlPanel, kPalettePanelZOrder);

    LayerColor* header = LayerColor::create(look.panelHeader, kPanelWidth, kBarHeight);
    header->setPosition(0, visible.height - kBarHeight);
    controlPanel->addChild(header, 0);

    const float buttonY = visible.height - kBarHeight / 2 + 0.5f;
    homeButton = createButton("res/home.png", look.buttons, [this](Ref* sender) { menuHomeCallback(sender); });
    homeButton->setPosition(homeButton->getContentSize().width / 2 + kButtonMargin, buttonY);
    Menu* menu = Menu::create(homeButton);
    menu->setPosition(Vec2::ZERO);
    if (!isTablet) {
        closeListButton = createButton("res/menuIcon.png", look.buttons,
                                       [this](Ref* sender) { menuCloseControlListCallback(sender); });
        closeListButton->setPosition(kPanelWidth - kButtonMargin - closeListButton->getContentSize().width / 2,
                                     buttonY);
        menu->addChild(closeListButton);
    }
    // Above both the header and the list, so the buttons are not covered by entries.
    controlPanel->addChild(menu, kPanelMenuZOrder);

    controlListView = ControlListView::create(Size(kPanelWidth, visible.height - kBarHeight));
    controlListView->setPosition(Vec2::ZERO);
    controlListView->delegate = this;
    controlPanel->addChild(controlListView, kPaletteListZOrder);
}

// These listeners hear their events even when the editor is not the shown screen, so the language
// and key handlers test isOwnerShown before they act.
void Main::_registerListeners() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    showPopupListener.start();
    changeLanguageListener = EventListenerCustom::create(
        kChangeLanguageNotification, [this](EventCustom* event) { listenChangeLangNotification(event); });
    // The editor keeps the pointer for its destructor, so it holds a reference of its own beside
    // the dispatcher's.
    changeLanguageListener->retain();
    dispatcher->addEventListenerWithFixedPriority(changeLanguageListener, 10);
    keyboardListener = EventListenerKeyboard::create();
    keyboardListener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
    keyboardListener->retain();
    dispatcher->addEventListenerWithFixedPriority(keyboardListener, 100);
}

void Main::constructListView() {
    PaletteContents::constructListView(controlListView, projectType);
}

// projectTitle keeps the text as given, and that is what gets saved; the field only receives the
// form shownTitle makes of it. The field does not exist yet when init sets the default title
// directly.
void Main::setProjectTitle(const std::string& title) {
    projectTitle = title;
    if (titleField) titleField->setString(shownTitle(title));
}

// Changes only the title in memory; it reaches the store with the next save.
void Main::popupDidInputText(InputTextPopup* popup, const std::string& text) {
    (void)popup;
    setProjectTitle(text);
}

NineSliceSprite* Main::getVerticalScrollBar() const {
    return scrollBars.getVerticalBar();
}

NineSliceSprite* Main::getHorizontalScrollBar() const {
    return scrollBars.getHorizontalBar();
}

// Returns the canvas as JSON text, or an empty string when it could not be written whole. Only the
// heads are visited, so each head has to write the blocks that follow it. A chain held by the drag
// layer is not covered, which is why stopAndSave puts it back first.
std::string Main::getProgramText() {
    rapidjson::Document document(rapidjson::kObjectType);
    rapidjson::Document::AllocatorType& allocator = document.GetAllocator();
    rapidjson::Value blocks(rapidjson::kArrayType);
    for (ControlBlockNode* head : blockScrollView->getHeadNodes())
        blocks.PushBack(head->convertToJsonValue(allocator), allocator);
    const Vec2 offset = blockScrollView->getContentOffset();
    // AddMember moves the value into the document; blocks is null afterwards and must not be used
    // again.
    document.AddMember("blocks", blocks, allocator);
    document.AddMember("viewPosX", rapidjson::Value(static_cast<double>(offset.x)), allocator);
    document.AddMember("viewPosY", rapidjson::Value(static_cast<double>(offset.y)), allocator);
    // The title is copied into the document's allocator with its length given, so a zero byte
    // inside it does not cut it short. The filename is handled the same way.
    document.AddMember(
        "title",
        rapidjson::Value(projectTitle.data(), static_cast<rapidjson::SizeType>(projectTitle.size()), allocator),
        allocator);
    document.AddMember(
        "filename",
        rapidjson::Value(projectFilename.data(), static_cast<rapidjson::SizeType>(projectFilename.size()), allocator),
        allocator);
    rapidjson::StringBuffer buffer;
    JsonTextWriter writer(buffer);
    // A writer that stopped part-way leaves a broken text: better to keep the stored one.
    if (!document.Accept(writer) || !writer.IsComplete()) return std::string();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Returns true only when the text has reached the store.
bool Main::saveProject() {
    SaveDataManager* store = SaveDataManager::sharedInstance();
    // An earlier text that could not be backed up is copied first. If that fails again nothing is
    // written, because the stored project may be its only other copy; the held text is dropped
    // only once the copy has succeeded.
    if (!uncopiedStoredText.empty()) {
        if (!store->backUpProjectText(projectFilename, uncopiedStoredText)) return false;
        uncopiedStoredText.clear();
    }
    const std::string text = getProgramText();
    // A writer that could not finish the text has nothing whole to store: the stored text stays.
    if (text.empty()) return false;
    return store->saveProjectWithFilename(projectFilename, text);
}

bool Main::_saveProjectOrSayWhy() {
    if (saveProject()) return true;
    // Read straight after the failure, before another write can change it.
    const int error = SaveDataManager::sharedInstance()->getLastWriteError();
    Log::printf(LogPriority::Warn, kLogTag, "the project %s could not be saved: %s; its blocks stay in the editor",
                projectFilename.c_str(), std::strerror(error));
    if (!isRunning()) {
        // onEnter takes 0 to mean that nothing failed, so a failure without an error number, such
        // as a text that could not be finished, is kept as EIO.
        pendingSaveFailure = error ? error : EIO;
        return false;
    }
    // One notice at a time: a save that fails again while it is open says nothing new.
    if (!dynamic_cast<SaveFailedPopup*>(showPopupListener.getOpenPopup()))
        PopupHost::post(SaveFailedPopup::create(projectType, SaveFailedPopup::Road::EDITOR, error));
    return false;
}

void Main::onEnter() {
    Layer::onEnter();
    if (!pendingSaveFailure) return;
    const int error = pendingSaveFailure;
    // Cleared before the notice is posted, so entering the scene again does not repeat it.
    pendingSaveFailure = 0;
    PopupHost::post(SaveFailedPopup::create(projectType, SaveFailedPopup::Road::EDITOR, error));
}

// Puts every chain the reader could make on the canvas, and returns true only if the whole text
// loaded. On false the canvas may still hold part of the program, so the caller has to look after
// the original text before saving over it.
bool Main::loadProject(const std::string& text) {
    ProgramReader reader(projectType);
    const std::vector<ControlBlockNode*> chains = reader.readProgram(text);
    const rapidjson::Value* program = reader.getProgram();
    // A title that is already set wins over the one in the text.
    if (program && projectTitle.empty()) {
        const rapidjson::Value* title = SafeJson::findMember(*program, "title");
        // Broken UTF-8 in a stored title becomes U+FFFD, so the next save writes valid JSON.
        if (title && title->IsString())
            setProjectTitle(Utf8::repaired(std::string(title->GetString(), title->GetStringLength())));
    }
    // Goes by the reader's count of stored chains, not by the chains it returned, so a program
    // whose blocks could not be read does not look like a new, empty one.
    if (reader.getStoredChainCount() > 0) {
        placeholder->setVisible(false);
        _stopMenuButtonPulse();
    }
    for (ControlBlockNode* chain : chains) {
        blockScrollView->getContainer()->addChild(chain, 0);
        chain->alignNextBlock(false, false);
    }
    // Must follow the loop above, because the rule searches the canvas for a start block.
    _applyPaletteEnablingRule(true);
    // Comes before the sizes are read, since the offset below depends on the content size that is
    // left.
    blockScrollView->clipEmptySpace();
    const Size view = blockScrollView->getViewSize();
    const Size content = blockScrollView->getContentSize();
    // Centres the content when no position is stored: a view 400 wide over content 1000 wide gives
    // -300.
    Vec2 offset((view.width - content.width) / 2, (view.height - content.height) / 2);
    const rapidjson::Value* x = program ? SafeJson::findMember(*program, "viewPosX") : nullptr;
    const rapidjson::Value* y = program ? SafeJson::findMember(*program, "viewPosY") : nullptr;
    // A stored position is used only if both halves are present. Each is raised to the lowest
    // offset the canvas allows: with a minimum of -600, a stored -900 becomes -600 and a stored
    // -200 stays.
    if (x && y) {
        const Vec2 minimum = blockScrollView->minContainerOffset();
        offset = Vec2(std::max(minimum.x, SafeJson::toFloat(*x)), std::max(minimum.y, SafeJson::toFloat(*y)));
    }
    blockScrollView->setContentOffset(offset, false);
    if (!reader.isComplete())
        Log::printf(LogPriority::Warn, kLogTag, "the program text did not load whole: %s",
                    reader.describeSkips().c_str());
    return reader.isComplete();
}

void Main::menuListCallback(Ref* sender) {
    (void)sender;
    showControlList();
}

void Main::menuCloseControlListCallback(Ref* sender) {
    (void)sender;
    hideControlList();
}

void Main::menuSettingsCallback(Ref* sender) {
    (void)sender;
    PopupHost::post(SettingsPopup::create(projectType));
}

void Main::menuHomeCallback(Ref* sender) {
    (void)sender;
    _leaveEditor();
}

void Main::menuRenameCallback(Ref* sender) {
    (void)sender;
}

// The toggle has already switched when this runs, so index 0 means Stop was pressed and 1 means
// Play. _stopRunFromEdit imitates that by setting 0 before it calls.
void Main::menuPlayCallback(Ref* sender) {
    if (sender != playToggle) return;
    BlockInterruptManager* runner = BlockInterruptManager::sharedInstance();
    if (playToggle->getSelectedIndex() == 0) {
        runner->stopProgram();
        return;
    }
    if (runner->startProgram(blockScrollView->getHeadNodes())) return;
    // Nothing was started, so the toggle goes back to Play before the user is told.
    playToggle->setSelectedIndex(0);
    NoToboConnectedPopup* notice = NoToboConnectedPopup::create(projectType);
    notice->setDelegate(this);
    PopupHost::post(notice);
}

void Main::showControlList() {
    // A tablet's palette is always visible, so this returns at once there.
    if (controlPanel->isVisible()) return;
    closeListItem->setEnabled(true);
    controlPanel->stopAllActions();
    controlPanel->setVisible(true);
    controlPanel->runAction(
        EaseOut::create(MoveTo::create(kPanelSlideSeconds, Vec2(0, controlPanel->getPositionY())), kEaseRate));
}

void Main::hideControlList() {
    // Done before the early return, so the hint also closes on a tablet, where the palette itself
    // stays.
    removeHintView();
    if (isTablet || !controlPanel->isVisible()) return;
    closeListItem->setEnabled(false);
    // Ends a slide-in that may still be under way, so that two moves do not pull the panel in
    // opposite directions.
    controlPanel->stopAllActions();
    const Vec2 away(-controlPanel->getContentSize().width, controlPanel->getPositionY());
    // Hide runs last, so the panel still counts as visible while it slides. A second call in that
    // time starts the slide again from where the panel is.
    controlPanel->runAction(Sequence::create(MoveTo::create(kPanelSlideSeconds, away), Hide::create()));
}

void Main::removeHintView() {
    hints.removeHintView();
}

// Only the heads of chains are examined, so a start block counts only where it begins a chain.
bool Main::isStartingBlockPresents() {
    for (ControlBlockNode* head : blockScrollView->getHeadNodes())
        if (dynamic_cast<EventStartBlock*>(head)) return true;
    return false;
}

// Without a start block on the canvas the dependent categories are switched off, and with one they
// are switched on. Loading passes true to open the event category as well; drops and deletions
// pass false and leave the list as the user has it. It must run after the canvas has changed.
void Main::_applyPaletteEnablingRule(bool expandEventsWhenDisabling) {
    if (isStartingBlockPresents()) {
        for (int index : kDependentCategories)
            controlListView->setCellEnableAtIndex(true, index);
        return;
    }
    if (expandEventsWhenDisabling) controlListView->expandCellAtIndex(0);
    for (int index : kDependentCategories)
        controlListView->setCellEnableAtIndex(false, index);
    controlListView->rearrangeListPosition();
}

// One round lasts 2.6 s: 2 s of rest, 0.3 s growing to double size and 0.3 s shrinking back. Stop
// a running pulse before calling this, or two of them will scale the same button.
void Main::_startMenuButtonPulse() {
    Action* pulse = RepeatForever::create(Sequence::create(
        DelayTime::create(kPulseWaitSeconds), EaseOut::create(ScaleTo::create(kPulseSeconds, kPulseScale), kEaseRate),
        EaseIn::create(ScaleTo::create(kPulseSeconds, 1.f), kEaseRate)));
    pulse->setTag(kMenuButtonPulseActionTag);
    menuButton->runAction(pulse);
}

void Main::_stopMenuButtonPulse() {
    if (!menuButton->isVisible()) return;
    menuButton->stopActionByTag(kMenuButtonPulseActionTag);
    // The pulse may be stopped halfway, say at 1.4, and the button would otherwise keep that size.
    menuButton->setScale(1.f);
}

void Main::listenChangeLangNotification(EventCustom* event) {
    (void)event;
    if (!showPopupListener.isOwnerShown()) return;
    // The new editor opens what is stored: one whose save failed stays, in the old language, with its blocks.
    if (!stopAndSave()) return;
    // The empty title and text make createScene read back from the store what stopAndSave has just
    // written, so the save has to come first.
    Director::getInstance()->replaceScene(createScene(projectType, projectFilename, "", ""));
}

// Back undoes one thing at a time: it closes an open popup, otherwise a visible palette, and
// leaves the editor only when there is neither. Menu opens the settings unless a popup is already
// open.
void Main::onKeyReleased(EventKeyboard::KeyCode key, Event* event) {
    (void)event;
    if (!showPopupListener.isOwnerShown()) return;
    BaseControlPopup* popup = showPopupListener.getOpenPopup();
    if (key == EventKeyboard::KeyCode::KEY_MENU) {
        if (!popup) PopupHost::post(SettingsPopup::create(projectType));
    } else if (key == EventKeyboard::KeyCode::KEY_BACK) {
        if (popup) {
            popup->hidePopup(true);
        } else if (controlPanel->isVisible()) {
            hideControlList();
        } else {
            _leaveEditor();
        }
    }
}

// Covers a scene that goes away without stopAndSave. After stopAndSave there is normally nothing
// left to put back, and the call returns at once.
void Main::onExit() {
    _putBackCarriedChain();
    Layer::onExit();
}

void Main::_putBackCarriedChain() {
    // Leaving is not letting go: the carried chain goes onto the canvas as a drop there would put it, wherever the
    // finger is, so the save that follows keeps it and nothing is deleted.
    ControlBlockNode* chain = dragLayer->releaseDraggingNode();
    // Nothing is being carried, so the canvas and the placeholder stay as they are.
    if (!chain) return;
    placeholder->setVisible(false);
    _stopMenuButtonPulse();
    chain->setScale(1.f);
    _dropOnCanvas(chain);
}

// The carried chain goes back first because the save sees only the canvas. The result tells the
// caller whether it may drop the editor: on false the blocks exist only here.
bool Main::stopAndSave() {
    _putBackCarriedChain();
    _stopRunFromEdit();
    // A run must not outlive the canvas whose blocks it points at, whatever the toggle shows.
    BlockInterruptManager::sharedInstance()->stopProgram();
    return _saveProjectOrSayWhy();
}

void Main::_leaveEditor() {
    // Leaving drops the blocks from memory: an editor whose save failed stays open with them.
    if (!stopAndSave()) return;
    const std::function<Scene*()>& factory = projectListSceneFactory();
    // Without a factory, or if it returns no scene, the editor stays on screen, already saved and
    // with its run stopped.
    if (!factory) return;
    if (Scene* projectList = factory())
        Director::getInstance()->replaceScene(TransitionFlipX::create(kLeaveTransitionSeconds, projectList));
}

// The canvas and the palette list share this delegate, so the sender decides. The hint box is a
// child of the editor's layer and does not move with a scrolled list, so scrolling either one
// closes it.
void Main::scrollViewDidScroll(ScrollView* view) {
    if (view == blockScrollView) {
        scrollBars.canvasDidScroll(blockScrollView);
        removeHintView();
    } else if (view == controlListView) {
        removeHintView();
    }
}

void Main::scrollViewDidZoom(ScrollView* view) {
    if (view == blockScrollView) scrollBars.canvasDidZoom(blockScrollView);
}

void Main::scrollViewDidChangeContentSize(BlockScrollView* view) {
    if (view == blockScrollView) scrollBars.canvasDidChangeContentSize(blockScrollView);
}

// A tap on a category closes the hint; a tap on an entry goes to cellSectionDidTouched instead.
void Main::cellDidTouched(ControlListView* list, ControlViewCell* cell) {
    (void)list;
    (void)cell;
    removeHintView();
}

void Main::cellSectionDidTouched(ControlListView* list, ControlViewCellSection* section) {
    (void)list;
    hints.cellSectionDidTouched(section);
}

void Main::cellSectionDidDragout(ControlListView* list, ControlViewCellSection* section) {
    (void)list;
    hideControlList();
    removeHintView();
    ControlBlockNode* block = ControlBlockNode::createBlockWithType(projectType, section->getControlType());
    // If no block can be made for this entry, the drag never starts and the canvas keeps its
    // touches.
    if (!block) return;
    // Takes the entry's lower-left corner into the editor's coordinates. The tail offset is then
    // subtracted, so with an offset of -40 an entry at y 300 gives a block at y 340.
    Vec2 place = convertToNodeSpace(section->convertToWorldSpace(Vec2::ZERO));
    place.y -= block->getTailAttachOffset().y;
    block->setPosition(place);
    // The drag layer lies outside the zoomed canvas, so the carried block takes on the zoom
    // itself. Before it returns to the canvas its scale is set back to 1; at zoom 0.5 it would
    // otherwise be shrunk twice, to 0.25.
    block->setScale(blockScrollView->getZoomScale());
    dragLayer->insertDraggingNode(block);
    // The canvas must not scroll under the finger during a drag. _dropOnCanvas and
    // touchLayerDidDestoryItem turn its touches on again, and any new way to end a drag has to do
    // so too.
    blockScrollView->setTouchEnabled(false);
    playSound(kClickSound);
}

// Runs as a carried chain moves: lets the canvas examine the chain, then scrolls if the finger is
// near an edge.
void Main::touchLayerDidDragItem(TopmostTouchLayer* layer, ControlBlockNode* block, Touch* touch) {
    (void)layer;
    blockScrollView->examineBlockOnView(block);
    const Size view = blockScrollView->getViewSize();
    const float edge = kEdgeScrollShare * view.width;
    // The finger's place measured from the canvas's lower-left corner, so the tests below need
    // only the view's width and height.
    const Vec2 point = blockScrollView->getParent()->convertTouchToNodeSpace(touch) - blockScrollView->getPosition();
    // Near the left or bottom edge the content moves by a positive step, near the right or top by
    // a negative one. In a view 400 wide with a border of 40, x = 20 gives +step, x = 380 gives
    // -step and x = 200 gives 0. A negative x, as over a tablet's palette, does not scroll.
    auto step = [edge](float at, float length) {
        if (at >= 0 && at < edge) return kEdgeScrollStep;
        if (at > length - edge) return -kEdgeScrollStep;
        return 0.f;
    };
    const Vec2 shift(step(point.x, view.width), step(point.y, view.height));
    if (shift.x == 0 && shift.y == 0) return;
    blockScrollView->setContentOffsetInDuration(blockScrollView->getContentOffset() + shift, kEdgeScrollSeconds);
}

void Main::touchLayerDidReleaseItem(TopmostTouchLayer* layer, ControlBlockNode* block, Touch* touch) {
    // Hidden for either outcome; touchLayerDidDestoryItem shows it again if the canvas turns out
    // to be empty.
    placeholder->setVisible(false);
    _stopMenuButtonPulse();
    block->setScale(1.f);
    const Vec2 point = blockScrollView->getParent()->convertTouchToNodeSpace(touch);
    // The visible part of the canvas in its parent's coordinates, the same as those of the point.
    // Letting go outside it, for example over the top bar, deletes the chain.
    const Rect canvasRect(blockScrollView->getPosition(), blockScrollView->getViewSize());
    if (!canvasRect.containsPoint(point)) {
        // The drag layer removes the chain it still holds once this returns.
        touchLayerDidDestoryItem(layer, block);
        return;
    }
    _dropOnCanvas(block);
    playSound(kReleaseSound);
}

// The shared end of a drop and of putting a chain back on leaving; the sound is left to the
// caller. The chain is added before the palette rule runs, so a start block just dropped enables
// the dependent categories at once.
void Main::_dropOnCanvas(ControlBlockNode* chain) {
    blockScrollView->addBlockNode(chain);
    blockScrollView->setTouchEnabled(true);
    _stopRunFromEdit();
    _applyPaletteEnablingRule(false);
}

void Main::touchLayerDidDestoryItem(TopmostTouchLayer* layer, ControlBlockNode* block) {
    (void)layer;
    (void)block;
    // The carried chain is on the drag layer, not in the container, so this counts only what
    // stays.
    if (blockScrollView->getContainer()->getChildrenCount() == 0) {
        placeholder->setVisible(true);
        if (menuButton->isVisible()) {
            // Stopping first restarts the pulse from the beginning and keeps a second one from
            // running beside it.
            _stopMenuButtonPulse();
            _startMenuButtonPulse();
        }
    } else {
        _stopMenuButtonPulse();
    }
    playSound(kDeleteSound);
    // The run needs no stop here: picking a chain from the canvas has already ended it, and a
    // block fresh from the palette was never part of the program.
    blockScrollView->alignAllNodes(true);
    blockScrollView->setTouchEnabled(true);
    _applyPaletteEnablingRule(false);
}

// The palette rule is not applied yet, even if the only start block was picked up; that happens
// when the chain is dropped or deleted.
void Main::blockDidPick(BlockScrollView* view, ControlBlockNode* block) {
    (void)view;
    hideControlList();
    block->setScale(blockScrollView->getZoomScale());
    dragLayer->insertDraggingNode(block);
    blockScrollView->setTouchEnabled(false);
    playSound(kClickSound);
    // The chain has left the canvas, so a program still running would no longer match what is
    // shown.
    _stopRunFromEdit();
}

// Acts only while the toggle shows Stop. It sets Play and then calls the handler itself, which
// reads index 0 as a press on Stop and ends the run.
void Main::_stopRunFromEdit() {
    if (playToggle->getSelectedIndex() != 1) return;
    playToggle->setSelectedIndex(0);
    menuPlayCallback(playToggle);
}

void Main::popupDidPressConnect(NoToboConnectedPopup* popup) {
    (void)popup;
    // Without the permissions the robot picker is not opened; the settings popup comes up instead.
    if (ToboRobotFinder::sharedInstance()->isAllPermissionGranted()) {
        SelectRobotPopup* picker = SelectRobotPopup::create(nullptr, projectType);
        // Makes this editor the receiver of the choice, which arrives in popupDidSelectRobot.
        picker->setDelegate(this);
        PopupHost::post(picker);
    } else {
        PopupHost::post(DetailSettingsPopup::create());
    }
}

// Gives the chosen robot to every start block that heads a chain and passes over the other chains.
// The program is not started here: the toggle went back to Play when the start failed, so the user
// presses it again.
void Main::popupDidSelectRobot(SelectRobotPopup* popup, ToboRobot* robot) {
    (void)popup;
    for (ControlBlockNode* head : blockScrollView->getHeadNodes())
        if (auto* eventBlock = dynamic_cast<EventStartBlock*>(head)) eventBlock->setSelectedTobo(robot);
}
