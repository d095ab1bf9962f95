/*
 * Derives a number and a colour from a robot's identifier, and turns calls on a proxy into calls
 * of the JNI functions. Commands pass the proxy's identifier first, so it must be set before the
 * first command. Queries with a return type ask the helper on the spot and cache nothing, while
 * getters that return void just send the request. The last chest colour and the firmware length
 * live in the proxy object itself, so another proxy of the same robot does not see them.
 */
#include "robot/ToboRobot.h"

#include "robot/ToboRobotJNI.h"
#include "robot/ToboRobotSound.h"

using engine::Color3B;

namespace {

// Products and sums wrap as 32-bit two's-complement numbers; unsigned arithmetic does that without undefined
// behaviour, and the casts back to signed are modular.
int32_t wrapped(uint32_t value) {
    return static_cast<int32_t>(value);
}

} // namespace

ToboRobot::~ToboRobot() = default;

// Adds the identifier's bytes to 255, multiplies by the first byte and divides by the last byte
// plus one. For "AB" the sum is 255 + 65 + 66 = 386, the product 386 * 65 = 25090, and 25090 / 67
// gives 374.
int32_t ToboRobot::getToboGeneratedNumber(std::string identifier) {
    // front() and back() are undefined on an empty string, so it gets 0 here.
    if (identifier.empty()) return 0;
    // Bytes count as 0 to 255 whether plain char is signed or not, so a non-ASCII identifier gives
    // the same number either way.
    const auto first = static_cast<unsigned char>(identifier.front());
    const auto last = static_cast<unsigned char>(identifier.back());
    uint32_t sum = 255;
    for (char c : identifier)
        sum += static_cast<unsigned char>(c);
    const int32_t product = wrapped(sum * first);
    // The added one keeps the divisor at 1 or more when the last byte is 0.
    return product / (static_cast<int32_t>(last) + 1);
}

Color3B ToboRobot::getToboRepresentingColor(std::string identifier) {
    // Blue stands for no identifier; passed on, its number 0 would give black.
    if (identifier.empty()) return Color3B(0, 0, 255);
    const int32_t n = getToboGeneratedNumber(std::move(identifier));
    const auto un = static_cast<uint32_t>(n);
    // Red, green and blue come from n, its square and its cube, each modulo 255. For n = 374 these
    // are 119, 136 and 119.
    const int32_t red = n % 255;
    const uint32_t green = (un * un) % 255u;
    // The cube can wrap to a negative number, whose remainder is negative or zero; the cast to
    // uint8_t then adds 256 to a negative one. For n = 1300 the remainder is -186 and blue becomes
    // 70.
    const int32_t blue = wrapped(un * un * un) % 255;
    return Color3B(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue));
}

void ToboRobot::registerToCallbackConnector() {
    registerToCallbackConnectorJNI(identifier);
}
void ToboRobot::unregisterToCallbackConnector() {
    unregisterToCallbackConnectorJNI(identifier);
}
void ToboRobot::connect() {
    connectToToboJNI(identifier);
}
void ToboRobot::disconnect() {
    disconnectToToboJNI(identifier);
}
// Asks the helper anew on each call; false also covers a missing helper method or a Java
// exception.
bool ToboRobot::isConnected() {
    return isToboConnectedJNI(identifier);
}
void ToboRobot::setName(const std::string& name) {
    setToboNameJNI(identifier, name);
}
std::string ToboRobot::getName() {
    return getToboNameJNI(identifier);
}
int ToboRobot::getToboRobotType() {
    return getToboRobotTypeJNI(identifier);
}

void ToboRobot::toboDrive(const engine::Vec2& vector) {
    toboDriveJNI(identifier, vector.x, vector.y);
}
void ToboRobot::toboDriveForwardForMilliseconds(int milliseconds, int speed) {
    toboDriveForwardForMillisecondsJNI(identifier, milliseconds, speed);
}
void ToboRobot::toboDriveBackwardForMilliseconds(int milliseconds, int speed) {
    toboDriveBackwardForMillisecondsJNI(identifier, milliseconds, speed);
}
void ToboRobot::toboTurnLeftByDegrees(int degrees, int speed) {
    toboTurnLeftByDegreesJNI(identifier, degrees, speed);
}
void ToboRobot::toboTurnRightByDegrees(int degrees, int speed) {
    toboTurnRightByDegreesJNI(identifier, degrees, speed);
}
void ToboRobot::toboDriveDistanceByCm(int cm) {
    toboDriveDistanceByCmJNI(identifier, cm, 0);
}
void ToboRobot::toboDriveDistanceByCm(int cm, int angle) {
    toboDriveDistanceByCmJNI(identifier, cm, angle);
}
void ToboRobot::toboFalloverWithStyle(kToboPositionValue style) {
    toboFalloverWithStyleJNI(identifier, style);
}

void ToboRobot::setToboHeadLeds(kToboHeadLedValue led1, kToboHeadLedValue led2, kToboHeadLedValue led3,
                                kToboHeadLedValue led4) {
    setToboHeadLedsJNI(identifier, led1, led2, led3, led4);
}
// The void helper call reports no outcome, so the colour is remembered even when the helper did
// not take it.
void ToboRobot::setToboChestRGBLedWithColor(int red, int green, int blue, int mode) {
    setToboChestRGBLedWithColorJNI(identifier, red, green, blue, mode);
    _rememberChestColor(red, green, blue);
}
void ToboRobot::setToboChestRGBLedFlashingWithColor(int red, int green, int blue, int onTime, int offTime) {
    setToboChestRGBLedFlashingWithColorJNI(identifier, red, green, blue, onTime, offTime);
    _rememberChestColor(red, green, blue);
}

// toboPlaySoundJNI reads the sound without a check, so null is stopped here and plays nothing.
void ToboRobot::toboPlaySound(ToboRobotSound* sound) {
    if (sound) toboPlaySoundJNI(identifier, sound);
}
void ToboRobot::bimletPlaySound(kBimletToboSoundFileValue index) {
    bimletPlaySoundJNI(identifier, index);
}
void ToboRobot::bimletPlayBodycon(uint8_t value) {
    bimletPlayBodyconJNI(identifier, value);
}
void ToboRobot::setToboVolume(int volume) {
    setToboVolumeJNI(identifier, volume);
}
void ToboRobot::getToboVolumeLevel() {
    getToboVolumeLevelJNI(identifier);
}

void ToboRobot::setToboClapEnable(bool enabled) {
    setToboClapEnableJNI(identifier, enabled);
}
void ToboRobot::getToboClapStatus() {
    getToboClapStatusJNI(identifier);
}
void ToboRobot::setToboClapDelayTime(int time) {
    setToboClapDelayTimeJNI(identifier, time);
}
void ToboRobot::setToboGestureMode(kToboGestureModeValue mode) {
    setToboGestureModeJNI(identifier, mode);
}
void ToboRobot::getToboGestureMode() {
    getToboGestureModeJNI(identifier);
}
void ToboRobot::readToboSensorWeightLevel() {
    readToboSensorWeightLevelJNI(identifier);
}
// Returns the helper's answer directly, unlike the read commands around it; 0 is also the result
// of a failed call.
int ToboRobot::getCurrentPosition() {
    return getCurrentPositionJNI(identifier);
}
void ToboRobot::readToboHardwareVersion() {
    readToboHardwareVersionJNI(identifier);
}
void ToboRobot::readToboFirmwareVersion() {
    readToboFirmwareVersionJNI(identifier);
}

void ToboRobot::setToboOtherToboDetectionModeOn(uint8_t value1, uint8_t value2) {
    setToboOtherToboDetectionModeOnJNI(identifier, value1, value2);
}
void ToboRobot::setToboOtherToboDetectionModeOff() {
    setToboOtherToboDetectionModeOffJNI(identifier);
}
void ToboRobot::getToboOtherToboDetectionModeStatus() {
    getToboOtherToboDetectionModeStatusJNI(identifier);
}
// The unsigned arguments widen to int on the way, so the byte values are passed as 0 to 255 and
// value2 as 0 to 65535.
void ToboRobot::toboTransmitIRGameDataWithGameType(uint8_t gameType, uint8_t value1, uint16_t value2, uint8_t value3) {
    toboTransmitIRGameDataWIthGameTypeJNI(identifier, gameType, value1, value2, value3);
}
void ToboRobot::bimletTransmitIRGameData(uint8_t value1, uint8_t value2, uint8_t value3, uint8_t value4,
                                         uint8_t value5) {
    bimletTransmitIRGameDataJNI(identifier, value1, value2, value3, value4, value5);
}

void ToboRobot::readNuvotonChipStatus() {
    readNuvotonChipStatusJNI(identifier);
}
void ToboRobot::readFirmwareDataStatus() {
    readFirmwareDataStatusJNI(identifier);
}
void ToboRobot::restartNuvotonChipToMode(NuvotonBootloaderMode mode) {
    restartNuvotonChipToModeJNI(identifier, mode);
}
void ToboRobot::stopTransfer() {
    stopTransferJNI(identifier);
}
void ToboRobot::writeFirmwareToNuvoton() {
    writeFirmwareToNuvotonJNI(identifier);
}
void ToboRobot::sendFirmwareDataToCache(const std::string& data) {
    sendFirmwareDataToCacheJNI(identifier, data);
}
void ToboRobot::sendFirmwareDataToCache(const std::string& data, int) {
    sendFirmwareDataToCacheJNI(identifier, data);
}
void ToboRobot::sendN570FirmwareDataToCache(const std::string&, bool) {}

void ToboRobot::bimletGet570LdromApromStatus() {
    bimletGet570LdromApromStatusJNI(identifier);
}
void ToboRobot::bimletGetIMUDevice() {
    bimletGetIMUDeviceJNI(identifier);
}
void ToboRobot::bimletGetVoiceFileCRCValue() {
    bimletGetVoiceFileCRCValueJNI(identifier);
}
void ToboRobot::bimletSetAvatarID(int avatarId) {
    bimletSetAvatarIDJNI(identifier, avatarId);
}
int ToboRobot::getAvatarID() {
    return getAvatarIDJNI(identifier);
}
void ToboRobot::bimletSetHP(int hp) {
    bimletSetHPJNI(identifier, hp);
}
int ToboRobot::bimletGetHP() {
    return bimletGetHPJNI(identifier);
}

// Keeps the low 8 bits of each part, while the helper got the full ints: 300 is remembered as 44
// and -1 as 255.
void ToboRobot::_rememberChestColor(int red, int green, int blue) {
    _lastLEDColor = Color3B(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue));
}
