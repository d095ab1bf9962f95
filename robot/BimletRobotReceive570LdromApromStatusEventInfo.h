/*
 * Carries one sound chip report as plain values under an event type fixed at construction; whoever
 * creates the event fills it through the setters before handing it on.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

#include <cstdint>

// The licensed edition's sound chip status and versions.
class BimletRobotReceive570LdromApromStatusEventInfo : public ToboRobotEventInfo {
public:
    BimletRobotReceive570LdromApromStatusEventInfo()
        : ToboRobotEventInfo(kToboEventTypeBimletReceive570LdromApromStatus) {}

    virtual kBimlet570StatusValue get570StatusValue() const { return _570StatusValue; }
    // Stored as given, without a range check, and no setter touches another field, so the reliable
    // flag has to be set on its own.
    virtual void set570StatusValue(kBimlet570StatusValue value) { _570StatusValue = value; }
    virtual kBimlet570ApromStatusValue get570ApromStatusValue() const { return _570ApromStatusValue; }
    virtual void set570ApromStatusValue(kBimlet570ApromStatusValue value) { _570ApromStatusValue = value; }
    virtual bool getIsReliable() const { return _isReliable; }
    virtual void setIsReliable(bool value) { _isReliable = value; }
    virtual uint16_t getVoiceFileVersion() const { return _voiceFileVersion; }
    virtual void setVoiceFileVersion(uint16_t value) { _voiceFileVersion = value; }
    virtual uint8_t getLdromVersion() const { return _ldromVersion; }
    virtual void setLdromVersion(uint8_t value) { _ldromVersion = value; }
    virtual uint8_t getApromVersion() const { return _apromVersion; }
    virtual void setApromVersion(uint8_t value) { _apromVersion = value; }

private:
    // Everything starts at zero or false, so a field nobody set reads the same as a reported zero.
    kBimlet570StatusValue _570StatusValue = 0;
    kBimlet570ApromStatusValue _570ApromStatusValue = 0;
    bool _isReliable = false;
    uint16_t _voiceFileVersion = 0;
    // Eight bits hold versions up to 255; a wider number is cut to its low byte, so 256 would
    // become 0.
    uint8_t _ldromVersion = 0;
    uint8_t _apromVersion = 0;
};
