/*
 * Records the latest stop signal in a process-wide flag that ordinary code polls through Received,
 * until Reset clears it. Install must run first, or the signals keep their previous handling.
 */
#include "engine/StopSignals.h"

#include <signal.h>

#include <initializer_list>

namespace engine {
namespace {

// This type may be written from a handler; volatile makes each poll read it afresh.
volatile sig_atomic_t g_received = 0;

void Note(int signal) {
    g_received = signal;
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

int StopSignals::Received() {
    return g_received;
}

void StopSignals::Reset() {
    g_received = 0;
}

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace engine
