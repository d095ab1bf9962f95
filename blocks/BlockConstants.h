#pragma once

// Names and tags the block programs share with the editor; the program-wide constants take the event name over with
// the same value.

// User data: the last block of the chain that ended (a ControlBlockNode*).
inline constexpr const char* kControlBlockChainEndNotification = "controlBlockChainEndNotification";

// Action tags on blocks: a block's execution sequence, and the moves that lay a chain out.
inline constexpr int kExecuteActionTag = 90;
inline constexpr int kAlignActionTag = 100;

// Child tag of the robot icon on an event block's robot button.
inline constexpr int kRobotIconTag = 9995;
