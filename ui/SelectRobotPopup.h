#pragma once

#include "engine/base/RefVector.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"
#include "ui/BaseBlockPopup.h"

#include <string>

namespace engine {
class EventCustom;
class EventListenerCustom;
class NineSliceSprite;
class TableView;
} // namespace engine

class SelectRobotPopupDelegate;
class ToboRobot;

// The robot picker. It lists the robots already connected, scans five seconds for robots of the project's edition
// and, from the first scan result on, lists the robots found instead. Touching a connected robot reports it at once;
// touching any other connects it, and the first robot that reports ready (whichever it is) is reported. The
// disconnect button on the row of the opener's current robot reports no robot and sends the robot nothing. After a
// report the picker closes itself, and from then on it ignores robot events and touches.
class SelectRobotPopup : public BaseBlockPopup, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kScanSeconds = 5;
    static constexpr float kScanOvertimeSeconds = 5.5f;
    static constexpr float kBoxFadeSeconds = 0.2f;
    static constexpr int kRowIconTag = 1;
    static constexpr int kRowNameTag = 10;
    static constexpr int kRowBackgroundTag = 20;
    static constexpr int kRowMenuTag = 30;
    static constexpr int kRowDisconnectTag = 1;
    static constexpr int kBimletIconCount = 5;

    // The current robot is the one the opener uses now, or null; only its identifier is kept.
    static SelectRobotPopup* create(ToboRobot* currentRobot, int projectType);
    ~SelectRobotPopup() override;

    using BaseBlockPopup::init;
    virtual bool init(ToboRobot* currentRobot, int projectType);
    virtual SelectRobotPopupDelegate* getDelegate() const { return _delegate; }
    // Not owned.
    virtual void setDelegate(SelectRobotPopupDelegate* delegate) { _delegate = delegate; }

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::size_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, std::size_t idx) override;
    std::size_t numberOfCellsInTableView(engine::TableView* table) override;

    void listenToboScanResult(engine::EventCustom* event);
    void listenToboCallback(engine::EventCustom* event);
    void scanOvertime();
    void disconnectAction(engine::Ref* sender);

    // The licensed edition's numbered robot mark for an identifier: "res/bimlet/start_icon_0N.png", N in 1..5.
    static std::string getBimletIconFile(const std::string& identifier);

    const engine::RefVector<ToboRobot*>& getRobots() const { return _robots; }
    engine::TableView* getTableView() const { return _tableView; }
    engine::Label* getNoDeviceLabel() const { return _noDeviceLabel; }
    engine::NineSliceSprite* getScanningBox() const { return _scanningBox; }
    engine::NineSliceSprite* getConnectingBox() const { return _connectingBox; }
    int getRowHeight() const { return _rowHeight; }

protected:
    SelectRobotPopup();

private:
    engine::NineSliceSprite* _createMessageBox(const char* textKey, const engine::Size& size, float fontSize);
    void _fadeOutScanningBox();
    void _report(ToboRobot* robot);
    bool _isCurrentRobot(const ToboRobot* robot) const;

    SelectRobotPopupDelegate* _delegate = nullptr;
    engine::EventListenerCustom* _scanResultListener = nullptr; // retained until the destructor removes it
    engine::EventListenerCustom* _robotEventListener = nullptr; // retained until the destructor removes it
    // The current robot's identifier, copied: the opener may let go of the robot while the picker is open.
    bool _hasCurrentRobot = false;
    std::string _currentRobotIdentifier;
    engine::TableView* _tableView = nullptr; // a child of the card
    engine::Label* _noDeviceLabel = nullptr; // a child of the card
    engine::RefVector<ToboRobot*> _robots;
    engine::NineSliceSprite* _scanningBox = nullptr;   // a child of the card
    engine::NineSliceSprite* _connectingBox = nullptr; // a child of the card
    int _rowHeight;
    engine::Color4B _highlightColor;
    engine::Color4B _textColor;
    int _projectType = 0;
};
