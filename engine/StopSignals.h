#pragma once
// The signals that end a program from outside (SIGTERM at a logout or shutdown, SIGINT from a
// terminal, SIGHUP when the terminal goes): the handlers only note the signal, and the main
// loop, seeing it, pauses and saves the way closing the window does, then ends. Handlers are
// installed without SA_RESTART so that a blocking read returns and the loop gets to look.

namespace engine {

class StopSignals {
public:
    static void Install();
    // The signal that asked the program to stop; 0 when none has.
    static int Received();
    // Forgets a received signal (tests, and a second run in one process).
    static void Reset();
    // A name for the log: "SIGTERM", "SIGINT", "SIGHUP".
    static const char* Name(int signal);
};

}  // namespace engine
