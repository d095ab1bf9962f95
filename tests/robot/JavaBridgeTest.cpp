/*
 * Runs the bridge against a real Java VM: lookups, static calls, pending exceptions and text
 * conversion. The fixture starts the VM before a test body runs, and the tests share it because a
 * process can hold only one.
 */
#include "engine/services/JavaBridge.h"
#include "tests/support/JvmHarness.h"

#include <pwd.h>
#include <unistd.h>

#include <string>

using engine::JavaBridge;
using engine::JavaMethodInfo;

class JavaBridgeTest : public ::testing::Test {
protected:
    // Runs before each test, so startJavaVM() is called again while the VM is already up. A failed
    // assertion or a skip here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(JvmHarness::startJavaVM());
        if (!JvmHarness::hasRobotHelper()) GTEST_SKIP() << "no platform jar on the class path";
    }
};

TEST_F(JavaBridgeTest, TheVmIsOneAndKnown) {
    EXPECT_NE(JavaBridge::getJavaVM(), nullptr);
    EXPECT_NE(JavaBridge::getEnv(), nullptr);
    EXPECT_FALSE(JavaBridge::createJavaVM("", "")) << "a process holds one VM";
}

// A running VM would keep its performance data in /tmp/hsperfdata_<user>/<pid>, left behind by a crash.
TEST_F(JavaBridgeTest, TheVmKeepsNoPerformanceFileInTmp) {
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    const std::string file = std::string("/tmp/hsperfdata_") + user->pw_name + "/" + std::to_string(getpid());
    // access() gives 0 for an existing path, so anything else means there is no such file.
    EXPECT_NE(access(file.c_str(), F_OK), 0) << file;
}

TEST_F(JavaBridgeTest, EngineHelperAnswersForADesktop) {
    EXPECT_FALSE(JavaBridge::callStaticStringMethod(JavaBridge::kEngineHelperClassName, "getCurrentLanguage").empty());
    EXPECT_FALSE(JavaBridge::callStaticBooleanMethod(JavaBridge::kEngineHelperClassName, "canOpenApp", "org.x"));
    EXPECT_FALSE(JavaBridge::callStaticBooleanMethod(JavaBridge::kEngineHelperClassName, "openOtherApp", "org.x"));
}

TEST_F(JavaBridgeTest, MissingClassesAndMethodsGiveNeutralResults) {
    JavaMethodInfo info;
    EXPECT_FALSE(JavaBridge::getStaticMethodInfo(info, "org/plinkit/app/NoSuchClass", "x", "()V"));
    // The method exists but not with this return type; JNI looks methods up by name and full
    // signature.
    EXPECT_FALSE(
        JavaBridge::getStaticMethodInfo(info, JavaBridge::kEngineHelperClassName, "getCurrentLanguage", "()I"));
    EXPECT_EQ(JavaBridge::callStaticStringMethod("org/plinkit/app/NoSuchClass", "x"), "");
    EXPECT_FALSE(JavaBridge::callStaticBooleanMethod(JavaBridge::kEngineHelperClassName, "noSuchMethod", ""));
    EXPECT_FALSE(JavaBridge::getEnv()->ExceptionCheck()) << "lookup errors are cleared";
}

TEST_F(JavaBridgeTest, AThrownExceptionIsClearedAndReported) {
    JavaMethodInfo info;
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(info, "java/lang/Integer", "parseInt", "(Ljava/lang/String;)I"));
    jstring text = JavaBridge::stringToJString(info.env, "not a number");
    // The returned number means nothing, as parseInt leaves a NumberFormatException pending.
    info.env->CallStaticIntMethod(info.classID, info.methodID, text);
    EXPECT_TRUE(JavaBridge::clearPendingException(info.env));
    EXPECT_FALSE(info.env->ExceptionCheck());
    // The second call finds nothing left to clear and must say so.
    EXPECT_FALSE(JavaBridge::clearPendingException(info.env));
    info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classID);
}

TEST_F(JavaBridgeTest, TextRoundTripsThroughJavaUnchanged) {
    JNIEnv* env = JavaBridge::getEnv();
    // JNI's modified UTF-8 encodes a null character and characters outside the basic plane
    // differently from standard UTF-8, so those two texts would expose a plain pass-through. The
    // explicit length 3 keeps the null inside the string.
    const std::string texts[] = {
        "", "plain", "Grüße", "机器人", "🤖 outside the basic plane", std::string("a\0b", 3)};
    for (const std::string& text : texts) {
        jstring java = JavaBridge::stringToJString(env, text);
        EXPECT_EQ(JavaBridge::jstringToString(env, java), text);
        // Local references made in a loop pile up until control returns to Java, so each is
        // released at once.
        env->DeleteLocalRef(java);
    }
    jstring emoji = JavaBridge::stringToJString(env, "🤖");
    EXPECT_EQ(env->GetStringLength(emoji), 2) << "one character outside the basic plane is a surrogate pair";
    env->DeleteLocalRef(emoji);
    EXPECT_EQ(JavaBridge::jstringToString(env, nullptr), "");
}
