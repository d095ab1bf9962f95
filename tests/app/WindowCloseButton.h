#pragma once

#include <string>
#include <sys/types.h>

// What a window manager does when a person presses a window's close button: it sends the window the
// WM_DELETE_WINDOW message. Finds the top-level window of the process on the X display (by its _NET_WM_PID) and sends
// it that; false when the display or the window cannot be found.
bool pressWindowCloseButton(const std::string& display, pid_t pid);
