#pragma once

#include "engine/base/RefVector.h"
#include "robot/ToboRobot.h"
#include "tests/editor/EditorHarness.h"

#include <string>

class ControlBlockNode;
class Main;

// The editor scene running as the app runs it, on a project store of the test's own writable folder, with a clock
// the test sets. Frames are the two layouts' (phone by default).
class EditorSceneHarness : public EditorHarness {
protected:
    static constexpr long long kOpenTime = 1700000000;

    void SetUp() override;
    void TearDown() override;

    // Builds the scene with Main::createScene, runs it in place of the host scene, lets one frame pass.
    Main* openEditor(int projectType, const std::string& filename, const std::string& title = "",
                     const std::string& programText = "", const engine::Size& frame = kPhoneFrame);
    Main* editor() const { return _editor; }
    // The editor of the running scene (after a rebuild it is a new one).
    Main* runningEditor() const;

    static std::string storedText(const std::string& filename);
    static void storeText(const std::string& filename, const std::string& text);
    static double recordTime(const std::string& filename);

    // A proxy of the robot with that identifier, held by the test until it ends.
    ToboRobot* robot(const std::string& identifier);
    // Leaving the editor builds an empty scene in place of the project list and counts it in projectListsBuilt.
    void countProjectListsBuilt();

    long long now = kOpenTime;
    int projectListsBuilt = 0;

private:
    Main* _editor = nullptr;
    engine::RefVector<ToboRobot*> _robots;
};
