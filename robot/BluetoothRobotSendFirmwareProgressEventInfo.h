#pragma once

#include "robot/ToboRobotEventInfo.h"

#include <cstdint>

// Firmware transfer progress: type 0 for data sent to the robot, 1 for data written to the chip.
class BluetoothRobotSendFirmwareProgressEventInfo : public ToboRobotEventInfo {
public:
    BluetoothRobotSendFirmwareProgressEventInfo() : ToboRobotEventInfo(kToboEventTypeSendFirmwareProgress) {}

    virtual int32_t getTotalSize() const { return _totalSize; }
    virtual void setTotalSize(int32_t value) { _totalSize = value; }
    virtual int32_t getSentByte() const { return _sentByte; }
    virtual void setSentByte(int32_t value) { _sentByte = value; }
    virtual int32_t getTransferType() const { return _transferType; }
    virtual void setTransferType(int32_t value) { _transferType = value; }

private:
    int32_t _totalSize = 0;
    int32_t _sentByte = 0;
    int32_t _transferType = 0;
};
