#include "tests/app/WindowCloseButton.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool belongsTo(::Display* x, Window window, Atom pidProperty, pid_t pid) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    const bool read = XGetWindowProperty(x, window, pidProperty, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                                         &after, &value) == Success &&
                      value && format == 32 && count == 1;
    const bool matches = read && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid;
    if (value) XFree(value);
    return matches;
}

} // namespace

bool pressWindowCloseButton(const std::string& display, pid_t pid) {
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    const Atom pidProperty = XInternAtom(x, "_NET_WM_PID", False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i)
            if (belongsTo(x, children[i], pidProperty, pid)) found = children[i];
        if (children) XFree(children);
    }
    if (found) {
        XEvent message = {};
        message.xclient.type = ClientMessage;
        message.xclient.window = found;
        message.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
        message.xclient.format = 32;
        message.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
        message.xclient.data.l[1] = CurrentTime;
        XSendEvent(x, found, False, NoEventMask, &message);
        XSync(x, False);
    }
    XCloseDisplay(x);
    return found != 0;
}
