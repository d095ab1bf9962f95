#pragma once

// The names of the robot link's custom events; the program-wide constants take them over with the same values.
inline constexpr const char* kToboRobotEventNotification = "toboroboteventnotification";
inline constexpr const char* kToboRobotFinderNotification = "toborobotfindernotification";
