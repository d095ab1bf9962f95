/*
 * Connects native code to the process's Java VM: it creates or records the VM, gives out
 * per-thread environments, converts text and makes simple static calls. Until a VM has been
 * recorded, getEnv returns null and the call helpers return neutral results. Each helper resolves
 * its method through getStaticMethodInfo, makes the call, clears a pending exception and then
 * deletes its local references. Java enters through the exported functions at the end, two of
 * which pass through a hook. The VM pointer and both hooks are atomic because different threads
 * set and read them.
 */
#include "engine/services/JavaBridge.h"

#include "engine/base/Log.h"
#include "engine/services/Director.h"

#include <atomic>

namespace engine {

namespace {

constexpr const char* kLogTag = "JavaBridge";
// Used for creating the VM, for GetEnv and as the answer of JNI_OnLoad, so the three always agree.
constexpr jint kJniVersion = JNI_VERSION_1_8;
constexpr char32_t kReplacementCharacter = 0xFFFD;

std::atomic<JavaVM*> gJavaVM{nullptr};
std::atomic<JavaBridge::StartupHook> gStartupHook{nullptr};
std::atomic<JavaBridge::HostActivityHook> gHostActivityHook{nullptr};

// Detaches a thread that getEnv attached, when the thread ends: the VM must not keep threads that are gone.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// Stays empty on threads that were attached elsewhere, such as Java's own, so their end does not
// detach them here.
thread_local ThreadAttachment tAttachment;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes one UTF-8 character at `i`, advancing past it. An invalid or cut-off sequence gives U+FFFD and advances
// past its longest valid start, so each broken sequence costs one replacement character.
char32_t decodeUtf8(const std::string& text, std::size_t& i) {
    // The caller must pass an index inside the text; this read is not checked.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    // Bounds for the second byte only. Some leads narrow them, while later bytes need just the
    // continuation pattern.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // encode a surrogate, which is not a character.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        // The same idea for four bytes: F0 needs at least 90 to rule out overlong forms, and F4 at
        // most 8F to stay within U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Stray continuation bytes and impossible leads are consumed singly, so C0 80 gives two
        // replacement characters.
        ++i;
        return kReplacementCharacter;
    }
    std::size_t next = i + 1;
    for (int k = 1; k < length; ++k, ++next) {
        if (next >= text.size()) {
            i = next;
            return kReplacementCharacter;
        }
        const auto byte = static_cast<unsigned char>(text[next]);
        const bool inRange = k == 1 ? (byte >= low && byte <= high) : isContinuation(byte);
        if (!inRange) {
            // The offending byte is not consumed, since it may start a character of its own: E2 82
            // 41 gives U+FFFD and then "A".
            i = next;
            return kReplacementCharacter;
        }
        // Each continuation byte adds six bits: for E2 82 AC the value goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    i = next;
    return value;
}

// Expects a code point that is not a surrogate; jstringToString replaces lone ones first. U+00E9
// takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(jchar c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(jchar c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The caller must have cleared the pending exception already, because JNI forbids lookups and
// calls like these while one is pending. Exceptions raised in here are cleared too, and the
// default text is returned instead.
std::string describeThrowable(JNIEnv* env, jthrowable error) {
    std::string text = "a Java exception";
    jclass throwableClass = env->FindClass("java/lang/Throwable");
    if (!throwableClass) {
        env->ExceptionClear();
        return text;
    }
    jmethodID toString = env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto message = static_cast<jstring>(env->CallObjectMethod(error, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else {
            text = JavaBridge::jstringToString(env, message);
        }
        if (message) env->DeleteLocalRef(message);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(throwableClass);
    return text;
}

} // namespace

bool JavaBridge::createJavaVM(const std::string& classPath, const std::string& libraryPath,
                              const std::vector<std::string>& extraOptions) {
    JavaVM* existing = nullptr;
    jsize count = 0;
    // A VM that exists already is neither adopted nor recorded here; the caller just gets false.
    if (JNI_GetCreatedJavaVMs(&existing, 1, &count) != JNI_OK || count > 0) return false;

    // No performance-data file and no attach socket: the VM writes nothing outside the app's own folders (both go
    // to /tmp, and a crash leaves them behind).
    std::vector<std::string> texts = {"-Xrs",
                                      "-XX:-UsePerfData",
                                      "-XX:+DisableAttachMechanism",
                                      "-Djava.awt.headless=true",
                                      "-Djava.class.path=" + classPath,
                                      "-Djava.library.path=" + libraryPath};
    texts.insert(texts.end(), extraOptions.begin(), extraOptions.end());
    std::vector<JavaVMOption> options(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The options point into the strings, so the list must be complete by now and must outlive
        // JNI_CreateJavaVM; growing it later could move the text.
        options[i].optionString = texts[i].data();
        options[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = kJniVersion;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // One option the VM does not recognise, including an extra one from the caller, makes creation
    // fail rather than being skipped.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint result = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (result != JNI_OK) {
        Log::printf(LogPriority::Error, kLogTag, "the Java VM could not be created (%d)", static_cast<int>(result));
        return false;
    }
    setJavaVM(vm);
    return true;
}

void JavaBridge::setJavaVM(JavaVM* vm) {
    gJavaVM.store(vm);
}

JavaVM* JavaBridge::getJavaVM() {
    return gJavaVM.load();
}

JNIEnv* JavaBridge::getEnv() {
    JavaVM* vm = gJavaVM.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; other states, such as an unsupported
    // version, give null.
    if (state != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    // Set only after a successful attach made here, which arms the detach at thread end.
    tAttachment.vm = vm;
    return env;
}

bool JavaBridge::getStaticMethodInfo(JavaMethodInfo& info, const char* className, const char* methodName,
                                     const char* signature) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    // The name uses slashes, as in "java/lang/Throwable". On a thread with no Java caller, JNI
    // searches with the system class loader, so the class must be on the class path.
    jclass classID = env->FindClass(className);
    if (!classID) {
        // A failed lookup leaves an exception pending, which would make the caller's next JNI
        // calls illegal.
        env->ExceptionClear();
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        env->ExceptionClear();
        env->DeleteLocalRef(classID);
        return false;
    }
    // Filled in only on success; after a false return the caller has no class reference to delete.
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

std::string JavaBridge::jstringToString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) {
        env->ExceptionClear();
        return {};
    }
    std::string out;
    // Enough for ASCII; other characters take more bytes and the string grows.
    out.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        const jchar unit = units[i];
        if (isHighSurrogate(unit) && i + 1 < length && isLowSurrogate(units[i + 1])) {
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600.
            const char32_t c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            appendUtf8(out, c);
            // Skips the low half, which would otherwise be read again as a lone surrogate.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // A surrogate without its partner has no UTF-8 form.
            appendUtf8(out, kReplacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    env->ReleaseStringChars(text, units);
    return out;
}

jstring JavaBridge::stringToJString(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    std::u16string units;
    // Never too small: one to three bytes give one unit, four bytes give two, and a broken
    // sequence gives one unit for at least one byte.
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = decodeUtf8(text, i);
        if (c >= 0x10000) {
            // Splits the twenty bits left after subtracting 0x10000: U+1F600 leaves 0xF600, giving
            // D83D and DE00.
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    // The length is passed explicitly, so an embedded U+0000 does not end the string.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!result) env->ExceptionClear();
    return result;
}

bool JavaBridge::clearPendingException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable error = env->ExceptionOccurred();
    // Must come before describeThrowable, which calls back into Java. The local reference keeps
    // the throwable reachable after the clear.
    env->ExceptionClear();
    Log::write(LogPriority::Warn, kLogTag, "a Java call threw: " + describeThrowable(env, error));
    env->DeleteLocalRef(error);
    return true;
}

void JavaBridge::callStaticVoidMethod(const std::string& className, const std::string& methodName) {
    JavaMethodInfo info;
    if (!getStaticMethodInfo(info, className.c_str(), methodName.c_str(), "()V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    clearPendingException(info.env);
    // A native thread has no Java frame whose return would free local references, so without this
    // they would pile up until it detaches.
    info.env->DeleteLocalRef(info.classID);
}

bool JavaBridge::callStaticBooleanMethod(const std::string& className, const std::string& methodName,
                                         const std::string& argument) {
    JavaMethodInfo info;
    if (!getStaticMethodInfo(info, className.c_str(), methodName.c_str(), "(Ljava/lang/String;)Z")) return false;
    jvalue args[1];
    // Null if the conversion failed; the Java method then receives a null argument.
    args[0].l = stringToJString(info.env, argument);
    const jboolean answer = info.env->CallStaticBooleanMethodA(info.classID, info.methodID, args);
    const bool threw = clearPendingException(info.env);
    info.env->DeleteLocalRef(info.classID);
    if (args[0].l) info.env->DeleteLocalRef(args[0].l);
    // The returned value means nothing when the call threw, so the exception decides first.
    return !threw && answer == JNI_TRUE;
}

std::string JavaBridge::callStaticStringMethod(const std::string& className, const std::string& methodName) {
    JavaMethodInfo info;
    if (!getStaticMethodInfo(info, className.c_str(), methodName.c_str(), "()Ljava/lang/String;")) return {};
    auto answer = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    const bool threw = clearPendingException(info.env);
    info.env->DeleteLocalRef(info.classID);
    // A Java null also becomes the empty text, so callers cannot tell it from a missing method or
    // an exception.
    std::string text = threw ? std::string() : jstringToString(info.env, answer);
    if (answer) info.env->DeleteLocalRef(answer);
    return text;
}

void JavaBridge::setStartupHook(StartupHook hook) {
    gStartupHook.store(hook);
}

JavaBridge::StartupHook JavaBridge::getStartupHook() {
    return gStartupHook.load();
}

void JavaBridge::setHostActivityHook(HostActivityHook hook) {
    gHostActivityHook.store(hook);
}

JavaBridge::HostActivityHook JavaBridge::getHostActivityHook() {
    return gHostActivityHook.load();
}

namespace {

void forwardHostActivityRequest(JavaBridge::HostActivityRequest request) {
    // The hook is loaded once into a local, so a change on another thread cannot fall between the
    // test and the call.
    if (JavaBridge::HostActivityHook hook = JavaBridge::getHostActivityHook()) {
        hook(request);
    } else {
        Log::write(LogPriority::Warn, kLogTag, "a host activity request arrived before anything could answer it");
    }
}

} // namespace

} // namespace engine

using engine::JavaBridge;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // Recorded before the hook runs, so the hook can already use getEnv.
    JavaBridge::setJavaVM(vm);
    if (JavaBridge::StartupHook hook = JavaBridge::getStartupHook()) hook();
    return engine::kJniVersion;
}

// The host activity may call these from any thread; the hook only queues the prompt for the main thread.
JNIEXPORT void JNICALL Java_org_plinkit_app_AppActivity_OpenPermissionPopup(JNIEnv*, jobject) {
    engine::forwardHostActivityRequest(JavaBridge::HostActivityRequest::OPEN_PERMISSION_POPUP);
}

// Java finds this function by its name, which spells out the package, class and method; renaming
// either side alone breaks the link.
JNIEXPORT void JNICALL Java_org_plinkit_app_AppActivity_OpenDetailSettingPermissionPopup(JNIEnv*, jobject) {
    engine::forwardHostActivityRequest(JavaBridge::HostActivityRequest::OPEN_DETAIL_SETTING_PERMISSION_POPUP);
}

// The Java layer stamps its work with engine time, so a helper call made from a timed block reads its due time.
JNIEXPORT jdouble JNICALL Java_org_plinkit_app_EngineHelper_nativeGetEngineTime(JNIEnv*, jclass) {
    return engine::Director::getInstance()->getTotalTime();
}
}
