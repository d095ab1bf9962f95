#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace engine {

// One static Java method found by class path, name and signature. `classID` is a local reference that the caller
// deletes once the call is made.
struct JavaMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The process's Java VM and the crossing between Java values and ours. Nothing is cached: every call looks its class
// and method up again, so a class that is missing simply gives the neutral result.
class JavaBridge {
public:
    static constexpr const char* kEngineHelperClassName = "org/plinkit/app/EngineHelper";
    static constexpr const char* kAppActivityClassName = "org/plinkit/app/AppActivity";

    using StartupHook = void (*)();

    // The host activity's two requests for a permission prompt.
    enum class HostActivityRequest { OPEN_PERMISSION_POPUP, OPEN_DETAIL_SETTING_PERMISSION_POPUP };
    // Runs on whichever Java thread made the request, so it only hands the work on and returns.
    using HostActivityHook = void (*)(HostActivityRequest request);

    // Creates the process's VM with signals left to us (-Xrs), the given class path and native library path, and
    // attaches the calling thread. A process can hold only one VM: false when one exists already or creation fails.
    static bool createJavaVM(const std::string& classPath, const std::string& libraryPath,
                             const std::vector<std::string>& extraOptions = {});
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment. A thread the VM does not know is attached on first use and detached when it
    // ends. Null without a VM.
    static JNIEnv* getEnv();

    // Finds a static method; when the class or method is missing, clears Java's error without a word and returns
    // false (a missing helper is an expected state, not a fault).
    static bool getStaticMethodInfo(JavaMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // Real UTF-8 both ways (through UTF-16, not Java's modified UTF-8): any character survives, and bytes that are
    // not UTF-8 become U+FFFD. A null jstring is the empty text; the returned jstring is a local reference.
    static std::string jstringToString(JNIEnv* env, jstring text);
    static jstring stringToJString(JNIEnv* env, const std::string& text);

    // Clears and logs a pending Java exception; true when there was one, so the caller hands back its neutral value.
    static bool clearPendingException(JNIEnv* env);

    // Calls for code that does not speak JNI: neutral results (nothing, false, "") when the method is missing or
    // throws. Signatures "()V", "(Ljava/lang/String;)Z" and "()Ljava/lang/String;".
    static void callStaticVoidMethod(const std::string& className, const std::string& methodName);
    static bool callStaticBooleanMethod(const std::string& className, const std::string& methodName,
                                        const std::string& argument);
    static std::string callStaticStringMethod(const std::string& className, const std::string& methodName);

    // The native start-up hook (JNI_OnLoad) records the VM and then runs this hook, once, when Java loads the
    // library. Set it from a static initialiser so it is in place before Java can load us.
    static void setStartupHook(StartupHook hook);
    static StartupHook getStartupHook();

    // The host activity's natives forward to this hook; without one a request is dropped. Set it from a static
    // initialiser, like the start-up hook.
    static void setHostActivityHook(HostActivityHook hook);
    static HostActivityHook getHostActivityHook();
};

} // namespace engine
