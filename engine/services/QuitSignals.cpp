#include "engine/services/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {

volatile std::sig_atomic_t received = 0;

void noteSignal(int signal) {
    if (received == 0) received = signal;
}

} // namespace

void QuitSignals::install() {
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // A slow call the signal interrupts goes on; the loop sees the flag within a frame anyway.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int QuitSignals::getReceived() {
    return received;
}

} // namespace engine
