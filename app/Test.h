#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
class Label;
class Menu;
class Ref;
class Scene;
} // namespace engine

class ToboRobot;

// A bare scene for trying the robot link by hand: "Connect" scans for standard robots and connects the first one
// found; once a robot is ready six buttons send it single commands, and three read-outs show its claps, gestures and
// weight readings. Nothing in the app opens it.
class Test : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Test* create();
    ~Test() override;
    bool init() override;

    void menuCloseCallback(engine::Ref* sender);
    void menuConnectCallback(engine::Ref* sender);
    void menuDriveCallback(engine::Ref* sender);
    void menuDriveDistanceCallback(engine::Ref* sender);
    void menuDriveForwardForTimeCallback(engine::Ref* sender);
    void menuDriveBackwardForTimeCallback(engine::Ref* sender);
    void menuTurnLeftCallback(engine::Ref* sender);
    void menuTurnRightCallback(engine::Ref* sender);

    void listenToboScanResult(engine::EventCustom* event);
    void listenToboCallback(engine::EventCustom* event);

    // The robot last reported ready, or null.
    ToboRobot* getRobot() const { return _robot; }
    engine::Menu* getDriveMenu() const { return _driveMenu; }
    engine::Label* getClapLabel() const { return _clapLabel; }
    engine::Label* getGestureLabel() const { return _gestureLabel; }
    engine::Label* getWeightLabel() const { return _weightLabel; }

private:
    Test() = default;
    void _addCommandItems(float firstTop);
    void _addReadouts();
    void _addListeners();
    void _removeListeners();

    ToboRobot* _robot = nullptr;            // retained
    engine::Menu* _driveMenu = nullptr;     // a child
    engine::Label* _clapLabel = nullptr;    // a child
    engine::Label* _gestureLabel = nullptr; // a child
    engine::Label* _weightLabel = nullptr;  // a child
    // Ours alone, retained while registered: leaving removes these and nobody else's listeners of the same names.
    engine::EventListenerCustom* _scanListener = nullptr;
    engine::EventListenerCustom* _robotListener = nullptr;
};
