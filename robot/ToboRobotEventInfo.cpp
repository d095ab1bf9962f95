/*
 * Defines the virtual destructor, so records can be deleted through a base pointer.
 */
#include "robot/ToboRobotEventInfo.h"

ToboRobotEventInfo::~ToboRobotEventInfo() = default;
