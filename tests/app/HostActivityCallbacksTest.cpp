/*
 * Calls two Java static methods of the app activity from a second thread and checks the prompts
 * they bring up in the running host scene. Each request goes over JNI and returns before any frame
 * runs; the prompt appears when the test's own thread calls step(), and settle() lets it come to
 * rest. One test takes the requests in kRequests one by one, the other queues both and closes them
 * with the back key.
 */
#include "engine/services/JavaBridge.h"
#include "tests/support/PopupHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/DetailSettingsPopup.h"
#include "ui/PermissionPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace engine;

namespace {

struct Request {
    const char* javaMethod;
    const char* prompt;
    std::function<bool(BaseControlPopup*)> isExpectedPrompt;
};

const Request kRequests[] = {
    {"requestPermissionPopup", "PermissionPopup",
     [](BaseControlPopup* popup) { return dynamic_cast<PermissionPopup*>(popup) != nullptr; }},
    {"requestDetailSettingPermissionPopup", "DetailSettingsPopup",
     [](BaseControlPopup* popup) { return dynamic_cast<DetailSettingsPopup*>(popup) != nullptr; }},
};

class HostActivityCallbacksTest : public PopupHarness {
protected:
    // The host activity asks from a Java thread of its own, as it may; true when the native side answered the call.
    static bool requestFromAnotherThread(const char* javaMethod) {
        // Stays false when an ASSERT in the lambda fails, since such a failure leaves just the
        // lambda; the ASSERT_TRUE around this call is what then stops the test.
        bool answered = false;
        std::thread caller([&] {
            JNIEnv* env = JavaBridge::getEnv();
            ASSERT_NE(env, nullptr);
            jclass activity = env->FindClass(JavaBridge::kAppActivityClassName);
            ASSERT_NE(activity, nullptr);
            jmethodID method = env->GetStaticMethodID(activity, javaMethod, "()Z");
            ASSERT_NE(method, nullptr);
            answered = env->CallStaticBooleanMethod(activity, method) == JNI_TRUE;
            JavaBridge::clearPendingException(env);
            env->DeleteLocalRef(activity);
        });
        // The thread writes to a local of this function by reference, so it has to end before the
        // function returns. Joining also makes the plain bool readable without a lock.
        caller.join();
        return answered;
    }
};

} // namespace

TEST_F(HostActivityCallbacksTest, RequestFromAnotherThreadOpensItsPromptOnTheNextFrame) {
    for (const Request& request : kRequests) {
        SCOPED_TRACE(request.prompt);
        // The second pass again expects no open popup before step(), though the first pass leaves
        // its prompt open, so each pass counts on useFrame for a host without popups.
        useFrame(kTabletFrame);
        ASSERT_TRUE(requestFromAnotherThread(request.javaMethod)) << "the native is bound under its JNI name";
        EXPECT_EQ(host()->getOpenPopup(), nullptr) << "the call only queues the prompt";
        step();
        BaseControlPopup* popup = host()->getOpenPopup();
        ASSERT_NE(popup, nullptr) << "the running scene heard the show-popup event";
        EXPECT_TRUE(request.isExpectedPrompt(popup));
        settle();
        EXPECT_EQ(host()->getOpenPopup(), popup);
    }
}

TEST_F(HostActivityCallbacksTest, TwoRequestsStackTwoPromptsAndBackClosesTheTopOne) {
    ASSERT_TRUE(requestFromAnotherThread("requestPermissionPopup"));
    ASSERT_TRUE(requestFromAnotherThread("requestDetailSettingPermissionPopup"));
    // One frame delivers both queued requests, in the order they were made.
    step();
    settle();
    EXPECT_NE(dynamic_cast<DetailSettingsPopup*>(host()->getOpenPopup()), nullptr) << "the later prompt is on top";
    pressBack();
    settle();
    EXPECT_NE(dynamic_cast<PermissionPopup*>(host()->getOpenPopup()), nullptr);
    pressBack();
    settle();
    EXPECT_EQ(host()->getOpenPopup(), nullptr);
    // Each press was used up by a prompt, so none got through to the host.
    EXPECT_EQ(host()->getBackActionCount(), 0);
}
