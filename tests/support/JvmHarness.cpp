/*
 * Adds a Java VM and the simulated robot helper to the engine fixture. SetUp prepares the engine,
 * makes sure the VM runs and then resets the helper, and each later step pumps the helper before
 * the director's frame. Robot answers reach a test through custom events on the director's
 * dispatcher, which the two listen methods unwrap into typed arguments.
 */
#include "tests/support/JvmHarness.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "engine/services/JavaBridge.h"
#include "robot/RobotConstants.h"
#include "robot/ToboRobotEventInfo.h"
#include "robot/ToboRobotJNI.h"

#include <cstdlib>

using engine::JavaBridge;

bool JvmHarness::startJavaVM() {
    // The static initialiser runs once, so its result is kept for the whole process: after a
    // failed start, later calls return false without trying again.
    static const bool started = [] {
        const char* classPath = std::getenv("PLINKIT_TEST_CLASSPATH");
        if (!JavaBridge::createJavaVM(classPath ? classPath : PLINKIT_PLATFORM_JAR, PLINKIT_LIBRARY_DIR)) {
            return false;
        }
        // The host activity loads libplinkit into the VM, which binds the natives; absent on a bare class path.
        JavaBridge::callStaticVoidMethod(JavaBridge::kAppActivityClassName, "onCreate");
        return true;
    }();
    return started;
}

bool JvmHarness::hasRobotHelper() {
    if (!startJavaVM()) return false;
    JNIEnv* env = JavaBridge::getEnv();
    jclass helper = env->FindClass(kToboRobotHelperClassName);
    if (!helper) {
        // A failed FindClass leaves a Java exception pending, and it must be cleared before other
        // JNI calls are made.
        env->ExceptionClear();
        return false;
    }
    env->DeleteLocalRef(helper);
    return true;
}

void JvmHarness::SetUp() {
    EngineHarness::SetUp();
    // A failed assertion returns from here, so the helper is not reset without a VM.
    ASSERT_TRUE(startJavaVM()) << "no Java VM";
    SimulatedRobotHelper::reset();
}

void JvmHarness::onFrameStart() {
    SimulatedRobotHelper::pump();
}

std::vector<RobotHelperCall> JvmHarness::robotCalls(const std::string& method) const {
    std::vector<RobotHelperCall> matching;
    for (RobotHelperCall& call : SimulatedRobotHelper::getCalls()) {
        if (call.method == method) matching.push_back(std::move(call));
    }
    return matching;
}

void JvmHarness::listenToRobotEvents(std::function<void(ToboRobotEventInfo&)> onEvent) {
    director()->getEventDispatcher()->addCustomEventListener(
        kToboRobotEventNotification, [onEvent = std::move(onEvent)](engine::EventCustom* event) {
            // The user data is untyped, so this cast must match what is sent under this event
            // name. The reference points at the sender's record, not at a copy.
            onEvent(*static_cast<ToboRobotEventInfo*>(event->getUserData()));
        });
}

void JvmHarness::listenToScanResults(std::function<void(int32_t status)> onResult) {
    director()->getEventDispatcher()->addCustomEventListener(
        kToboRobotFinderNotification, [onResult = std::move(onResult)](engine::EventCustom* event) {
            onResult(*static_cast<int32_t*>(event->getUserData()));
        });
}
