#include "app/CrashReplay.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>

#include "app/Recorder.h"

namespace app {

#ifndef __EMSCRIPTEN__
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void OnFatalSignal(const int signal) {
    Recorder::WriteCrash(signal);
    // The handler was reset on entry: the signal now does what it would have done.
    ::raise(signal);
}

void OnTerminate() {
    static constexpr char kMessage[] = "The game stopped on an uncaught exception\n";
    ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    std::abort();
}

}  // namespace

void InstallCrashHandlers() {
    // A stack overflow leaves no stack for the handler: it runs on one of its own.
    static char alternateStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals) ::sigaction(signal, &action, nullptr);
    std::set_terminate(OnTerminate);
}
#else
// The browser has no signals to catch: a page that fails shows it in its console.
void InstallCrashHandlers() {}
#endif

}  // namespace app
