/*
 * Runs the list screen: three tabs share one table view, showing saved projects, examples or
 * videos. A tap or switchToTab reaches menuBottomCallback, which sets _selectedTabItem and then
 * lets a construct method fill _rowKeys or _videoList and reload the table. The table's callbacks
 * read the same members to count, fill and open rows, so _selectedTabItem must be right before
 * each reload. The video download runs beside this and rewrites only the cache file, which the
 * media tab reads when it is next built.
 */
#include "app/ProjectManage.h"

#include "app/AppConstants.h"
#include "app/CreateProjectPopup.h"
#include "app/SelectProductPopup.h"
#include "app/SwipeDeleteTableCell.h"
#include "blocks/SaveDataManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/InitOrDelete.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFlipX.h"
#include "engine/services/Application.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/UserDefaults.h"
#include "engine/widgets/TableView.h"
#include "ui/BaseControlPopup.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LocalizedString.h"
#include "ui/SettingsPopup.h"
#include "ui/ShownTitle.h"
#include "ui/StartGuidePopup.h"

#include "editor/Main.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

using namespace engine;

namespace {

constexpr Color4B kBackgroundColor(250, 250, 255, 255);
constexpr Color4B kBarColor(44, 53, 78, 255);
constexpr Color4B kGrayColor(100, 100, 100, 255);
constexpr Color4B kSelectedTabColor(51, 152, 219, 255);
constexpr Color3B kRowPressedColor(200, 200, 200);
constexpr const char* kRowFont = "Arial";
constexpr float kRowTitleSize = 20.f;
constexpr float kRowDescriptionSize = 16.f;
// A description that needs it shrinks to its box down to 12 points, about the smallest a child reads at arm's length.
constexpr float kRowDescriptionMinimumScale = 0.75f;
constexpr float kRowDescriptionMarginUnits = 2.f;
constexpr float kTitleSize = 24.f;
constexpr float kTabCaptionSize = 14.f;
constexpr int kBackgroundZOrder = 0;
constexpr int kTableZOrder = 10;
constexpr int kBarZOrder = 2000;
constexpr int kListenerPriority = 10;
constexpr int kKeyboardPriority = 100;
// One pulse takes 1 + 0.3 + 0.3 = 1.6 seconds: a rest, growth to double size, and the way back.
constexpr float kPulseDelaySeconds = 1.f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseScale = 2.f;
constexpr float kPulseEaseRate = 0.6f;

// A changeable copy of the constant, made on the first call and not during static initialisation,
// when a string defined in another source file might not be constructed yet.
std::string& videoListUrl() {
    static std::string url = kVideoListUrl;
    return url;
}

// Whether this run has said why the video list could not be downloaded: once is enough for every list built.
bool& unavailableVideoListSaid() {
    static bool said = false;
    return said;
}

// Reads a field of a record that may be shorter than expected: past the end it returns a shared
// empty Value, so callers can convert the result without a check of their own. The result
// otherwise refers into the record and must not outlive it.
const Value& elementOf(const Value& record, std::size_t index) {
    static const Value kNone;
    const ValueVector& elements = record.asValueVector();
    return index < elements.size() ? elements[index] : kNone;
}

const Value& entryOf(const ValueMap& map, const std::string& key) {
    static const Value kNone;
    auto found = map.find(key);
    return found == map.end() ? kNone : found->second;
}

int selectedLanguage() {
    return UserDefaults::getInstance()->getIntegerForKey(kSelectedLangKey, kLanguageEnglish);
}

void postPopup(BaseControlPopup* popup) {
    if (popup) PopupHost::post(popup);
}

// A picture that may be missing from the resources still leaves the row with its default icon.
void showPicture(Sprite* icon, const std::string& picture) {
    // The default is built as a temporary, which makes the whole conditional a temporary string;
    // binding it to a const reference keeps it alive to the end of the function.
    const std::string& file = picture.empty() ? std::string(ProjectManage::kDefaultRowIcon) : picture;
    if (FileUtils::getInstance()->fullPathForFilename(file).empty()) {
        icon->setTexture(ProjectManage::kDefaultRowIcon);
    } else {
        icon->setTexture(file);
    }
}

} // namespace

// Builds the list scene with the given tab open. switchToTab needs the tab items and the table
// that init makes, so it comes after it; if init fails, the scene is returned without a layer.
Scene* ProjectManage::createScene(int tab) {
    // The editor's home button and back key come back here, on the My projects tab.
    Main::setProjectListSceneFactory([] { return ProjectManage::createScene(kTabMyProjects); });
    Scene* scene = Scene::create();
    if (ProjectManage* layer = initOrDelete(new ProjectManage(), [](ProjectManage* list) { return list->init(); })) {
        scene->addChild(layer);
        layer->switchToTab(tab);
    }
    return scene;
}

void ProjectManage::setVideoListUrl(const std::string& url) {
    videoListUrl() = url;
    unavailableVideoListSaid() = false;
}

const std::string& ProjectManage::getVideoListUrl() {
    return videoListUrl();
}

std::string ProjectManage::formatProjectTime(double seconds) {
    // time_t is 64 bits here; keep well inside what the calendar functions accept.
    constexpr double kLimit = 1e15;
    // Tested before the cast, because converting NaN, an infinity or an out-of-range value to an
    // integer is undefined. The row then shows no time.
    if (!std::isfinite(seconds) || seconds > kLimit || seconds < -kLimit) return std::string();
    // Fractions are dropped: 1.9 becomes second 1, which in UTC reads 1970-01-01.00:00:01 where
    // the locale writes times as HH:MM:SS.
    const std::time_t time = static_cast<std::time_t>(std::trunc(seconds));
    std::tm local{};
    if (!localtime_r(&time, &local)) return std::string();
    char buffer[80];
    // strftime returns 0 when the text does not fit, and the result is then an empty string, not
    // the buffer's undefined contents.
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d.%X", &local);
    return std::string(buffer, length);
}

ProjectManage::ProjectManage() : _showPopupListener(this) {}

ProjectManage::~ProjectManage() {
    // The response callback holds a bare pointer to this layer, so a request still under way has
    // to be cancelled before the layer is gone.
    HttpClient::getInstance()->cancelRequestsForTarget(this);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (EventListener* listener :
         {static_cast<EventListener*>(_keyboardListener), static_cast<EventListener*>(_changeLanguageListener)}) {
        // A listener is null when init stopped early. The others were retained in init, and
        // listeners of fixed priority are not tied to a node's life, so they are both removed and
        // released here.
        if (!listener) continue;
        dispatcher->removeEventListener(listener);
        listener->release();
    }
}

bool ProjectManage::init() {
    if (!Layer::init()) return false;
    // The store's start-up (programs no record lists listed again, dead writes removed) is the app's start-up.
    SaveDataManager::sharedInstance();

    FileUtils* files = FileUtils::getInstance();
    const std::string dictPath = files->fullPathForFilename(kExamplesDictFile);
    _examplesDict = dictPath.empty() ? ValueMap() : files->getValueMapFromFile(dictPath);

    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();

    LayerColor* background = LayerColor::create(kBackgroundColor, visible.width, visible.height);
    background->setPosition(origin);
    addChild(background, kBackgroundZOrder);

    _topBar = LayerColor::create(kBarColor, visible.width, kTopBarHeight);
    _topBar->setPosition(0.f, visible.height - kTopBarHeight);
    addChild(_topBar, kBarZOrder);
    _titleLabel = createLanguageFontBoldLabel(LocalizedString::create("plinkit_title"), kTitleSize, Size::ZERO,
                                              TextHAlignment::CENTER, TextVAlignment::CENTER);
    _titleLabel->setPosition(visible.width / 2, kTopBarHeight / 2);
    _topBar->addChild(_titleLabel, 1);

    _settingsButton =
        MenuItemImage::create("res/gear.png", "res/gear.png", [this](Ref* sender) { menuSettingCallback(sender); });
    _settingsButton->setPosition(visible.width - 10.f - _settingsButton->getContentSize().width / 2, 31.f);
    _addButton = MenuItemImage::create("res/Add.png", "res/Add.png", [this](Ref* sender) { menuAddCallback(sender); });
    _addButton->setPosition(_addButton->getContentSize().width / 2 + 10.f, 31.f);
    Menu* topMenu = Menu::create(_settingsButton, _addButton);
    topMenu->setPosition(Vec2::ZERO);
    _topBar->addChild(topMenu);

    _tabBar = LayerColor::create(Color4B::WHITE, visible.width, kTabBarHeight);
    _tabBar->setPosition(Vec2::ZERO);
    addChild(_tabBar, kBarZOrder);
    LayerColor* tabLine = LayerColor::create(kGrayColor, visible.width, 1.f);
    tabLine->setPosition(0.f, kTabBarHeight - 1.f);
    _tabBar->addChild(tabLine);
    _myProjectsTabItem = _createTabItem("tab_my_projects", "res/BulbDeselected.png", "res/BulbSelectedBlue.png");
    _examplesTabItem = _createTabItem("tab_examples", "res/NotePadDeselected.png", "res/NotePadSelectedBlue.png");
    _mediaTabItem = _createTabItem("tab_media", "res/MovieDeselected.png", "res/MovieSelectedBlue.png");
    // The centres of three equal thirds: on a view 320 wide, about 53, 160 and 267.
    _myProjectsTabItem->setPosition(visible.width / 6, kTabBarHeight / 2);
    _examplesTabItem->setPosition(visible.width / 2, kTabBarHeight / 2);
    _mediaTabItem->setPosition(5 * visible.width / 6, kTabBarHeight / 2);
    Menu* tabMenu = Menu::create(_myProjectsTabItem, _examplesTabItem, _mediaTabItem);
    tabMenu->setPosition(Vec2::ZERO);
    _tabBar->addChild(tabMenu);

    // The table fills the space between the two bars and asks this object for its cells, so the
    // tab items that its callbacks compare are created first.
    _tableView = TableView::create(this, Size(visible.width, visible.height - kTopBarHeight - kTabBarHeight));
    _tableView->setDelegate(this);
    _tableView->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    _tableView->setPosition(0.f, kTabBarHeight);
    addChild(_tableView, kTableZOrder);

    EventDispatcher* dispatcher = director->getEventDispatcher();
    // Started before the start guide is posted at the end of init, so that the event finds its
    // listener.
    _showPopupListener.start();
    _changeLanguageListener = EventListenerCustom::create(
        kChangeLanguageNotification, [this](EventCustom* event) { listenChangeLangNotification(event); });
    _changeLanguageListener->retain();
    dispatcher->addEventListenerWithFixedPriority(_changeLanguageListener, kListenerPriority);
    _keyboardListener = EventListenerKeyboard::create();
    _keyboardListener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
    _keyboardListener->retain();
    dispatcher->addEventListenerWithFixedPriority(_keyboardListener, kKeyboardPriority);

    // In Chinese the cache is written anew from the seed file whenever the media tab is built, so
    // a download would be overwritten.
    if (selectedLanguage() != kLanguageChinese) _sendVideoListRequest();

    UserDefaults* defaults = UserDefaults::getInstance();
    // The flag is set before the guide is posted, so a list built later, as after a language
    // change, does not show it again.
    if (!defaults->getBoolForKey(kStartGuideShownKey, false)) {
        defaults->setBoolForKey(kStartGuideShownKey, true);
        postPopup(initOrDelete(new StartGuidePopup(), [](StartGuidePopup* guide) { return guide->init(); }));
    }
    return true;
}

// Makes one tab from two complete pictures, because the caption's colour and the icon both change
// on selection. It takes its size from _tabBar, which must exist already. The caption's lower edge
// is 4 units above the bar's: a caption 16 high is centred at 12, and the icon at (12 + 8) / 2 +
// 23 = 33.
MenuItemSprite* ProjectManage::_createTabItem(const char* captionKey, const char* normalIcon,
                                              const char* selectedIcon) {
    const Size imageSize(_tabBar->getContentSize().width / 3, kTabBarHeight);
    auto makeImage = [&](const char* icon, const Color4B& captionColor) {
        Node* image = Node::create();
        image->setContentSize(imageSize);
        Label* caption = createLanguageFontBoldLabel(LocalizedString::create(captionKey), kTabCaptionSize, Size::ZERO,
                                                     TextHAlignment::CENTER, TextVAlignment::CENTER);
        caption->setTextColor(captionColor);
        const float captionHalf = caption->getContentSize().height / 2;
        const float captionY = captionHalf + 4.f;
        caption->setPosition(imageSize.width / 2, captionY);
        image->addChild(caption);
        Sprite* sprite = Sprite::create(icon);
        sprite->setPosition(imageSize.width / 2, (captionY + captionHalf) / 2 + 23.f);
        image->addChild(sprite);
        return image;
    };
    return MenuItemSprite::create(makeImage(normalIcon, kGrayColor), makeImage(selectedIcon, kSelectedTabColor),
                                  [this](Ref* sender) { menuBottomCallback(sender); });
}

// Goes through the same handler as a tap. A value other than these two tabs is ignored and leaves
// the selection as it is.
void ProjectManage::switchToTab(int tab) {
    if (tab == kTabMyProjects) {
        menuBottomCallback(_myProjectsTabItem);
    } else if (tab == kTabExamples) {
        menuBottomCallback(_examplesTabItem);
    }
}

// Sets the look of all three items together with the member that the table callbacks test, so the
// highlighted tab and the rows shown agree.
void ProjectManage::_selectTabItem(MenuItemSprite* item) {
    for (MenuItemSprite* tabItem : {_myProjectsTabItem, _examplesTabItem, _mediaTabItem}) {
        if (tabItem == item) {
            tabItem->selected();
        } else {
            tabItem->unselected();
        }
    }
    _selectedTabItem = item;
}

// In each branch the selection comes before the construct call: the construct methods end with
// reloadData, and the table's callbacks then ask which tab is selected. A tap on the tab already
// open builds its list again.
void ProjectManage::menuBottomCallback(Ref* sender) {
    if (sender == _examplesTabItem) {
        _selectTabItem(_examplesTabItem);
        constructExampleList();
    } else if (sender == _myProjectsTabItem) {
        _selectTabItem(_myProjectsTabItem);
        constructMyProjectList();
    } else if (sender == _mediaTabItem) {
        _selectTabItem(_mediaTabItem);
        constructVideoList();
    }
}

void ProjectManage::menuAddCallback(Ref*) {
    postPopup(initOrDelete(new SelectProductPopup(), [](SelectProductPopup* chooser) { return chooser->init(); }));
}

void ProjectManage::menuSettingCallback(Ref*) {
    postPopup(SettingsPopup::create(kProjectTypeTobo));
}

void ProjectManage::listenChangeLangNotification(EventCustom*) {
    // Captions are fixed when the layer is built, so a new language takes a whole new scene.
    Director::getInstance()->replaceScene(createScene(kTabExamples));
}

void ProjectManage::onKeyReleased(EventKeyboard::KeyCode key, Event*) {
    if (key == EventKeyboard::KeyCode::KEY_MENU) {
        if (!_showPopupListener.getOpenPopup()) postPopup(SettingsPopup::create(kProjectTypeTobo));
    } else if (key == EventKeyboard::KeyCode::KEY_BACK) {
        // Back closes an open popup first, and ends the app only when there was none to close.
        if (!_showPopupListener.closeOpenPopup()) Director::getInstance()->end();
    }
}

// Asks the store again on each call, so a deletion shows at once. Rows find their record by
// looking up a name from _rowKeys in _projectIndex, so the two must come from the same call.
void ProjectManage::constructMyProjectList() {
    _addButton->setVisible(true);
    _projectIndex = SaveDataManager::sharedInstance()->getStoringProjectsDict();
    std::vector<std::pair<std::string, double>> rows;
    rows.reserve(_projectIndex.size());
    for (const auto& [filename, record] : _projectIndex) {
        // A project of an edition this app does not have would open with nothing of its program: it is left out of
        // the list, and its record and file stay as they are for an app that has the edition.
        if (!SaveDataManager::isKnownProjectType(elementOf(record, SaveDataManager::kRecordProjectType).asInt()))
            continue;
        rows.emplace_back(filename, elementOf(record, SaveDataManager::kRecordTime).asDouble());
    }
    // Newest first: times 100, 300 and 200 are listed as 300, 200, 100. Projects with equal times
    // come in no guaranteed order.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    _rowKeys.clear();
    for (auto& row : rows)
        _rowKeys.push_back(std::move(row.first));

    // The old pulse is stopped on every rebuild, which keeps two from running together, and the
    // scale is reset because a pulse may be stopped halfway. Only an empty list starts a new one.
    _addButton->stopActionByTag(kAddButtonPulseActionTag);
    _addButton->setScale(1.f);
    if (_rowKeys.empty()) {
        Action* pulse = RepeatForever::create(
            Sequence::create(DelayTime::create(kPulseDelaySeconds),
                             EaseOut::create(ScaleTo::create(kPulseSeconds, kPulseScale), kPulseEaseRate),
                             EaseIn::create(ScaleTo::create(kPulseSeconds, 1.f), kPulseEaseRate)));
        pulse->setTag(kAddButtonPulseActionTag);
        _addButton->runAction(pulse);
    }
    _tableView->reloadData();
}

void ProjectManage::constructExampleList() {
    _addButton->setVisible(false);
    std::vector<std::pair<std::string, std::string>> rows;
    rows.reserve(_examplesDict.size());
    for (const auto& [key, entry] : _examplesDict)
        rows.emplace_back(key, elementOf(entry, 0).asString());
    // Compares the title keys, not the translated titles, in descending order, so "title_c" comes
    // before "title_a". The order is therefore the same in each language.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    _rowKeys.clear();
    for (auto& row : rows)
        _rowKeys.push_back(std::move(row.first));
    _tableView->reloadData();
}

// Seeds the cache file where needed, then reads the rows from that file in every case, so bundled
// and downloaded lists pass through the same parser.
void ProjectManage::constructVideoList() {
    _addButton->setVisible(false);
    FileUtils* files = FileUtils::getInstance();
    const std::string cachePath = files->getWritablePath() + kVideoCacheFileName;
    std::string cached;
    if (selectedLanguage() == kLanguageChinese) {
        // The cache is derived data: a Chinese list that cannot be read leaves it empty, and the tab shows no rows.
        std::string seed;
        files->readFile(kChineseVideoSeedFile, seed, kMaxVideoCacheBytes);
        files->writeStringToFile(seed, cachePath);
    } else if (files->readFile(cachePath, cached, 0) == FileUtils::ReadResult::Missing) {
        // A seed that cannot be read leaves the cache missing, so that the next build seeds it.
        std::string seed;
        if (files->readFile(kVideoSeedFile, seed, kMaxVideoCacheBytes) == FileUtils::ReadResult::Read)
            files->writeStringToFile(seed, cachePath);
    }
    // Emptied before the read, so that rows of an earlier visit do not stay when the cache yields
    // none.
    _videoList.clear();
    files->readFile(cachePath, cached, kMaxVideoCacheBytes);
    VideoEntity::parseVideoList(cached, _videoList);
    _tableView->reloadData();
}

void ProjectManage::_sendVideoListRequest() {
    HttpRequest* request = HttpRequest::create();
    request->setUrl(getVideoListUrl());
    request->setRequestType(HttpRequest::Type::GET);
    request->setTag(kVideoListRequestTag);
    // Naming this layer as the target is what lets the destructor cancel the request by target.
    request->setResponseCallback(
        this, [this](HttpClient* client, HttpResponse* response) { onHttpRequestCompleted(client, response); });
    HttpClient::getInstance()->send(request);
}

// Checks the answer and stores it, without touching _videoList or the table. An open media tab
// keeps its rows, and the new list appears when constructVideoList next runs.
void ProjectManage::onHttpRequestCompleted(HttpClient*, HttpResponse* response) {
    if (!response) return;
    const HttpRequest* request = response->getHttpRequest();
    if (!request || request->getTag() != kVideoListRequestTag) return;
    if (!response->isSucceed()) {
        // Offline, or a site not set up yet: the tab still has a list, so this is information, not an error.
        if (!std::exchange(unavailableVideoListSaid(), true))
            Log::write(LogPriority::Info, "ProjectManage",
                       VideoEntity::explainUnavailableList(request->getUrl(), response->getErrorBuffer()));
        return;
    }
    const std::string body = response->getResponseDataString();
    // Only a body that reads as a video list may replace the cache; anything else would leave the tab empty.
    std::vector<VideoEntity> videos;
    if (!VideoEntity::parseVideoList(body, videos)) {
        Log::write(LogPriority::Warn, "ProjectManage", "the downloaded video list does not parse; the cache is kept");
        return;
    }
    FileUtils* files = FileUtils::getInstance();
    files->writeStringToFile(body, files->getWritablePath() + kVideoCacheFileName);
}

Size ProjectManage::tableCellSizeForIndex(TableView* table, std::size_t) {
    return Size(table->getViewSize().width, kRowHeight);
}

std::size_t ProjectManage::numberOfCellsInTableView(TableView*) {
    // The second test covers a call made before the tabs exist, when two null pointers would
    // compare equal and the video list would be counted.
    return _selectedTabItem == _mediaTabItem && _mediaTabItem ? _videoList.size() : _rowKeys.size();
}

// Gives a new cell its fixed parts, with placeholder texts; tableCellAtIndex finds the parts by
// tag and fills them for its row. The highlight is added first so that it lies behind the rest.
void ProjectManage::_buildRowContent(SwipeDeleteTableCell* cell) {
    const float width = _tableView->getViewSize().width;
    Node* content = cell->getContentNode();
    LayerColor* highlight = LayerColor::create(Color4B::WHITE, width, kRowHeight);
    highlight->setTag(kHighlightTag);
    content->addChild(highlight);

    Sprite* icon = Sprite::create(kDefaultRowIcon);
    icon->setTag(kIconTag);
    const float iconHalf = icon->getContentSize().width / 2;
    icon->setPosition(iconHalf + 20.f, 36.f);
    content->addChild(icon);

    // The text starts 20 units right of the icon and ends 20 short of the row's edge. With an icon
    // 40 wide in a 320 row, the icon's centre is at 40, textX is 80 and the box is 220 wide.
    const float textX = icon->getPositionX() + iconHalf + 20.f;
    const Size box(width - textX - 20.f, 36.f);
    Label* title = Label::createWithSystemFont("Unknown", kRowFont, kRowTitleSize, box, TextHAlignment::LEFT,
                                               TextVAlignment::BOTTOM);
    title->setTextColor(kGrayColor);
    // A long title shrinks no smaller than the description under it.
    keepTitleOnOneLine(title, kRowDescriptionSize / kRowTitleSize);
    // The two texts meet at height 36: the title's box stands on that line and the description's
    // hangs from it, so together they span 0 to 72.
    title->setAnchorPoint(Vec2(0.f, 0.f));
    title->setPosition(textX, 36.f);
    title->setTag(kTitleTag);
    content->addChild(title);
    Label* description = Label::createWithSystemFont("Desc", kRowFont, kRowDescriptionSize, box, TextHAlignment::LEFT,
                                                     TextVAlignment::CENTER);
    description->setTextColor(kGrayColor);
    description->setOverflow(Label::Overflow::SHRINK, kRowDescriptionMinimumScale);
    // Two lines fill the box to its bottom, where the separator lies: the descenders keep clear of it.
    description->setShrinkMargin(kRowDescriptionMarginUnits);
    description->setEllipsis(true);
    description->setAnchorPoint(Vec2(0.f, 1.f));
    description->setPosition(textX, 36.f);
    description->setTag(kDescriptionTag);
    content->addChild(description);

    LayerColor* separator = LayerColor::create(kGrayColor, width - 40.f, 1.f);
    separator->setPosition(20.f, 0.f);
    content->addChild(separator);
}

// Fills one row, reusing a cell the table no longer needs where there is one. A reused cell still
// carries its former row's state, so whatever depends on the row is set again here: edit state,
// colour, editability, picture and both texts.
TableViewCell* ProjectManage::tableCellAtIndex(TableView* table, std::size_t idx) {
    auto* cell = dynamic_cast<SwipeDeleteTableCell*>(table->dequeueCell());
    if (cell) {
        cell->resetEditState();
    } else {
        cell = SwipeDeleteTableCell::create(Size(table->getViewSize().width, kRowHeight));
        if (!cell) return nullptr;
        cell->setDelegate(this);
        _buildRowContent(cell);
    }
    Node* content = cell->getContentNode();
    // The casts are unchecked, so the types must match what _buildRowContent adds under each tag.
    auto* highlight = static_cast<LayerColor*>(content->getChildByTag(kHighlightTag));
    auto* icon = static_cast<Sprite*>(content->getChildByTag(kIconTag));
    auto* title = static_cast<Label*>(content->getChildByTag(kTitleTag));
    auto* description = static_cast<Label*>(content->getChildByTag(kDescriptionTag));
    // A cell may have been pressed when it was last in use, and would otherwise still be grey.
    highlight->setColor(Color3B::WHITE);

    if (_selectedTabItem == _mediaTabItem) {
        cell->setCellEditable(false);
        if (idx >= _videoList.size()) return cell;
        const VideoEntity& video = _videoList[idx];
        showPicture(icon, kDefaultRowIcon);
        title->setString(video.getName());
        description->setString(video.getDesc());
        return cell;
    }
    if (idx >= _rowKeys.size()) return cell;
    const std::string& key = _rowKeys[idx];
    if (_selectedTabItem == _myProjectsTabItem) {
        cell->setCellEditable(true);
        const Value& record = entryOf(_projectIndex, key);
        const std::string iconPath = elementOf(record, SaveDataManager::kRecordIconPath).asString();
        // The path comes from the stored record; one that is not a relative resource path is
        // passed on as empty, which gives the default picture.
        showPicture(icon, SaveDataManager::isRelativeResourcePath(iconPath) ? iconPath : std::string());
        title->setString(shownTitle(elementOf(record, SaveDataManager::kRecordTitle).asString()));
        description->setString(formatProjectTime(elementOf(record, SaveDataManager::kRecordTime).asDouble()));
    } else {
        cell->setCellEditable(false);
        // In an example entry, element 0 is the title's string key, 2 the icon path, 3 the project
        // type and 4 the description's string key.
        const Value& entry = entryOf(_examplesDict, key);
        const std::string iconPath = elementOf(entry, 2).asString();
        showPicture(icon, SaveDataManager::isRelativeResourcePath(iconPath) ? iconPath : std::string());
        description->setString(LocalizedString::create(elementOf(entry, 4).asString().c_str()));
        title->setString(LocalizedString::create(elementOf(entry, 0).asString().c_str()));
    }
    return cell;
}

void ProjectManage::tableCellHighlight(TableView*, TableViewCell* cell) {
    auto* row = static_cast<SwipeDeleteTableCell*>(cell);
    if (Node* highlight = row->getContentNode()->getChildByTag(kHighlightTag)) highlight->setColor(kRowPressedColor);
}

void ProjectManage::tableCellUnhighlight(TableView*, TableViewCell* cell) {
    auto* row = static_cast<SwipeDeleteTableCell*>(cell);
    if (Node* highlight = row->getContentNode()->getChildByTag(kHighlightTag)) highlight->setColor(Color3B::WHITE);
}

void ProjectManage::tableCellTouched(TableView*, TableViewCell* cell) {
    auto* row = static_cast<SwipeDeleteTableCell*>(cell);
    // A tap on a row in delete mode only ends that mode; opening the project takes another tap.
    if (row->isDeleteMode()) {
        row->setEnableDeleteMode(false, true);
        return;
    }
    const std::size_t idx = cell->getIdx();
    if (_selectedTabItem == _mediaTabItem) {
        Application* application = Application::getInstance();
        if (application && idx < _videoList.size()) application->openURL(_videoList[idx].getLink());
        return;
    }
    if (idx >= _rowKeys.size()) return;
    // Copied, so that the name stays valid even if the list is rebuilt while the calls below run.
    const std::string key = _rowKeys[idx];
    if (_selectedTabItem == _myProjectsTabItem) {
        _openProject(key);
    } else if (_selectedTabItem == _examplesTabItem) {
        const int projectType = elementOf(entryOf(_examplesDict, key), 3).asInt();
        postPopup(CreateProjectPopup::create(projectType, Color3B::WHITE, LocalizedString::create("title_copy_project"),
                                             key));
    }
}

void ProjectManage::_openProject(const std::string& filename) {
    const int projectType = elementOf(entryOf(_projectIndex, filename), SaveDataManager::kRecordProjectType).asInt();
    if (!SaveDataManager::isKnownProjectType(projectType)) return;
    // Title and program text are empty for a project that is already stored: the filename
    // identifies it. CreateProjectPopup is the caller that passes both, for a new one.
    Director::getInstance()->replaceScene(
        TransitionFlipX::create(kOpenEditorSeconds, Main::createScene(projectType, filename, "", "")));
}

void ProjectManage::scrollViewDidScroll(ScrollView*) {
    if (_selectedTabItem != _myProjectsTabItem || !_tableView) return;
    // Scrolling ends the delete mode of the visible rows. An index without a cell gives a null
    // from the cast and is skipped.
    for (std::size_t idx : _tableView->getVisibleIndices()) {
        if (auto* row = dynamic_cast<SwipeDeleteTableCell*>(_tableView->cellAtIndex(idx))) {
            row->setEnableDeleteMode(false, true);
        }
    }
}

void ProjectManage::cellDidPressDelete(SwipeDeleteTableCell* cell) {
    if (_selectedTabItem != _myProjectsTabItem) return;
    const std::size_t idx = cell->getIdx();
    if (idx < _rowKeys.size()) SaveDataManager::sharedInstance()->removeProjectWithFilename(_rowKeys[idx]);
    // The rows are built again from the store, not just shortened by one, so the list shows what
    // the store now holds. Deleting the last listed project also starts the add button's pulse.
    constructMyProjectList();
}

void ProjectManage::cellDidEnableEdittingMode(SwipeDeleteTableCell*, Touch* touch) {
    // The table gives up this touch, so the swipe that opened the delete mode does not also scroll
    // the list or count as a tap on the row.
    if (touch) _tableView->onTouchCancelled(touch, nullptr);
}

void ProjectManage::cellDidDisableEdittingMode(SwipeDeleteTableCell*, Touch* touch) {
    if (touch) _tableView->onTouchCancelled(touch, nullptr);
}
