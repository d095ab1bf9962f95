#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "robot/ToboObject.h"
#include "robot/ToboRobotTypes.h"

#include <cstdint>
#include <string>

class ToboRobotSound;

// The proxy of one robot, known by its identifier; two proxies stand for the same robot exactly when their
// identifiers are equal. Every command hands the identifier and its own arguments to the Java robot helper and
// returns at once; answers come later as robot events. Made by plain construction by the robot lists and the
// robot natives only; whoever keeps a proxy retains it.
class ToboRobot : public ToboObject {
public:
    ToboRobot() = default;
    ~ToboRobot() override;

    // The robot's number and colour, derived from its identifier, so one robot shows the same mark everywhere.
    static int32_t getToboGeneratedNumber(std::string identifier);
    static engine::Color3B getToboRepresentingColor(std::string identifier);

    // The last chest colour sent through this proxy object; green until then.
    virtual engine::Color3B getLastLEDColor() const { return _lastLEDColor; }
    virtual int32_t getFirmwareDataLength() const { return _firmwareDataLength; }
    virtual void setFirmwareDataLength(int32_t length) { _firmwareDataLength = length; }

    void registerToCallbackConnector();
    void unregisterToCallbackConnector();
    // Readiness arrives later as a device-ready robot event.
    void connect();
    void disconnect();
    bool isConnected();
    void setName(const std::string& name);
    std::string getName();
    int getToboRobotType();

    void toboDrive(const engine::Vec2& vector);
    void toboDriveForwardForMilliseconds(int milliseconds, int speed);
    void toboDriveBackwardForMilliseconds(int milliseconds, int speed);
    void toboTurnLeftByDegrees(int degrees, int speed);
    void toboTurnRightByDegrees(int degrees, int speed);
    // Drives straight on (a turn angle of 0).
    void toboDriveDistanceByCm(int cm);
    void toboDriveDistanceByCm(int cm, int angle);
    void toboFalloverWithStyle(kToboPositionValue style);

    void setToboHeadLeds(kToboHeadLedValue led1, kToboHeadLedValue led2, kToboHeadLedValue led3,
                         kToboHeadLedValue led4);
    // Both chest commands remember (red, green, blue), each cut to 8 bits, after the helper call.
    void setToboChestRGBLedWithColor(int red, int green, int blue, int mode);
    void setToboChestRGBLedFlashingWithColor(int red, int green, int blue, int onTime, int offTime);

    void toboPlaySound(ToboRobotSound* sound);
    void bimletPlaySound(kBimletToboSoundFileValue index);
    void bimletPlayBodycon(uint8_t value);
    void setToboVolume(int volume);
    void getToboVolumeLevel();

    // With detection on, claps arrive as number-of-claps events.
    void setToboClapEnable(bool enabled);
    void getToboClapStatus();
    void setToboClapDelayTime(int time);
    // In hand-gesture mode, gestures arrive as gesture events.
    void setToboGestureMode(kToboGestureModeValue mode);
    void getToboGestureMode();
    // Answered by a weight-reading event.
    void readToboSensorWeightLevel();
    int getCurrentPosition();
    void readToboHardwareVersion();
    void readToboFirmwareVersion();

    void setToboOtherToboDetectionModeOn(uint8_t value1, uint8_t value2);
    void setToboOtherToboDetectionModeOff();
    void getToboOtherToboDetectionModeStatus();
    void toboTransmitIRGameDataWithGameType(uint8_t gameType, uint8_t value1, uint16_t value2, uint8_t value3);
    void bimletTransmitIRGameData(uint8_t value1, uint8_t value2, uint8_t value3, uint8_t value4, uint8_t value5);

    void readNuvotonChipStatus();
    void readFirmwareDataStatus();
    void restartNuvotonChipToMode(NuvotonBootloaderMode mode);
    void stopTransfer();
    void writeFirmwareToNuvoton();
    void sendFirmwareDataToCache(const std::string& data);
    // The int is not sent.
    void sendFirmwareDataToCache(const std::string& data, int length);
    // Does nothing.
    void sendN570FirmwareDataToCache(const std::string& data, bool last);

    void bimletGet570LdromApromStatus();
    void bimletGetIMUDevice();
    void bimletGetVoiceFileCRCValue();
    void bimletSetAvatarID(int avatarId);
    int getAvatarID();
    void bimletSetHP(int hp);
    int bimletGetHP();

    std::string identifier;

private:
    void _rememberChestColor(int red, int green, int blue);

    engine::Color3B _lastLEDColor{0, 255, 0};
    int32_t _firmwareDataLength = 0;
};
