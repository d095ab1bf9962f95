/*
 * Maps robot and finder operations to static methods of the Java helper and converts the results
 * back. A wrapper names the Java method and its JNI descriptor; callToboRobotHelper looks the
 * method up, converts the arguments in order, calls, and frees the local references. Several Java
 * names differ from the C++ ones, and name and descriptor must match the Java class exactly. A
 * missing method or a thrown exception gives the result type's neutral value: nothing, false, 0 or
 * an empty string. Robots come back as text, which split cuts up, and become new autoreleased
 * proxies.
 */
#include "robot/ToboRobotJNI.h"

#include "robot/ToboRobot.h"
#include "robot/ToboRobotHelperCall.h"
#include "robot/ToboRobotSound.h"

#include <sstream>

namespace {

// Builds one new proxy for each comma-separated identifier, in the order of the text. Empty text
// splits into no pieces, so a missing helper method or a Java exception gives an empty list.
engine::RefVector<ToboRobot*> robotListFromText(const std::string& text) {
    const std::vector<std::string> identifiers = split(text, ',');
    engine::RefVector<ToboRobot*> robots;
    robots.reserve(identifiers.size());
    for (const std::string& identifier : identifiers) {
        auto* robot = new ToboRobot();
        // new leaves a count of one, which autorelease hands to the pool; pushBack adds the list's
        // own reference, so the proxies live on with the list after the pool drains.
        robot->autorelease();
        robot->identifier = identifier;
        robots.pushBack(robot);
    }
    return robots;
}

constexpr const char* kIdOnly = "(Ljava/lang/String;)V";
constexpr const char* kIdInt = "(Ljava/lang/String;I)V";
constexpr const char* kIdTwoInts = "(Ljava/lang/String;II)V";
constexpr const char* kIdFourInts = "(Ljava/lang/String;IIII)V";
constexpr const char* kIdFiveInts = "(Ljava/lang/String;IIIII)V";
constexpr const char* kIdToInt = "(Ljava/lang/String;)I";
constexpr const char* kNoArguments = "()V";
constexpr const char* kToText = "()Ljava/lang/String;";

int widened(uint8_t value) {
    return value;
}

} // namespace

// Answers false when the helper cannot be asked, so a failed call reads as permission not granted.
bool isAllPermissionGrantedJNI() {
    return callToboRobotHelper<bool>("isAllPermissionGranted", "()Z");
}
void scanForTobosJNI() {
    callToboRobotHelper<void>("scanForTobos", kNoArguments);
}
void scanForTobosForDurationJNI(int duration) {
    callToboRobotHelper<void>("scanForTobosForDuration", "(I)V", duration);
}
void scanForBimletsJNI() {
    callToboRobotHelper<void>("scanForBimlets", kNoArguments);
}
void scanForBimletsForDurationJNI(int duration) {
    callToboRobotHelper<void>("scanForBimletsForDuration", "(I)V", duration);
}
void stopScanForTobosJNI() {
    callToboRobotHelper<void>("stopScanForTobos", kNoArguments);
}
void clearFoundToboListJNI() {
    callToboRobotHelper<void>("clearFoundToboList", kNoArguments);
}

engine::RefVector<ToboRobot*> getTobosFoundJNI() {
    return robotListFromText(callToboRobotHelper<std::string>("getTobosFoundList", kToText));
}

engine::RefVector<ToboRobot*> getTobosConnectedJNI() {
    return robotListFromText(callToboRobotHelper<std::string>("getTobosConnected", kToText));
}

ToboRobot* firstConnectedToboJNI() {
    const std::string identifier = callToboRobotHelper<std::string>("getFirstConnectedTobo", kToText);
    // The empty string also results from a missing helper method or an exception; without this
    // check callers would get a proxy with no identifier.
    if (identifier.empty()) return nullptr;
    auto* robot = new ToboRobot();
    // The pool owns the one reference, so a caller must retain the robot to keep it past the
    // pool's next drain.
    robot->autorelease();
    robot->identifier = identifier;
    return robot;
}

void registerToCallbackConnectorJNI(const std::string& identifier) {
    callToboRobotHelper<void>("registerToCallbackConnector", kIdOnly, identifier);
}
void unregisterToCallbackConnectorJNI(const std::string& identifier) {
    callToboRobotHelper<void>("unregisterToCallbackConnector", kIdOnly, identifier);
}
void connectToToboJNI(const std::string& identifier) {
    callToboRobotHelper<void>("connectToTobo", kIdOnly, identifier);
}
void disconnectToToboJNI(const std::string& identifier) {
    callToboRobotHelper<void>("disconnectToTobo", kIdOnly, identifier);
}
bool isToboConnectedJNI(const std::string& identifier) {
    return callToboRobotHelper<bool>("isConnected", "(Ljava/lang/String;)Z", identifier);
}
void setToboNameJNI(const std::string& identifier, const std::string& name) {
    callToboRobotHelper<void>("setName", "(Ljava/lang/String;Ljava/lang/String;)V", identifier, name);
}
std::string getToboNameJNI(const std::string& identifier) {
    return callToboRobotHelper<std::string>("getName", "(Ljava/lang/String;)Ljava/lang/String;", identifier);
}
int getToboRobotTypeJNI(const std::string& identifier) {
    return callToboRobotHelper<int>("getToboRobotType", kIdToInt, identifier);
}

// x and y stay float so that toJava fills the jvalue's f member, which the two Fs in the
// descriptor have the call read.
void toboDriveJNI(const std::string& identifier, float x, float y) {
    callToboRobotHelper<void>("toboDrive", "(Ljava/lang/String;FF)V", identifier, x, y);
}
void toboDriveForwardForMillisecondsJNI(const std::string& identifier, int milliseconds, int speed) {
    callToboRobotHelper<void>("toboDriveForwardForMilliseconds", kIdTwoInts, identifier, milliseconds, speed);
}
void toboDriveBackwardForMillisecondsJNI(const std::string& identifier, int milliseconds, int speed) {
    callToboRobotHelper<void>("toboDriveBackwardForMilliseconds", kIdTwoInts, identifier, milliseconds, speed);
}
// Distance comes first and angle second; both are ints under one descriptor, so swapped values
// would compile and call without complaint.
void toboDriveDistanceByCmJNI(const std::string& identifier, int cm, int angle) {
    callToboRobotHelper<void>("toboDriveDistanceByCm", kIdTwoInts, identifier, cm, angle);
}
void toboTurnLeftByDegreesJNI(const std::string& identifier, int degrees, int speed) {
    callToboRobotHelper<void>("toboTurnLeftByDegrees", kIdTwoInts, identifier, degrees, speed);
}
void toboTurnRightByDegreesJNI(const std::string& identifier, int degrees, int speed) {
    callToboRobotHelper<void>("toboTurnRightByDegrees", kIdTwoInts, identifier, degrees, speed);
}
void toboFalloverWithStyleJNI(const std::string& identifier, kToboPositionValue style) {
    callToboRobotHelper<void>("toboFalloverWithStyle", kIdInt, identifier, widened(style));
}

void setToboHeadLedsJNI(const std::string& identifier, kToboHeadLedValue led1, kToboHeadLedValue led2,
                        kToboHeadLedValue led3, kToboHeadLedValue led4) {
    callToboRobotHelper<void>("toboSetHeadLeds", kIdFourInts, identifier, widened(led1), widened(led2), widened(led3),
                              widened(led4));
}
void setToboChestRGBLedWithColorJNI(const std::string& identifier, int red, int green, int blue, int mode) {
    callToboRobotHelper<void>("toboSetChestRGBLedWithColor", kIdFourInts, identifier, red, green, blue, mode);
}
void setToboChestRGBLedFlashingWithColorJNI(const std::string& identifier, int red, int green, int blue, int onTime,
                                            int offTime) {
    callToboRobotHelper<void>("toboSetChestRGBLedFlashingWithColor", kIdFiveInts, identifier, red, green, blue, onTime,
                              offTime);
}

// Works with ToboRobotHelperCall directly, so the sound's getters run only when the method is
// found. The sound must not be null; ToboRobot::toboPlaySound checks that first.
void toboPlaySoundJNI(const std::string& identifier, ToboRobotSound* sound) {
    ToboRobotHelperCall call("toboPlaySound", "(Ljava/lang/String;III)V");
    if (!call.isFound()) return;
    // The identifier's String is made before the sound is read, as every call makes its Strings first.
    const jvalue id = call.toJava(identifier);
    const jvalue values[] = {id, ToboRobotHelperCall::toJava(static_cast<int>(sound->getSoundFile())),
                             ToboRobotHelperCall::toJava(static_cast<int>(sound->getSoundDelay())),
                             ToboRobotHelperCall::toJava(static_cast<int>(sound->getSoundVolume()))};
    call.call<void>(values);
}
void setToboVolumeJNI(const std::string& identifier, int volume) {
    callToboRobotHelper<void>("toboSetVolumeLevel", kIdInt, identifier, volume);
}
void getToboVolumeLevelJNI(const std::string& identifier) {
    callToboRobotHelper<void>("getToboVolumeLevel", kIdOnly, identifier);
}
void bimletPlaySoundJNI(const std::string& identifier, kBimletToboSoundFileValue index) {
    callToboRobotHelper<void>("playBimletToboSoundWithIndex", kIdInt, identifier, static_cast<int>(index));
}
void bimletPlayBodyconJNI(const std::string& identifier, int value) {
    callToboRobotHelper<void>("playBimletToboBodycon", kIdInt, identifier, value);
}

// A bool fills the z member with JNI_TRUE or JNI_FALSE, as the Z in the descriptor requires.
void setToboClapEnableJNI(const std::string& identifier, bool enabled) {
    callToboRobotHelper<void>("setToboClapEnable", "(Ljava/lang/String;Z)V", identifier, enabled);
}
void getToboClapStatusJNI(const std::string& identifier) {
    callToboRobotHelper<void>("getToboClapStatus", kIdOnly, identifier);
}
void setToboClapDelayTimeJNI(const std::string& identifier, int time) {
    callToboRobotHelper<void>("setToboClapDelayTime", kIdInt, identifier, time);
}
void setToboGestureModeJNI(const std::string& identifier, kToboGestureModeValue mode) {
    // The cast to int8_t picks the toJava overload that fills the byte member b, since this method
    // takes a B; an int here would fill i instead and not match the descriptor.
    callToboRobotHelper<void>("setToboGestureMode", "(Ljava/lang/String;B)V", identifier, static_cast<int8_t>(mode));
}
void getToboGestureModeJNI(const std::string& identifier) {
    callToboRobotHelper<void>("getToboGestureMode", kIdOnly, identifier);
}
void readToboSensorWeightLevelJNI(const std::string& identifier) {
    callToboRobotHelper<void>("readToboSensorWeightLevel", kIdOnly, identifier);
}
// The answer comes from the call itself; a failed call returns 0 too, so 0 alone does not prove
// that a position was read.
int getCurrentPositionJNI(const std::string& identifier) {
    return callToboRobotHelper<int>("getToboCurrentPosition", kIdToInt, identifier);
}
void readToboHardwareVersionJNI(const std::string& identifier) {
    callToboRobotHelper<void>("readToboHardwareVersion", kIdOnly, identifier);
}
void readToboFirmwareVersionJNI(const std::string& identifier) {
    callToboRobotHelper<void>("readToboFirmwareVersion", kIdOnly, identifier);
}

void readNuvotonChipStatusJNI(const std::string& identifier) {
    callToboRobotHelper<void>("readNuvotonChipStatus", kIdOnly, identifier);
}
void readFirmwareDataStatusJNI(const std::string& identifier) {
    callToboRobotHelper<void>("readFirmwareDataStatus", kIdOnly, identifier);
}
void restartNuvotonChipToModeJNI(const std::string& identifier, int mode) {
    callToboRobotHelper<void>("restartNuvotonChipToMode", kIdInt, identifier, mode);
}
void stopTransferJNI(const std::string& identifier) {
    callToboRobotHelper<void>("stopTransfer", kIdOnly, identifier);
}
void writeFirmwareToNuvotonJNI(const std::string& identifier) {
    callToboRobotHelper<void>("writeFirmwareToNuvoton", kIdOnly, identifier);
}
// The data crosses as a Java String made from the std::string, not as a byte array, and the local
// reference to it is freed when the call object goes out of scope.
void sendFirmwareDataToCacheJNI(const std::string& identifier, const std::string& data) {
    callToboRobotHelper<void>("sendFirmwareDataToCache", "(Ljava/lang/String;Ljava/lang/String;)V", identifier, data);
}

void toboTransmitIRGameDataWIthGameTypeJNI(const std::string& identifier, int gameType, int value1, int value2,
                                           int value3) {
    callToboRobotHelper<void>("toboTransmitIRGameDataWIthGameType", kIdFourInts, identifier, gameType, value1, value2,
                              value3);
}
void bimletTransmitIRGameDataJNI(const std::string& identifier, int value1, int value2, int value3, int value4,
                                 int value5) {
    callToboRobotHelper<void>("bimletTransmitIRGameData", kIdFiveInts, identifier, value1, value2, value3, value4,
                              value5);
}

void setToboOtherToboDetectionModeOnJNI(const std::string& identifier, int value1, int value2) {
    callToboRobotHelper<void>("setToboOtherToboDetectionModeOn", kIdTwoInts, identifier, value1, value2);
}
void setToboOtherToboDetectionModeOffJNI(const std::string& identifier) {
    callToboRobotHelper<void>("setToboOtherToboDetectionModeOff", kIdOnly, identifier);
}
void getToboOtherToboDetectionModeStatusJNI(const std::string& identifier) {
    callToboRobotHelper<void>("getToboOtherToboDetectionModeStatus", kIdOnly, identifier);
}

void bimletGet570LdromApromStatusJNI(const std::string& identifier) {
    callToboRobotHelper<void>("getBimletTobo570LdromApromStatus", kIdOnly, identifier);
}
void bimletGetIMUDeviceJNI(const std::string& identifier) {
    callToboRobotHelper<void>("getBimletToboIMUDevice", kIdOnly, identifier);
}
void bimletGetVoiceFileCRCValueJNI(const std::string& identifier) {
    callToboRobotHelper<void>("getBimletToboVoiceFileCRCValue", kIdOnly, identifier);
}
void bimletSetAvatarIDJNI(const std::string& identifier, int avatarId) {
    callToboRobotHelper<void>("setBimletToboAvatarID", kIdInt, identifier, avatarId);
}
int getAvatarIDJNI(const std::string& identifier) {
    return callToboRobotHelper<int>("getBimletToboAvatarID", kIdToInt, identifier);
}
void bimletSetHPJNI(const std::string& identifier, int hp) {
    callToboRobotHelper<void>("setBimletToboHP", kIdInt, identifier, hp);
}
int bimletGetHPJNI(const std::string& identifier) {
    return callToboRobotHelper<int>("getBimletToboHP", kIdToInt, identifier);
}

// Appends the pieces to the vector it is given, without clearing it first, and returns that same
// vector. Empty pieces in the middle are kept but a last empty one is not: "a,,b" gives a, an
// empty string and b, "a,b," gives a and b, and empty text gives none.
std::vector<std::string>& split(const std::string& text, char delimiter, std::vector<std::string>& pieces) {
    std::stringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, delimiter))
        pieces.push_back(piece);
    return pieces;
}

// Starts from an empty vector, so the result holds the pieces of this text alone.
std::vector<std::string> split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    split(text, delimiter, pieces);
    return pieces;
}
