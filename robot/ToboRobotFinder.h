#pragma once

#include "engine/base/RefVector.h"
#include "robot/ToboObject.h"

class ToboRobot;

// The process-wide robot finder: scans, the found and connected robots, the search permission. All state lives in
// the Java robot helper; each operation is one helper call. Scan results arrive as the finder notification.
class ToboRobotFinder : public ToboObject {
public:
    // Made on first use and never destroyed; main thread only.
    static ToboRobotFinder* sharedInstance();

    void scanForTobos();
    void scanForTobosForDuration(int duration);
    void scanForBimlets();
    void scanForBimletsForDuration(int duration);
    void stopScanForTobos();
    void clearFoundToboList();
    // New proxies in the helper's order; once the frame's pool has drained the list holds the only reference to
    // each, so a caller that keeps a robot retains it or copies it into a list of its own.
    engine::RefVector<ToboRobot*> getTobosFound();
    engine::RefVector<ToboRobot*> getTobosConnected();
    // An autoreleased proxy, or null when no robot is connected.
    ToboRobot* firstConnectedTobo();
    bool isAllPermissionGranted();

private:
    ToboRobotFinder() = default;
    ~ToboRobotFinder() override;
};
