#pragma once

#include "app/SwipeDeleteTableCellDelegate.h"
#include "app/VideoEntity.h"
#include "blocks/StoreConstants.h"
#include "engine/base/Value.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/services/HttpClient.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"
#include "ui/PopupHost.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Event;
class EventCustom;
class EventListenerCustom;
class EventListenerKeyboard;
class HttpResponse;
class Label;
class LayerColor;
class MenuItemImage;
class MenuItemSprite;
class Ref;
class Scene;
class TableView;
} // namespace engine

// The home screen: the title bar with "+" and the settings button, a table of rows and a tab bar of My projects,
// Examples and Media. It hosts popups posted with the show-popup event, answers the back and menu keys, rebuilds
// itself on the Examples tab after a language change, and downloads the video list into its cache on every build
// (not with the Chinese interface). Every node pointer below is a plain pointer to a node the scene graph owns.
class ProjectManage : public engine::Layer,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate,
                      public SwipeDeleteTableCellDelegate {
public:
    enum Tab : int { kTabMyProjects = 0, kTabExamples = 1 };

    static constexpr float kTopBarHeight = 63.f;
    static constexpr float kTabBarHeight = 46.f;
    static constexpr float kRowHeight = 72.f;
    static constexpr int kAddButtonPulseActionTag = 4545;
    static constexpr float kOpenEditorSeconds = 0.3f;
    static constexpr int kHighlightTag = 20;
    static constexpr int kIconTag = 5;
    static constexpr int kTitleTag = 10;
    static constexpr int kDescriptionTag = 11;
    static constexpr const char* kExamplesDictFile = "samples/sampleDict.txt";
    static constexpr const char* kVideoCacheFileName = kVideoListCacheFileName;
    // The cache holds a downloaded list, which the HTTP client caps at this, or a seed list of a few kilobytes; a
    // larger file is not ours and shows no rows, like one that does not parse, until a download replaces it.
    static constexpr std::size_t kMaxVideoCacheBytes = engine::HttpClient::kDefaultMaxResponseBytes;
    static constexpr const char* kVideoSeedFile = "videos/videoDict.txt";
    static constexpr const char* kChineseVideoSeedFile = "videos/videoDict_cn.txt";
    static constexpr const char* kVideoListRequestTag = "VideoList";
    static constexpr const char* kDefaultRowIcon = "res/1L.png";

    // A new scene whose only child is a new project list, on the tab (any other value selects none).
    static engine::Scene* createScene(int tab);
    // The address the video list is requested from: kVideoListUrl unless a test points it at its own server.
    static void setVideoListUrl(const std::string& url);
    static const std::string& getVideoListUrl();
    // The row's second line for a project's last-change time (seconds since 1970) in local time; empty for a time
    // that is not finite or out of range.
    static std::string formatProjectTime(double seconds);

    ProjectManage();
    ~ProjectManage() override;
    bool init() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::size_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, std::size_t idx) override;
    std::size_t numberOfCellsInTableView(engine::TableView* table) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    void cellDidPressDelete(SwipeDeleteTableCell* cell) override;
    void cellDidEnableEdittingMode(SwipeDeleteTableCell* cell, engine::Touch* touch) override;
    void cellDidDisableEdittingMode(SwipeDeleteTableCell* cell, engine::Touch* touch) override;

    void switchToTab(int tab);
    void menuBottomCallback(engine::Ref* sender);
    void menuAddCallback(engine::Ref* sender);
    void menuSettingCallback(engine::Ref* sender);
    void listenChangeLangNotification(engine::EventCustom* event);
    void constructMyProjectList();
    void constructExampleList();
    void constructVideoList();
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    engine::TableView* getTableView() const { return _tableView; }
    engine::MenuItemImage* getAddButton() const { return _addButton; }
    engine::MenuItemImage* getSettingsButton() const { return _settingsButton; }
    engine::MenuItemSprite* getExamplesTabItem() const { return _examplesTabItem; }
    engine::MenuItemSprite* getMyProjectsTabItem() const { return _myProjectsTabItem; }
    engine::MenuItemSprite* getMediaTabItem() const { return _mediaTabItem; }
    // The selected tab item, or null before a tab is chosen.
    engine::MenuItemSprite* getSelectedTabItem() const { return _selectedTabItem; }
    const std::vector<std::string>& getRowKeys() const { return _rowKeys; }
    const std::vector<VideoEntity>& getVideoList() const { return _videoList; }

private:
    engine::MenuItemSprite* _createTabItem(const char* captionKey, const char* normalIcon, const char* selectedIcon);
    void _selectTabItem(engine::MenuItemSprite* item);
    void _sendVideoListRequest();
    void _buildRowContent(SwipeDeleteTableCell* cell);
    void _openProject(const std::string& filename);

    engine::EventListenerKeyboard* _keyboardListener = nullptr;     // retained while registered
    PopupHost _showPopupListener;                                   // hosts the popups posted while the list is shown
    engine::EventListenerCustom* _changeLanguageListener = nullptr; // retained while registered
    engine::LayerColor* _topBar = nullptr;
    engine::Label* _titleLabel = nullptr;
    engine::LayerColor* _tabBar = nullptr;
    engine::TableView* _tableView = nullptr;
    engine::MenuItemImage* _addButton = nullptr;
    engine::MenuItemImage* _settingsButton = nullptr;
    engine::MenuItemSprite* _examplesTabItem = nullptr;
    engine::MenuItemSprite* _myProjectsTabItem = nullptr;
    engine::MenuItemSprite* _mediaTabItem = nullptr;
    engine::MenuItemSprite* _selectedTabItem = nullptr;
    engine::ValueMap _projectIndex;
    engine::ValueMap _examplesDict;
    std::vector<VideoEntity> _videoList;
    std::vector<std::string> _rowKeys;
};
