/*
 * Turns end signals into state that ordinary code can look at. The handler keeps the first signal
 * in a flag and writes a byte to a pipe, so a loop can either ask for the flag or wait on the
 * pipe's read end.
 */
#include "platform/EndSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <initializer_list>

namespace grovanta::platform {

namespace {

// A handler may interrupt any instruction, and this is the type the language lets it write.
volatile std::sig_atomic_t gCaught = 0;
int gPipe[2] = {-1, -1};

extern "C" void OnEndSignal(int signal) {
    if (!gCaught) gCaught = signal;
    // write is safe in a handler; a full pipe has said it already.
    if (gPipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = write(gPipe[1], &byte, 1);
    }
}

}  // namespace

void CatchEndSignals() {
    if (gPipe[0] < 0 && pipe(gPipe) == 0) {
        // Non-blocking, so the handler cannot hang on a full pipe; close-on-exec, so programs
        // started from here do not inherit it.
        for (int fd : gPipe) fcntl(fd, F_SETFD, FD_CLOEXEC), fcntl(fd, F_SETFL, O_NONBLOCK);
    }
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old = {};
        sigaction(signal, nullptr, &old);
        if (old.sa_handler == SIG_IGN) continue;
        struct sigaction action = {};
        action.sa_handler = OnEndSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

int CaughtEndSignal() { return gCaught; }

int EndSignalFd() { return gPipe[0]; }

const char* EndSignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
    }
    // Static so the pointer outlives the call; the next signal without a name overwrites the text.
    static char other[24];
    std::snprintf(other, sizeof other, "signal %d", signal);
    return other;
}

}  // namespace grovanta::platform
