#pragma once

#include "robot/ToboRobotTypes.h"

class ToboRobot;

// The payload of one robot event: the report's kind and the robot it is about. Valid only while the event is
// dispatched; not reference-counted. Listeners read the type, then cast to the record of that type.
class ToboRobotEventInfo {
public:
    explicit ToboRobotEventInfo(kToboEventType type) : _toboEventType(type) {}
    virtual ~ToboRobotEventInfo();

    virtual kToboEventType getToboEventType() const { return _toboEventType; }
    virtual void setToboEventType(kToboEventType type) { _toboEventType = type; }
    // Not retained: the proxy lives for the dispatch; a listener that keeps the robot retains it.
    virtual ToboRobot* getTobo() const { return _tobo; }
    virtual void setTobo(ToboRobot* tobo) { _tobo = tobo; }

private:
    kToboEventType _toboEventType;
    ToboRobot* _tobo = nullptr;
};
