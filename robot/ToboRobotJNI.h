#pragma once

#include "engine/base/RefVector.h"
#include "robot/ToboRobotTypes.h"

#include <string>
#include <vector>

class ToboRobot;
class ToboRobotSound;

// One free function per static method of the Java robot helper. Each looks its method up on every call, makes one
// static call and frees what it made. A missing class or method (or a call that throws) gives the neutral result:
// nothing, false, 0, the empty text, the empty list or null. Booleans from Java count as true only when exactly 1.

inline constexpr const char* kToboRobotHelperClassName = "org/plinkit/app/ToboRobotHelper";

bool isAllPermissionGrantedJNI();
void scanForTobosJNI();
void scanForTobosForDurationJNI(int duration);
void scanForBimletsJNI();
void scanForBimletsForDurationJNI(int duration);
void stopScanForTobosJNI();
void clearFoundToboListJNI();

// New proxies in the helper's order, autoreleased: once the pool drains the list holds the only reference to each.
engine::RefVector<ToboRobot*> getTobosFoundJNI();
engine::RefVector<ToboRobot*> getTobosConnectedJNI();
// An autoreleased proxy whose identifier is the helper's whole text, or null for the empty text.
ToboRobot* firstConnectedToboJNI();

void registerToCallbackConnectorJNI(const std::string& identifier);
void unregisterToCallbackConnectorJNI(const std::string& identifier);
void connectToToboJNI(const std::string& identifier);
void disconnectToToboJNI(const std::string& identifier);
bool isToboConnectedJNI(const std::string& identifier);
void setToboNameJNI(const std::string& identifier, const std::string& name);
std::string getToboNameJNI(const std::string& identifier);
int getToboRobotTypeJNI(const std::string& identifier);

void toboDriveJNI(const std::string& identifier, float x, float y);
void toboDriveForwardForMillisecondsJNI(const std::string& identifier, int milliseconds, int speed);
void toboDriveBackwardForMillisecondsJNI(const std::string& identifier, int milliseconds, int speed);
void toboDriveDistanceByCmJNI(const std::string& identifier, int cm, int angle);
void toboTurnLeftByDegreesJNI(const std::string& identifier, int degrees, int speed);
void toboTurnRightByDegreesJNI(const std::string& identifier, int degrees, int speed);
void toboFalloverWithStyleJNI(const std::string& identifier, kToboPositionValue style);

void setToboHeadLedsJNI(const std::string& identifier, kToboHeadLedValue led1, kToboHeadLedValue led2,
                        kToboHeadLedValue led3, kToboHeadLedValue led4);
void setToboChestRGBLedWithColorJNI(const std::string& identifier, int red, int green, int blue, int mode);
void setToboChestRGBLedFlashingWithColorJNI(const std::string& identifier, int red, int green, int blue, int onTime,
                                            int offTime);

void toboPlaySoundJNI(const std::string& identifier, ToboRobotSound* sound);
void setToboVolumeJNI(const std::string& identifier, int volume);
void getToboVolumeLevelJNI(const std::string& identifier);
void bimletPlaySoundJNI(const std::string& identifier, kBimletToboSoundFileValue index);
void bimletPlayBodyconJNI(const std::string& identifier, int value);

void setToboClapEnableJNI(const std::string& identifier, bool enabled);
void getToboClapStatusJNI(const std::string& identifier);
void setToboClapDelayTimeJNI(const std::string& identifier, int time);
void setToboGestureModeJNI(const std::string& identifier, kToboGestureModeValue mode);
void getToboGestureModeJNI(const std::string& identifier);
void readToboSensorWeightLevelJNI(const std::string& identifier);
int getCurrentPositionJNI(const std::string& identifier);
void readToboHardwareVersionJNI(const std::string& identifier);
void readToboFirmwareVersionJNI(const std::string& identifier);

void readNuvotonChipStatusJNI(const std::string& identifier);
void readFirmwareDataStatusJNI(const std::string& identifier);
void restartNuvotonChipToModeJNI(const std::string& identifier, int mode);
void stopTransferJNI(const std::string& identifier);
void writeFirmwareToNuvotonJNI(const std::string& identifier);
void sendFirmwareDataToCacheJNI(const std::string& identifier, const std::string& data);

void toboTransmitIRGameDataWIthGameTypeJNI(const std::string& identifier, int gameType, int value1, int value2,
                                           int value3);
void bimletTransmitIRGameDataJNI(const std::string& identifier, int value1, int value2, int value3, int value4,
                                 int value5);

void setToboOtherToboDetectionModeOnJNI(const std::string& identifier, int value1, int value2);
void setToboOtherToboDetectionModeOffJNI(const std::string& identifier);
void getToboOtherToboDetectionModeStatusJNI(const std::string& identifier);

void bimletGet570LdromApromStatusJNI(const std::string& identifier);
void bimletGetIMUDeviceJNI(const std::string& identifier);
void bimletGetVoiceFileCRCValueJNI(const std::string& identifier);
void bimletSetAvatarIDJNI(const std::string& identifier, int avatarId);
int getAvatarIDJNI(const std::string& identifier);
void bimletSetHPJNI(const std::string& identifier, int hp);
int bimletGetHPJNI(const std::string& identifier);

// Splits like reading lines with the delimiter as the line end: the empty text gives nothing, a delimiter at the end
// adds no empty piece, empty pieces elsewhere stay, nothing is trimmed.
std::vector<std::string>& split(const std::string& text, char delimiter, std::vector<std::string>& pieces);
std::vector<std::string> split(const std::string& text, char delimiter);
