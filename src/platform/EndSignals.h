#pragma once

namespace grovanta::platform {

// SIGINT, SIGTERM and SIGHUP end the game as a quit does: the caller sees
// that one came (CaughtEndSignal, or EndSignalFd becoming readable), logs
// it, closes the store and exits with status 0. A signal the game was
// started with ignored stays ignored, by the shell's rule for background
// jobs (`grovanta &` in a script keeps running past a Ctrl-C in the
// terminal). SIGXFSZ is ignored whatever the game inherits: a write past a
// file-size limit then fails like a full disk, which the store handles.
void CatchEndSignals();
// The signal that asked the game to end, or 0.
int CaughtEndSignal();
// A descriptor that becomes readable once an end signal came, for a loop
// that waits on input (the driver); -1 before CatchEndSignals.
int EndSignalFd();
// "SIGINT", "SIGTERM", "SIGHUP", else "signal N".
const char* EndSignalName(int signal);

}  // namespace grovanta::platform
