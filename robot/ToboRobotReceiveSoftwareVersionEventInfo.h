/*
 * Carries a date as text and a revision number under an event type fixed at construction; they
 * start empty and 0.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

#include <cstdint>
#include <string>
#include <utility>

// The robot's firmware date and revision.
class ToboRobotReceiveSoftwareVersionEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotReceiveSoftwareVersionEventInfo() : ToboRobotEventInfo(kToboEventTypeReceiveSoftwareVersion) {}

    virtual std::string getDateString() const { return _dateString; }
    // Moves its own copy into the field; the text is not parsed or checked.
    virtual void setDateString(std::string value) { _dateString = std::move(value); }
    virtual int32_t getRevisionNumber() const { return _revisionNumber; }
    virtual void setRevisionNumber(int32_t value) { _revisionNumber = value; }

private:
    std::string _dateString;
    int32_t _revisionNumber = 0;
};
