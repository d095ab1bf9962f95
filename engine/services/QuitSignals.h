#pragma once

namespace engine {

// The platform asking the app to end: SIGTERM (logout, shutdown), SIGINT (Ctrl-C) and SIGHUP (the terminal or the
// session went away). The handler only notes the signal; the main loop asks for it on its next turn and ends the run
// the way closing the window does, so the open project is saved on the main thread, never inside the handler.
class QuitSignals {
public:
    // Installed before the display and the audio device are opened, so their libraries, which only take signals
    // nobody handles, leave these to us.
    static void install();
    // The first signal that asked the app to end, or 0.
    static int getReceived();
};

} // namespace engine
