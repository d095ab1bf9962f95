#pragma once

#include "robot/SimulatedRobotHelper.h"
#include "tests/support/EngineHarness.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ToboRobotEventInfo;

// The engine harness with the process's Java VM and the simulated robot helper. The VM is made once per process
// (a process cannot make a second one) with the platform jar as its class path, or with PLINKIT_TEST_CLASSPATH when
// that is set, as the no-helper run does. Every test starts with the default simulated robots and an empty call
// log, and every frame pumps the helper first, as the host does.
class JvmHarness : public EngineHarness {
public:
    // Starts the VM on the first call; true while one runs.
    static bool startJavaVM();
    // Whether the robot helper class is on the VM's class path.
    static bool hasRobotHelper();

protected:
    void SetUp() override;
    void onFrameStart() override;

    std::vector<RobotHelperCall> robotCalls() const { return SimulatedRobotHelper::getCalls(); }
    // The calls of one method, in order.
    std::vector<RobotHelperCall> robotCalls(const std::string& method) const;

    // Hears every robot event (its record is valid only inside the callback) or every scan result of the test.
    void listenToRobotEvents(std::function<void(ToboRobotEventInfo&)> onEvent);
    void listenToScanResults(std::function<void(int32_t status)> onResult);
};
