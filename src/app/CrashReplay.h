#pragma once

namespace app {

// On a fatal signal (segmentation fault, bus error, floating-point trap, illegal instruction, abort) or
// an uncaught exception, the running session's recording is written out (Recorder::WriteCrash) before
// the process dies as it would have. Installed once, at start-up.
void InstallCrashHandlers();

}  // namespace app
