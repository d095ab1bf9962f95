// The text that crosses to and from Java: our own UTF-8 goes out as UTF-16 and comes back unchanged, Java's UTF-16
// comes in as real UTF-8 (a lone surrogate as U+FFFD) and goes out unchanged, and the robot reports that carry
// texts and bytes hand over exactly what the helper gave. A JNI environment of our own holds the Java strings and
// byte arrays, so the conversions run without a VM (a VM would make every input cost a call through it and shares
// its signals with the sanitizer); it hands out copies sized exactly, so a read past a string's end is caught.

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "engine/services/JavaBridge.h"
#include "fuzz/FuzzHarness.h"
#include "robot/RobotConstants.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotEventInfo.h"
#include "robot/ToboRobotReceiveIRCommandEventInfo.h"
#include "robot/ToboRobotReceiveSoftwareVersionEventInfo.h"

#include <jni.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

extern "C" {
JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveIRCommand(JNIEnv* env, jclass,
                                                                                          jstring identifier,
                                                                                          jbyteArray data, jint length);
JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveFirmwareVersion(JNIEnv* env, jclass,
                                                                                                jstring identifier,
                                                                                                jstring date,
                                                                                                jint revision);
}

namespace {

struct FakeString {
    std::u16string units;
};
struct FakeByteArray {
    std::vector<jbyte> bytes;
};

// Everything the environment made for one input, and whether it refuses to hand out a string's characters (as a
// VM out of memory does).
struct FakeJavaHeap {
    std::vector<std::unique_ptr<FakeString>> strings;
    std::vector<std::unique_ptr<FakeByteArray>> arrays;
    bool refuseChars = false;
    int pendingException = 0;
};
FakeJavaHeap* gHeap = nullptr;

FakeString* fromJava(jstring text) {
    return reinterpret_cast<FakeString*>(text);
}
jstring toJava(FakeString* text) {
    return reinterpret_cast<jstring>(text);
}
FakeByteArray* fromJava(jarray array) {
    return reinterpret_cast<FakeByteArray*>(array);
}

jstring JNICALL newString(JNIEnv*, const jchar* units, jsize length) {
    auto text = std::make_unique<FakeString>();
    text->units.assign(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(length));
    gHeap->strings.push_back(std::move(text));
    return toJava(gHeap->strings.back().get());
}
jsize JNICALL getStringLength(JNIEnv*, jstring text) {
    return static_cast<jsize>(fromJava(text)->units.size());
}
const jchar* JNICALL getStringChars(JNIEnv*, jstring text, jboolean* isCopy) {
    if (isCopy) *isCopy = JNI_TRUE;
    if (gHeap->refuseChars) {
        ++gHeap->pendingException;
        return nullptr;
    }
    const std::u16string& units = fromJava(text)->units;
    auto* copy = new jchar[units.size()];
    std::copy(units.begin(), units.end(), copy);
    return copy;
}
void JNICALL releaseStringChars(JNIEnv*, jstring, const jchar* chars) {
    delete[] chars;
}
jsize JNICALL getArrayLength(JNIEnv*, jarray array) {
    return static_cast<jsize>(fromJava(array)->bytes.size());
}
jbyte* JNICALL getByteArrayElements(JNIEnv*, jbyteArray array, jboolean* isCopy) {
    if (isCopy) *isCopy = JNI_TRUE;
    const std::vector<jbyte>& bytes = fromJava(array)->bytes;
    auto* copy = new jbyte[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), copy);
    return copy;
}
void JNICALL releaseByteArrayElements(JNIEnv*, jbyteArray, jbyte* elements, jint) {
    delete[] elements;
}
void JNICALL deleteLocalRef(JNIEnv*, jobject) {}
void JNICALL exceptionClear(JNIEnv*) {
    gHeap->pendingException = 0;
}
jboolean JNICALL exceptionCheck(JNIEnv*) {
    return gHeap->pendingException > 0 ? JNI_TRUE : JNI_FALSE;
}

// Only what the crossing calls today is filled in: a new call reaches a null slot and shows up as a crash here
// until the environment learns it.
JNIEnv* fakeEnv() {
    static JNINativeInterface_ functions = [] {
        JNINativeInterface_ table{};
        table.NewString = newString;
        table.GetStringLength = getStringLength;
        table.GetStringChars = getStringChars;
        table.ReleaseStringChars = releaseStringChars;
        table.GetArrayLength = getArrayLength;
        table.GetByteArrayElements = getByteArrayElements;
        table.ReleaseByteArrayElements = releaseByteArrayElements;
        table.DeleteLocalRef = deleteLocalRef;
        table.ExceptionClear = exceptionClear;
        table.ExceptionCheck = exceptionCheck;
        return table;
    }();
    static JNIEnv env{&functions};
    return &env;
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Well-formed UTF-16: every surrogate is half of a pair.
bool isWellFormed(const std::u16string& units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (isHighSurrogate(units[i]) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            ++i;
        } else if (isHighSurrogate(units[i]) || isLowSurrogate(units[i])) {
            return false;
        }
    }
    return true;
}

// The same units with each lone surrogate replaced by U+FFFD.
std::u16string withLoneSurrogatesReplaced(const std::u16string& units) {
    std::u16string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (isHighSurrogate(units[i]) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            out += units[i];
            out += units[++i];
        } else {
            out += isHighSurrogate(units[i]) || isLowSurrogate(units[i]) ? u'\uFFFD' : units[i];
        }
    }
    return out;
}

// Well-formed UTF-8 by the standard's table of valid byte sequences.
bool isWellFormed(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        auto at = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
        auto tail = [&](std::size_t k) { return (at(k) & 0xC0) == 0x80; };
        if (b0 < 0x80) {
            i += 1;
        } else if (b0 >= 0xC2 && b0 <= 0xDF && tail(1)) {
            i += 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF && tail(1) && tail(2) && !(b0 == 0xE0 && at(1) < 0xA0) &&
                   !(b0 == 0xED && at(1) > 0x9F)) {
            i += 3;
        } else if (b0 >= 0xF0 && b0 <= 0xF4 && tail(1) && tail(2) && tail(3) && !(b0 == 0xF0 && at(1) < 0x90) &&
                   !(b0 == 0xF4 && at(1) > 0x8F)) {
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

// What one robot report delivered to a listener.
struct Heard {
    int reports = 0;
    std::string identifier;
    std::string date;
    std::vector<uint8_t> irBytes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::start();
    FakeJavaHeap heap;
    gHeap = &heap;
    JNIEnv* env = fakeEnv();
    const std::string bytes = FuzzHarness::toText(data, size);

    // Ours to Java and back.
    jstring out = JavaBridge::stringToJString(env, bytes);
    FuzzHarness::check(out != nullptr, "every text crosses");
    FuzzHarness::check(isWellFormed(fromJava(out)->units), "what Java receives is well-formed UTF-16");
    const std::string back = JavaBridge::jstringToString(env, out);
    FuzzHarness::check(isWellFormed(back), "what comes back is well-formed UTF-8");
    if (isWellFormed(bytes)) FuzzHarness::check(back == bytes, "well-formed UTF-8 comes back unchanged");

    // Java's to ours and back: the input read as UTF-16 units.
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    const std::string in = JavaBridge::jstringToString(
        env, newString(env, reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size())));
    FuzzHarness::check(isWellFormed(in), "what Java gives arrives as well-formed UTF-8");
    jstring again = JavaBridge::stringToJString(env, in);
    FuzzHarness::check(fromJava(again)->units == withLoneSurrogatesReplaced(units),
                       "Java's text goes back as it came, lone surrogates as U+FFFD");

    // Two reports as the helper sends them: the identifier and a date text, and an infrared report whose length
    // may claim more or fewer bytes than its array holds.
    Heard heard;
    EventListenerCustom* listener = EventListenerCustom::create(kToboRobotEventNotification, [&](EventCustom* event) {
        auto* record = static_cast<ToboRobotEventInfo*>(event->getUserData());
        ++heard.reports;
        heard.identifier = record->getTobo() ? record->getTobo()->identifier : "";
        if (auto* version = dynamic_cast<ToboRobotReceiveSoftwareVersionEventInfo*>(record))
            heard.date = version->getDateString();
        if (auto* ir = dynamic_cast<ToboRobotReceiveIRCommandEventInfo*>(record)) heard.irBytes = ir->getIrDataArray();
    });
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(listener, 1);

    Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveFirmwareVersion(env, nullptr, out, again, 3);
    FuzzHarness::check(heard.reports == 1 && heard.identifier == back && heard.date == in,
                       "a report carries the helper's texts");

    auto array = std::make_unique<FakeByteArray>();
    array->bytes.assign(data, data + size);
    const jint claimed = size > 0 ? static_cast<jint>(data[0]) - 64 : 0;
    Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveIRCommand(
        env, nullptr, out, reinterpret_cast<jbyteArray>(array.get()), claimed);
    const std::size_t expected = claimed > 0 ? std::min<std::size_t>(static_cast<std::size_t>(claimed), size) : 0;
    FuzzHarness::check(heard.reports == 2 && heard.irBytes == std::vector<uint8_t>(data, data + expected),
                       "an infrared report carries the bytes that exist, up to its length");

    // A VM that cannot hand out a string's characters: the crossing gives the empty text and leaves no error.
    heap.refuseChars = true;
    FuzzHarness::check(JavaBridge::jstringToString(env, out).empty() && heap.pendingException == 0,
                       "a refused string reads as empty and clears the error");

    dispatcher->removeEventListener(listener);
    FuzzHarness::endFrame();
    gHeap = nullptr;
    return 0;
}
