#pragma once

#include <cstdint>

// The robot report kinds. Values are fixed by the helper's protocol; gaps are kinds the system does not produce.
enum kToboEventType : int32_t {
    kToboEventTypeDeviceReady = 1,
    kToboEventTypeDeviceDisconnected = 2,
    kToboEventTypeReceiveSoftwareVersion = 3,
    kToboEventTypeReceiveHardwareVersion = 4,
    kToboEventTypeReceiveVolumeLevel = 5,
    kToboEventTypeReceiveBatteryLevel = 6,
    kToboEventTypeReceivePosition = 7,
    kToboEventTypeReceiveWeightReading = 8,
    kToboEventTypeIsCurrentlyInBootloader = 9,
    kToboEventTypeReceiveIRCommand = 10,
    kToboEventTypeReceiveGesture = 13,
    kToboEventTypeReceiveNumOfClaps = 14,
    kToboEventTypeReceiveClapDetection = 15,
    kToboEventTypeReceiveShake = 17,
    kToboEventTypeReceiveOtherToboDetectionModeOn = 18,
    kToboEventTypeDetectOtherTobo = 19,
    kToboEventTypeReceiveRadarResponse = 20,
    kToboEventTypeSendFirmwareProgress = 21,
    kToboEventTypeReceiveNuvotonBootloaderStatus = 23,
    kToboEventTypeReceiveFirmwareDataStatus = 24,
    kToboEventTypeReceiveFirmwareCompleteStatus = 25,
    kToboEventTypeBimletReceive570LdromApromStatus = 28,
    kToboEventTypeBimletReceiveIMUDevice = 29,
    kToboEventTypeBimletReceiveVoiceFileCRCValue = 30,
    kToboEventTypeBimletReceiveLowPowerWarningLevel = 31,
};

// The robot's position; the fall-over command takes the same values (0 falls back, 1 falls forward).
enum kToboPositionValue : uint8_t {
    kToboPositionFallBack = 0,
    kToboPositionFallForward = 1,
    kToboPositionUpright = 2,
    kToboPositionPickup = 3,
};

enum kToboGestureValue : uint8_t {
    kToboGestureLeft = 10,
    kToboGestureRight = 11,
    kToboGestureForward = 15,
    kToboGestureBack = 16,
};

// Sent to the helper as a signed byte.
enum kToboGestureModeValue : int8_t {
    kToboGestureModeHandGesture = 2,
};

enum kToboHeadLedValue : uint8_t {
    kToboHeadLedOff = 0,
    kToboHeadLedOn = 1,
    kToboHeadLedBlinkSlow = 2,
    kToboHeadLedBlinkFast = 3,
};

// Robot sound numbers of the two editions, passed to the helper unchanged.
using kToboSoundFileValue = int32_t;
using kBimletToboSoundFileValue = int32_t;

// Values the helper defines and the system passes through.
using NuvotonBootloaderMode = uint8_t;
using NuvotonFirmwareStatus = uint8_t;
using NuvotonFirmwareCompleteStatus = uint8_t;
using kToboRadarResponseValue = uint8_t;
using kBimlet570StatusValue = uint8_t;
using kBimlet570ApromStatusValue = uint8_t;
using kBimletIMUDeviceValue = uint8_t;
using kBimletLowPowerWarningLevelValue = uint8_t;
