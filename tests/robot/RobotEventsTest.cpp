/*
 * Feeds simulated helper reports through the JNI natives and checks what listeners receive. The
 * fixture subscribes to robot events and scan results and keeps what it hears in shared vectors; a
 * test may also set a hook to look inside a record during delivery. Reports are queued by
 * injectReport or by calling a native directly, and they are heard when step() runs, so the order
 * is hook, report, step, expectations. The large table pins the width and sign to which reported
 * numbers are cut; the other tests cover refused input, robot lookup, proxy lifetime and the
 * handover between threads.
 */
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "engine/services/JavaBridge.h"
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
#include "robot/ToboRobotReceiveSoftwareVersionEventInfo.h"
#include "robot/ToboRobotReceiveVolumeLevelEventInfo.h"
#include "robot/ToboRobotReceiveWeightReadingEventInfo.h"
#include "tests/support/JvmHarness.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

using engine::Director;
using engine::EventCustom;
using engine::JavaBridge;

extern "C" {
// The thread test calls these natives straight from C++, so they need declarations. The names
// follow the JNI pattern of package, class and method, and C linkage keeps them unmangled.
JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveNumOfClaps(JNIEnv*, jclass, jstring,
                                                                                           jint);
JNIEXPORT void JNICALL Java_org_plinkit_app_ToboRobotHelper_nativeNotifyScanResult(JNIEnv*, jclass, jint);
}

namespace {

// Not a robot the simulation knows: reports about unknown robots are posted all the same.
const std::string kRobot = "AA:BB:CC:DD:EE:FF";

struct ReportCase {
    std::string kind;
    std::string value;
    kToboEventType type;
    // Null where the event type is all there is to verify. The loop tests it first, since calling
    // an empty std::function throws.
    std::function<void(ToboRobotEventInfo&)> check;
};

// Casts by reference, so a record of the wrong class throws std::bad_cast instead of giving a null
// pointer to read through.
template <class Record> Record& as(ToboRobotEventInfo& info) {
    return dynamic_cast<Record&>(info);
}

// Lets a byte list stand inside EXPECT_EQ: the preprocessor would split a bare {1, 2, 3} at its
// commas, while the parentheses of this call shield them. A constant above 255 in the braces is a
// compile error.
std::vector<uint8_t> bytes(std::initializer_list<uint8_t> list) {
    return list;
}

} // namespace

class RobotEventsTest : public JvmHarness {
protected:
    void SetUp() override {
        JvmHarness::SetUp();
        listenToRobotEvents([this](ToboRobotEventInfo& info) {
            // Thread and type are noted before the hook runs, so they are recorded even if an
            // assertion makes the hook return early.
            heardThreads.push_back(std::this_thread::get_id());
            heardTypes.push_back(info.getToboEventType());
            if (onRobotEvent) onRobotEvent(info);
        });
        listenToScanResults([this](int32_t status) { heardStatuses.push_back(status); });
    }

    // Optional look at the record while it is being delivered; while empty, events are noted by
    // thread and type alone. A proxy taken from the record must be retained here to outlive the
    // delivery.
    std::function<void(ToboRobotEventInfo&)> onRobotEvent;
    std::vector<kToboEventType> heardTypes;
    std::vector<std::thread::id> heardThreads;
    std::vector<int32_t> heardStatuses;
};

// Many inputs are wider than the field that receives them. The cut keeps the low bits: 258 in an
// 8-bit field becomes 258 - 256 = 2, and 70000 in a 16-bit field becomes 70000 - 65536 = 4464. A
// signed field then reads its top bit as the sign.
TEST_F(RobotEventsTest, EachReportArrivesAsItsRecordWithValuesCutToWidth) {
    const std::vector<ReportCase> cases = {
        {"ready", "", kToboEventTypeDeviceReady, nullptr},
        {"disconnect", "", kToboEventTypeDeviceDisconnected, nullptr},
        {"firmware-version", "2024-01-02,7", kToboEventTypeReceiveSoftwareVersion,
         [](ToboRobotEventInfo& i) {
             EXPECT_EQ(as<ToboRobotReceiveSoftwareVersionEventInfo>(i).getDateString(), "2024-01-02");
             EXPECT_EQ(as<ToboRobotReceiveSoftwareVersionEventInfo>(i).getRevisionNumber(), 7);
         }},
        {"hardware-version", "3,4", kToboEventTypeReceiveHardwareVersion,
         [](ToboRobotEventInfo& i) {
             EXPECT_EQ(as<ToboRobotReceiveHardwareVersionEventInfo>(i).getHardwareVersion(), 3);
             EXPECT_EQ(as<ToboRobotReceiveHardwareVersionEventInfo>(i).getRevisionNumber(), 4);
         }},
        {"volume", "9", kToboEventTypeReceiveVolumeLevel,
         [](ToboRobotEventInfo& i) { EXPECT_EQ(as<ToboRobotReceiveVolumeLevelEventInfo>(i).getLevel(), 9); }},
        {"battery", "77", kToboEventTypeReceiveBatteryLevel,
         [](ToboRobotEventInfo& i) { EXPECT_EQ(as<ToboRobotReceiveBatteryLevelEventInfo>(i).getValue(), 77); }},
        {"position", "258", kToboEventTypeReceivePosition,
         [](ToboRobotEventInfo& i) {
             EXPECT_EQ(as<ToboRobotReceivePositionEventInfo>(i).getPosition(), kToboPositionUpright);
         }},
        {"weight", "200", kToboEventTypeReceiveWeightReading,
         [](ToboRobotEventInfo& i) { EXPECT_EQ(as<ToboRobotReceiveWeightReadingEventInfo>(i).getWeight(), -56); }},
        {"weight", "100", kToboEventTypeReceiveWeightReading,
         [](ToboRobotEventInfo& i) { EXPECT_EQ(as<ToboRobotReceiveWeightReadingEventInfo>(i).getWeight(), 100); }},
        {"weight", "300", kToboEventTypeReceiveWeightReading,
         [](ToboRobotEventInfo& i) { EXPECT_EQ(as<ToboRobotReceiveWeightReadingEventInfo>(i).getWeight(), 44); }},
        {"weight", "128,1", kToboEventTypeReceiveWeightReading,
         [](ToboRobotEventInfo& i) {
             // The weight is a signed byte. 128 sets its top bit and reads 128 - 256 = -128, as
             // 200 reads -56 above, while 300 loses 256 and stays positive at 44. The 1 after the
             // comma is the flag checked next.
             EXPECT_EQ(as<ToboRobotReceiveWeightReadingEventInfo>(i).getWeight(), -128);
             EXPECT_TRUE(as<ToboRobotReceiveWeightReadingEventInfo>(i).getLearningForward());
         }},
        {"bootloader", "1", kToboEventTypeIsCurrentlyInBootloader,
         [](ToboRobotEventInfo& i) {
             EXPECT_TRUE(as<ToboRobotIsCurrentlyInBootloaderEventInfo>(i).getInBootloader());
         }},
        {"ir", "3,1,2,3,4,-1", kToboEventTypeReceiveIRCommand,
         [](ToboRobotEventInfo& i) {
             // The first number is the length and the rest are the array. Five bytes arrive here
             // and the length picks the first three, leaving out 4 and -1.
             EXPECT_EQ(as<ToboRobotReceiveIRCommandEventInfo>(i).getLength(), 3);
             EXPECT_EQ(as<ToboRobotReceiveIRCommandEventInfo>(i).getIrDataArray(), bytes({1, 2, 3}));
         }},
        {"ir", "2,-1,128", kToboEventTypeReceiveIRCommand,
         [](ToboRobotEventInfo& i) {
             // Bytes are stored without sign: -1 becomes 255 and 128 stays 128.
             EXPECT_EQ(as<ToboRobotReceiveIRCommandEventInfo>(i).getIrDataArray(), bytes({255, 128}));
         }},
        {"ir", "0,1,2", kToboEventTypeReceiveIRCommand,
         [](ToboRobotEventInfo& i) {
             EXPECT_EQ(as<ToboRobotReceiveIRCommandEventInfo>(i).getLength(), 0);
             EXPECT_TRUE(as<ToboRobotReceiveIRCommandEventInfo>(i).getIrDataArray().empty());
         }},
        // A length beyond the array copies only the bytes that exist and keeps the helper's length.
        {"ir", "8,1,2", kToboEventTypeReceiveIRCommand,
         [](ToboRobotEventInfo& i) {
             EXPECT_EQ(as<ToboRobotReceiveIRCommandEventInfo>(i).getLength(), 8);
             EXPECT_EQ(as<ToboRobotReceiveIRCommandEventInfo>(i).getIrDataArray(), bytes({1, 2}));
         }},
        {"ir", "-1,9", kToboEventTypeReceiveIRCommand,
         [](ToboRobotEventInfo& i) {
             // A negative length is kept as reported but copies nothing. As with the 8 above,
             // getLength() may differ from the size of the array, so loops over the data must go
             // by the array.
             EXPECT_EQ(as<ToboRobotReceiveIRCommandEventInfo>(i).getLength(), -1);
             EXPECT_TRUE(as<ToboRobotReceiveIRCommandEventInfo>(i).getIrDataArray().empty());
         }},
        {"gesture", "266", kToboEventTypeReceiveGesture,
         [](ToboRobotEventInfo& i) {
             EXPECT_EQ(as<ToboRobotReceiveGestureEventInfo>(i).getGestureValue(), kToboGestureLeft);
         }},
        {"claps", "3", kToboEventTypeReceiveNumOfClaps,
         [](ToboRobotEventInfo& i) { EXPECT_EQ(as<ToboRobotReceiveNumOfClapsEventInfo>(i).getNumClaps(), 3); }},
        {"clap-detection", "1,123456789012", kToboEventTypeReceiveClapDetection,
         [](ToboRobotEventInfo& i) {
             EXPECT_EQ(as<ToboRobotReceiveClapDetectionEventInfo>(i).getIsEnabled(), 1);
             // This field keeps 64 bits: 123456789012 is above the 32-bit limit of 4294967295 and
             // must come through uncut.
             EXPECT_EQ(as<ToboRobotReceiveClapDetectionEventInfo>(i).getMilliseconds(), 123456789012LL);
         }},
        {"shake", "", kToboEventTypeReceiveShake, nullptr},
        {"detection-mode", "1", kToboEventTypeReceiveOtherToboDetectionModeOn,
         [](ToboRobotEventInfo& i) {
             EXPECT_TRUE(as<ToboRobotReceiveOtherToboDetectionModeOnEventInfo>(i).getIsDetectionOn());
         }},
        {"other-tobo", "42", kToboEventTypeDetectOtherTobo,
         [](ToboRobotEventInfo& i) { EXPECT_EQ(as<ToboRobotDetectOtherToboEventInfo>(i).getDetectedToboId(), 42); }},
        {"radar", "300", kToboEventTypeReceiveRadarResponse,
         [](ToboRobotEventInfo& i) {
             EXPECT_EQ(as<ToboRobotReceiveRadarResponseEventInfo>(i).getRadarResponseValue(), 44);
         }},
        {"firmware-sent", "512", kToboEventTypeSendFirmwareProgress,
         [](ToboRobotEventInfo& i) {
             // Sent and written progress share one event type; the transfer type tells them apart,
             // 0 here and 1 in the next row.
             EXPECT_EQ(as<BluetoothRobotSendFirmwareProgressEventInfo>(i).getTransferType(), 0);
             EXPECT_EQ(as<BluetoothRobotSendFirmwareProgressEventInfo>(i).getSentByte(), 512);
         }},
        {"firmware-written", "256", kToboEventTypeSendFirmwareProgress,
         [](ToboRobotEventInfo& i) {
             EXPECT_EQ(as<BluetoothRobotSendFirmwareProgressEventInfo>(i).getTransferType(), 1);
             EXPECT_EQ(as<BluetoothRobotSendFirmwareProgressEventInfo>(i).getSentByte(), 256);
         }},
        {"nuvoton-status", "257", kToboEventTypeReceiveNuvotonBootloaderStatus,
         [](ToboRobotEventInfo& i) {
             EXPECT_EQ(as<BluetoothRobotReceiveNuvotonBootloaderStatusEventInfo>(i).getNuvotonBootloaderMode(), 1);
         }},
        {"firmware-data-status", "514", kToboEventTypeReceiveFirmwareDataStatus,
         [](ToboRobotEventInfo& i) {
             EXPECT_EQ(as<BluetoothRobotReceiveFirmwareDataStatusEventInfo>(i).getNuvotonFirmwareStatus(), 2);
         }},
        {"firmware-complete", "1", kToboEventTypeReceiveFirmwareCompleteStatus,
         [](ToboRobotEventInfo& i) {
             EXPECT_EQ(as<BluetoothRobotReceiveFirmwareCompleteStatusEventInfo>(i).getNuvotonFirmwareCompleteStatus(),
                       1);
         }},
        {"570-status", "257,2,1,70000,259,4", kToboEventTypeBimletReceive570LdromApromStatus,
         [](ToboRobotEventInfo& i) {
             // The fields of this record have different widths: the status 257 and the LDROM
             // version 259 are cut to a byte, giving 1 and 3, while the voice file version keeps
             // 16 bits.
             auto& record = as<BimletRobotReceive570LdromApromStatusEventInfo>(i);
             EXPECT_EQ(record.get570StatusValue(), 1);
             EXPECT_EQ(record.get570ApromStatusValue(), 2);
             EXPECT_TRUE(record.getIsReliable());
             // Cut to a byte, 70000 would be 112, so 4464 pins the 16-bit width.
             EXPECT_EQ(record.getVoiceFileVersion(), 4464);
             EXPECT_EQ(record.getLdromVersion(), 3);
             EXPECT_EQ(record.getApromVersion(), 4);
         }},
        {"imu", "261", kToboEventTypeBimletReceiveIMUDevice,
         [](ToboRobotEventInfo& i) { EXPECT_EQ(as<BimletRobotReceiveIMUDeviceEventInfo>(i).getIMUDeviceValue(), 5); }},
        {"voice-crc", "70000", kToboEventTypeBimletReceiveVoiceFileCRCValue,
         [](ToboRobotEventInfo& i) {
             EXPECT_EQ(as<BimletRobotReceiveVoiceFileCRCValueEventInfo>(i).getVersion(), 4464);
         }},
        {"low-power", "258", kToboEventTypeBimletReceiveLowPowerWarningLevel,
         [](ToboRobotEventInfo& i) {
             EXPECT_EQ(as<BimletRobotReceiveLowPowerWarningLevelEventInfo>(i).getLowPowerWarningLevel(), 2);
         }},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.kind + " " + c.value);
        heardTypes.clear();
        // Counts hooks that ran to their end. ASSERT_NE inside the lambda returns from the lambda
        // alone, so the count also shows that the field checks were reached.
        int checked = 0;
        onRobotEvent = [&](ToboRobotEventInfo& info) {
            ASSERT_NE(info.getTobo(), nullptr);
            EXPECT_EQ(info.getTobo()->identifier, kRobot);
            // Seen during delivery, so neither the record nor the dispatch holds a reference of
            // its own, and the proxy goes away with the native's unless a listener retains it.
            EXPECT_EQ(info.getTobo()->getReferenceCount(), 1u) << "the native's own reference only";
            if (c.check) c.check(info);
            ++checked;
        };
        ASSERT_TRUE(SimulatedRobotHelper::injectReport(kRobot, c.kind, c.value));
        step();
        EXPECT_EQ(heardTypes, std::vector<kToboEventType>{c.type});
        EXPECT_EQ(checked, 1);
    }
}

TEST_F(RobotEventsTest, MalformedInjectionsAreRefused) {
    EXPECT_FALSE(SimulatedRobotHelper::injectReport(kRobot, "no-such-kind", "1"));
    EXPECT_FALSE(SimulatedRobotHelper::injectReport(kRobot, "claps", "three"));
    // Runs the frame that would deliver a wrongly queued report; without it the vector would be
    // empty in any case.
    step();
    EXPECT_TRUE(heardTypes.empty());
}

// A script checks its reports before it runs: the answer injectReport would give, with nothing queued. A number must
// fit 32 bits, signed or not, so a report can still test how a native cuts a wide value to its field.
TEST_F(RobotEventsTest, AReportIsCheckedWithoutBeingQueued) {
    using Check = SimulatedRobotHelper::ReportCheck;
    // The rows sit on both sides of each limit: 4294967295 is 2^32 - 1 and -2147483648 is -2^31,
    // both taken, and one step beyond either is BadValue. An unknown kind is told apart from a bad
    // value.
    const struct {
        const char* kind;
        const char* value;
        Check check;
    } cases[] = {
        {"claps", "3", Check::Taken},
        {"claps", "4294967295", Check::Taken},
        {"claps", "-2147483648", Check::Taken},
        {"ready", "", Check::Taken},
        {"claps", "4294967296", Check::BadValue},
        {"claps", "-2147483649", Check::BadValue},
        {"claps", "three", Check::BadValue},
        {"no-such-kind", "1", Check::UnknownKind},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimulatedRobotHelper::checkReport(c.kind, c.value), c.check) << c.kind << " " << c.value;
    step();
    EXPECT_TRUE(heardTypes.empty());
    // Injection must agree with the check row by row: true for the four taken rows, false for both
    // kinds of refusal. This loop has to follow the empty-vector test, because it does queue
    // reports.
    for (const auto& c : cases)
        EXPECT_EQ(SimulatedRobotHelper::injectReport(kRobot, c.kind, c.value), c.check == Check::Taken)
            << c.kind << " " << c.value;
}

// An identifier or a full name finds the robot, and the answer is its identifier either way.
// Matching is exact: "tobo 2" fails on case and "Tobo" on being a mere prefix. An empty answer
// means no match.
TEST_F(RobotEventsTest, RobotsAreFoundByIdentifierOrName) {
    const std::pair<const char*, const char*> cases[] = {
        {"00:1A:7D:DA:71:02", "00:1A:7D:DA:71:02"},
        {"Tobo 2", "00:1A:7D:DA:71:02"},
        {"Bimlet 1", "00:1A:7D:DB:62:01"},
        {"tobo 2", ""},
        {"Tobo", ""},
        {"", ""},
    };
    for (const auto& [asked, identifier] : cases)
        EXPECT_EQ(SimulatedRobotHelper::findRobot(asked), identifier) << asked;
}

// The count goes from 1 at delivery to 2 with the listener's retain, and back to 1 when the native
// drops its own reference. The release at the end then frees the proxy.
TEST_F(RobotEventsTest, AListenerThatRetainsTheProxyKeepsIt) {
    ToboRobot* kept = nullptr;
    onRobotEvent = [&](ToboRobotEventInfo& info) {
        kept = info.getTobo();
        kept->retain();
    };
    SimulatedRobotHelper::injectReport(kRobot, "ready", "");
    step();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(kept->identifier, kRobot);
    kept->release();
}

TEST_F(RobotEventsTest, TwoReportsAboutOneRobotCarryTwoProxies) {
    std::vector<ToboRobot*> kept;
    onRobotEvent = [&](ToboRobotEventInfo& info) {
        // Both proxies are held until the end. If the first were freed, the second could reuse its
        // address and the pointer comparison would prove nothing.
        info.getTobo()->retain();
        kept.push_back(info.getTobo());
    };
    SimulatedRobotHelper::injectReport(kRobot, "shake", "");
    SimulatedRobotHelper::injectReport(kRobot, "shake", "");
    step();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_EQ(kept[0]->identifier, kept[1]->identifier);
    for (ToboRobot* robot : kept)
        robot->release();
}

// A scan result belongs to no robot, so the identifier is empty. The status is signed, and -7 must
// come back as -7.
TEST_F(RobotEventsTest, ScanResultPointsAtItsStatus) {
    SimulatedRobotHelper::injectReport("", "scan-result", "-7");
    step();
    EXPECT_EQ(heardStatuses, std::vector<int32_t>{-7});
}

TEST_F(RobotEventsTest, ReportsFromAnotherThreadAreHandedToTheMainThread) {
    std::thread helperThread([] {
        // A JNIEnv is valid on one thread alone, so the helper thread asks for its own instead of
        // borrowing the test's.
        JNIEnv* env = JavaBridge::getEnv();
        ASSERT_NE(env, nullptr);
        jstring identifier = JavaBridge::stringToJString(env, kRobot);
        // Null is passed for the jclass argument, so these natives must work without it.
        Java_org_plinkit_app_ToboRobotHelper_nativeToboDidReceiveNumOfClaps(env, nullptr, identifier, 4);
        Java_org_plinkit_app_ToboRobotHelper_nativeNotifyScanResult(env, nullptr, 1);
        // No return to Java follows that would free local references, so the string is released by
        // hand.
        env->DeleteLocalRef(identifier);
    });
    // After the join both natives have returned, and the vectors can be read here without a race.
    // Finding them empty shows that the natives did not call the listeners themselves.
    helperThread.join();
    EXPECT_TRUE(heardTypes.empty());
    EXPECT_TRUE(heardStatuses.empty());

    int claps = 0;
    onRobotEvent = [&](ToboRobotEventInfo& info) {
        claps = as<ToboRobotReceiveNumOfClapsEventInfo>(info).getNumClaps();
        EXPECT_EQ(info.getTobo()->identifier, kRobot);
    };
    step();
    EXPECT_EQ(claps, 4);
    EXPECT_EQ(heardStatuses, std::vector<int32_t>{1});
    // One entry although two reports came, because the scan listener notes no thread. It must be
    // this thread, the one that ran step().
    EXPECT_EQ(heardThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
}
