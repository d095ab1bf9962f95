// The Java robot helper's reports: one native per kind, each posted as a robot event with a fresh proxy.

#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/Scheduler.h"
#include "robot/BimletRobotReceive570LdromApromStatusEventInfo.h"
#include "robot/BimletRobotReceiveIMUDeviceEventInfo.h"
#include "robot/BimletRobotReceiveLowPowerWarningLevelEventInfo.h"
#include "robot/BimletRobotReceiveVoiceFileCRCValueEventInfo.h"
#include "robot/BluetoothRobotReceiveFirmwareCompleteStatusEventInfo.h"
#include "robot/BluetoothRobotReceiveFirmwareDataStatusEventInfo.h"
#include "robot/BluetoothRobotReceiveNuvotonBootloaderStatusEventInfo.h"
#include "robot/BluetoothRobotSendFirmwareProgressEventInfo.h"
#include "robot/RobotConstants.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotDetectOtherToboEventInfo.h"
#include "robot/ToboRobotDeviceDisconnectedEventInfo.h"
#include "robot/ToboRobotDeviceReadyEventInfo.h"
#include "robot/ToboRobotIsCurrentlyInBootloaderEventInfo.h"
#include "robot/ToboRobotReceiveBatteryLevelEventInfo.h"
#include "robot/ToboRobotReceiveClapDetectionEventInfo.h"
#include "robot/ToboRobotReceiveGestureEventInfo.h"
#include "robot/ToboRobotReceiveHardwareVersionEventInfo.h"
#include "robot/ToboRobotReceiveIRCommandEventInfo.h"
#include "robot/ToboRobotReceiveNumOfClapsEventInfo.h"
#include "robot/ToboRobotReceiveOtherToboDetectionModeOnEventInfo.h"
#include "robot/ToboRobotReceivePositionEventInfo.h"
#include "robot/ToboRobotReceiveRadarResponseEventInfo.h"
#include "robot/ToboRobotReceiveShakeEventInfo.h"
#include "robot/ToboRobotReceiveSoftwareVersionEventInfo.h"
#include "robot/ToboRobotReceiveVolumeLevelEventInfo.h"
#include "robot/ToboRobotReceiveWeightReadingEventInfo.h"

#include <jni.h>

#include <algorithm>
#include <memory>
#include <thread>

using engine::Director;
using engine::JavaBridge;

namespace {

// The engine's main thread is the one that loads the library: the host's and the tests' main thread, which link it.
const std::thread::id kMainThread = std::this_thread::get_id();

// Runs on the main thread on both paths of postRobotEvent, so the proxy is created, used and given
// up there. Listeners receive the address of a record the caller still owns, so the pointer is
// good only during the dispatch; one that needs the data later has to copy it.
void dispatchRobotEvent(const std::string& identifier, ToboRobotEventInfo& record) {
    // A new object for each report, so two reports from one robot carry different pointers.
    // Listeners have to match robots by identifier, not by address.
    auto* robot = new ToboRobot();
    robot->identifier = identifier;
    record.setTobo(robot);
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kToboRobotEventNotification, &record);
    // Detach the proxy before giving up this function's reference. In the queued case the record
    // outlives this call, and it must not go on naming a robot that may already be gone.
    record.setTobo(nullptr);
    robot->release();
}

// Listeners change scene objects without locks, so a report must reach them on the main thread: there it is
// dispatched at once; from any other thread the record (which owns copies of everything it carries) moves into the
// main thread's queue.
void postRobotEvent(JNIEnv* env, jstring javaIdentifier, std::unique_ptr<ToboRobotEventInfo> record) {
    // Convert the identifier before choosing a path: the JNIEnv belongs to the calling thread and
    // the jstring is a local reference that ends with the native call, so neither may be used by
    // the queued function.
    std::string identifier = JavaBridge::jstringToString(env, javaIdentifier);
    // A report raised on the main thread finishes its dispatch before the native returns to Java.
    // It can therefore overtake reports from other threads that are still waiting in the queue.
    if (std::this_thread::get_id() == kMainThread) {
        dispatchRobotEvent(identifier, *record);
        return;
    }
    // Shared ownership keeps the lambda copyable, which a captured unique_ptr would not, and the
    // record lives until the last copy of the lambda is destroyed. Deletion goes through
    // ToboRobotEventInfo on either path, so that base needs a virtual destructor.
    std::shared_ptr<ToboRobotEventInfo> queued(std::move(record));
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [identifier = std::move(identifier), queued] { dispatchRobotEvent(identifier, *queued); });
}

// Keeps the concrete type, so a caller can use the setters of that kind of report before the
// pointer converts to the base type in postRobotEvent. Record must therefore derive publicly from
// ToboRobotEventInfo.
template <class Record> std::unique_ptr<Record> makeRecord() {
    return std::make_unique<Record>();
}

// A report that carries one value: a new record with that value set through its setter.
template <class Record, class Value>
void postOneValue(JNIEnv* env, jstring identifier, void (Record::*setter)(Value), Value value) {
    // Value is deduced from both the setter and the argument, and the two must agree exactly or
    // the call does not compile. That is why callers narrow or cast first: a setter taking uint8_t
    // needs low8(x), not a plain jint.
    auto record = makeRecord<Record>();
    (record.get()->*setter)(value);
    // The value is set before the record is handed over; after the move this function no longer
    // owns it, and another thread may already be dispatching it.
    postRobotEvent(env, identifier, std::move(record));
}

// Any nonzero byte counts as true, so 2 gives true just as 1 does.
bool isTrue(jboolean value) {
    return (value & 0xFF) != 0;
}

// Keeps the lowest 8 bits, so a byte that Java widened with its sign comes back unsigned: -1
// becomes 255, and 0x103 becomes 3. Out-of-range values wrap; they are not clamped or rejected.
uint8_t low8(jint value) {
    return static_cast<uint8_t>(value);
}

// The same for 16 bits: -1 becomes 65535 and 0x12345 becomes 0x2345.
uint16_t low16(jint value) {
    return static_cast<uint16_t>(value);
}

// The weight is a signed 8-bit reading: 0x80 is -128, 0xFF is -1.
int32_t signedByte(jint value) {
    return static_cast<int8_t>(static_cast<uint8_t>(value));
}

// Scan results use their own event name and carry a bare int32_t instead of a record. Listeners
// must read the pointer as int32_t, and only during the dispatch, because it points at this
// function's parameter.
void dispatchScanResult(int32_t status) {
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kToboRobotFinderNotification, &status);
}

} // namespace

extern "C" {

// The runtime binds these functions by name: package, class and method are all spelled out in the
// symbol, and extern "C" keeps it unmangled. Renaming either side alone makes the Java call fail
// with an UnsatisfiedLinkError. The jclass parameter marks each as a static native.
JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidConnectReady(JNIEnv* env, jclass,
                                                                                      jstring identifier) {
    // There is nothing to carry besides the robot. Since all robot reports share one event name,
    // the record type alone says what happened.
    postRobotEvent(env, identifier, makeRecord<ToboRobotDeviceReadyEventInfo>());
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidDisconnect(JNIEnv* env, jclass,
                                                                                    jstring identifier) {
    postRobotEvent(env, identifier, makeRecord<ToboRobotDeviceDisconnectedEventInfo>());
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveFirmwareVersion(JNIEnv* env, jclass,
                                                                                                jstring identifier,
                                                                                                jstring date,
                                                                                                jint revision) {
    auto record = makeRecord<ToboRobotReceiveSoftwareVersionEventInfo>();
    // The date is copied into a C++ string here for the same reason as the identifier: the jstring
    // is not valid once this native returns.
    record->setDateString(JavaBridge::jstringToString(env, date));
    record->setRevisionNumber(revision);
    postRobotEvent(env, identifier, std::move(record));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveHardwareVersion(JNIEnv* env, jclass,
                                                                                                jstring identifier,
                                                                                                jint hardwareVersion,
                                                                                                jint revision) {
    auto record = makeRecord<ToboRobotReceiveHardwareVersionEventInfo>();
    record->setHardwareVersion(hardwareVersion);
    record->setRevisionNumber(revision);
    postRobotEvent(env, identifier, std::move(record));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveVolumeLevel(JNIEnv* env, jclass,
                                                                                            jstring identifier,
                                                                                            jint level) {
    // The level keeps its full jint width, with no narrowing or range check, so a negative value
    // reaches listeners unchanged.
    postOneValue(env, identifier, &ToboRobotReceiveVolumeLevelEventInfo::setLevel, level);
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveBatteryLevelReading(JNIEnv* env, jclass,
                                                                                                    jstring identifier,
                                                                                                    jint value) {
    postOneValue(env, identifier, &ToboRobotReceiveBatteryLevelEventInfo::setValue, value);
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceivePosition(JNIEnv* env, jclass,
                                                                                         jstring identifier,
                                                                                         jint position) {
    // Only the low byte selects the position, for example 0x102 gives 2. The cast does not check
    // that the result matches an enumerator, so a switch over it needs a default branch.
    postOneValue(env, identifier, &ToboRobotReceivePositionEventInfo::setPosition,
                 static_cast<kToboPositionValue>(low8(position)));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveWeightReading(
    JNIEnv* env, jclass, jstring identifier, jint weight, jboolean learningForward) {
    auto record = makeRecord<ToboRobotReceiveWeightReadingEventInfo>();
    // It makes no difference whether Java passes the byte as signed or unsigned: 200 and -56 share
    // the low byte 0xC8 and both arrive as -56.
    record->setWeight(signedByte(weight));
    record->setLearningForward(isTrue(learningForward));
    postRobotEvent(env, identifier, std::move(record));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboIsCurrentlyInBootloader(JNIEnv* env, jclass,
                                                                                              jstring identifier,
                                                                                              jboolean inBootloader) {
    postOneValue(env, identifier, &ToboRobotIsCurrentlyInBootloaderEventInfo::setInBootloader, isTrue(inBootloader));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveIRCommand(JNIEnv* env, jclass,
                                                                                          jstring identifier,
                                                                                          jbyteArray data,
                                                                                          jint length) {
    auto record = makeRecord<ToboRobotReceiveIRCommandEventInfo>();
    // This stores the length exactly as the helper claimed it, which can differ from the number of
    // bytes stored below. Code that walks the data should go by the size of the array, not by this
    // value.
    record->setLength(length);
    // The helper's length may claim more than the array holds: copy only the bytes that exist.
    std::vector<uint8_t> bytes;
    // A null array or a length of zero or less leaves the bytes empty, but the report is still
    // posted.
    if (data && length > 0) {
        const jsize available = env->GetArrayLength(data);
        // With a length of 10 and an array of 4, 4 bytes are copied; with a length of 2 and the
        // same array, only the first 2.
        const jsize count = std::min<jsize>(length, available);
        if (count > 0) {
            jbyte* elements = env->GetByteArrayElements(data, nullptr);
            if (elements) {
                // The elements are valid only until they are released, while the record may wait
                // in the queue, so it needs its own copy. The cast to uint8_t turns a Java byte of
                // -1 into 255.
                bytes.assign(reinterpret_cast<const uint8_t*>(elements),
                             reinterpret_cast<const uint8_t*>(elements) + count);
                env->ReleaseByteArrayElements(data, elements, 0);
            } else {
                // A null result means the VM could not provide the elements and may have left an
                // exception pending. It has to be cleared because postRobotEvent goes on to make
                // JNI calls for the identifier; the report then goes out with no bytes.
                env->ExceptionClear();
            }
        }
    }
    record->setIrDataArray(std::move(bytes));
    postRobotEvent(env, identifier, std::move(record));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveGesture(JNIEnv* env, jclass,
                                                                                        jstring identifier,
                                                                                        jint gesture) {
    // Narrowed and cast like the position: the low byte decides, and a value without an enumerator
    // is passed on as it is.
    postOneValue(env, identifier, &ToboRobotReceiveGestureEventInfo::setGestureValue,
                 static_cast<kToboGestureValue>(low8(gesture)));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveNumOfClaps(JNIEnv* env, jclass,
                                                                                           jstring identifier,
                                                                                           jint claps) {
    postOneValue(env, identifier, &ToboRobotReceiveNumOfClapsEventInfo::setNumClaps, claps);
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveClapDetectionStatusIsEnabled(
    JNIEnv* env, jclass, jstring identifier, jboolean enabled, jlong milliseconds) {
    auto record = makeRecord<ToboRobotReceiveClapDetectionEventInfo>();
    // The record takes the flag as a number, so any true jboolean is normalised to exactly 1.
    record->setIsEnabled(isTrue(enabled) ? 1 : 0);
    record->setMilliseconds(milliseconds);
    postRobotEvent(env, identifier, std::move(record));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveShake(JNIEnv* env, jclass,
                                                                                      jstring identifier) {
    postRobotEvent(env, identifier, makeRecord<ToboRobotReceiveShakeEventInfo>());
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveOtherToboDetectionModeOn(
    JNIEnv* env, jclass, jstring identifier, jboolean on) {
    postOneValue(env, identifier, &ToboRobotReceiveOtherToboDetectionModeOnEventInfo::setIsDetectionOn, isTrue(on));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidDetectOtherTobo(JNIEnv* env, jclass,
                                                                                         jstring identifier,
                                                                                         jint otherId) {
    // The other robot's id is passed on whole, unlike the byte-sized readings. The proxy in the
    // event is the robot that made the detection, not the one detected.
    postOneValue(env, identifier, &ToboRobotDetectOtherToboEventInfo::setDetectedToboId, otherId);
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveRadarResponse(JNIEnv* env, jclass,
                                                                                              jstring identifier,
                                                                                              jint response) {
    postOneValue(env, identifier, &ToboRobotReceiveRadarResponseEventInfo::setRadarResponseValue, low8(response));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboFirmwareDidSendToRobot(JNIEnv* env, jclass,
                                                                                             jstring identifier,
                                                                                             jint bytes) {
    auto record = makeRecord<BluetoothRobotSendFirmwareProgressEventInfo>();
    // This native and nativeToboFirmwareDidWriteToIC fill the same record type, and the transfer
    // type is what separates them: 0 here, 1 there. Listeners must check it before reading the
    // byte count, or the two progress streams get mixed.
    record->setTransferType(0);
    record->setSentByte(bytes);
    postRobotEvent(env, identifier, std::move(record));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboFirmwareDidWriteToIC(JNIEnv* env, jclass,
                                                                                           jstring identifier,
                                                                                           jint bytes) {
    auto record = makeRecord<BluetoothRobotSendFirmwareProgressEventInfo>();
    record->setTransferType(1);
    record->setSentByte(bytes);
    postRobotEvent(env, identifier, std::move(record));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboNuvotonChipStatus(JNIEnv* env, jclass,
                                                                                        jstring identifier, jint mode) {
    // Status codes are handled as unsigned bytes here and in the two firmware status natives
    // below, so a code of 0x80 or more arrives as 128 to 255, never as a negative number.
    postOneValue(env, identifier, &BluetoothRobotReceiveNuvotonBootloaderStatusEventInfo::setNuvotonBootloaderMode,
                 low8(mode));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboFirmwareDataStatus(JNIEnv* env, jclass,
                                                                                         jstring identifier,
                                                                                         jint status) {
    postOneValue(env, identifier, &BluetoothRobotReceiveFirmwareDataStatusEventInfo::setNuvotonFirmwareStatus,
                 low8(status));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboFirmwareCompleteStatus(JNIEnv* env, jclass,
                                                                                             jstring identifier,
                                                                                             jint status) {
    postOneValue(env, identifier,
                 &BluetoothRobotReceiveFirmwareCompleteStatusEventInfo::setNuvotonFirmwareCompleteStatus, low8(status));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeBimletDidReceive570LdromApromStatus(
    JNIEnv* env, jclass, jstring identifier, jint status, jint apromStatus, jboolean reliable, jint voiceFileVersion,
    jint ldromVersion, jint apromVersion) {
    auto record = makeRecord<BimletRobotReceive570LdromApromStatusEventInfo>();
    record->set570StatusValue(low8(status));
    record->set570ApromStatusValue(low8(apromStatus));
    record->setIsReliable(isTrue(reliable));
    // The voice file version is the one 16-bit field of this report; the statuses and the other
    // two versions keep 8 bits. An input of 0x0102 is stored as 258 here but would be stored as 2
    // in the LDROM or APROM version.
    record->setVoiceFileVersion(low16(voiceFileVersion));
    record->setLdromVersion(low8(ldromVersion));
    record->setApromVersion(low8(apromVersion));
    postRobotEvent(env, identifier, std::move(record));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeBimletDidReceiveIMUDevice(JNIEnv* env, jclass,
                                                                                            jstring identifier,
                                                                                            jint device) {
    postOneValue(env, identifier, &BimletRobotReceiveIMUDeviceEventInfo::setIMUDeviceValue, low8(device));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeBimletDidReceiveVoiceFileCRCValue(JNIEnv* env, jclass,
                                                                                                    jstring identifier,
                                                                                                    jint value) {
    // The CRC value travels in the record's version property, cut to 16 bits, so a sign-extended
    // -1 reads as 65535.
    postOneValue(env, identifier, &BimletRobotReceiveVoiceFileCRCValueEventInfo::setVersion, low16(value));
}

JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeBimletDidReceiveLowPowerWarningLevel(
    JNIEnv* env, jclass, jstring identifier, jint level) {
    postOneValue(env, identifier, &BimletRobotReceiveLowPowerWarningLevelEventInfo::setLowPowerWarningLevel,
                 low8(level));
}

// A scan result belongs to no robot, so there is no identifier or proxy and postRobotEvent cannot
// be used. The thread rule is repeated here: dispatch at once on the main thread, otherwise queue.
JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeNotifyScanResult(JNIEnv*, jclass, jint status) {
    if (std::this_thread::get_id() == kMainThread) {
        dispatchScanResult(status);
        return;
    }
    // The status is captured by value because this call has usually returned by the time the
    // function runs; a reference would point into a finished stack frame.
    Director::getInstance()->getScheduler()->performFunctionInMainThread([status] { dispatchScanResult(status); });
}
}
