#include "app/web/BrowserLoop.h"

#include <emscripten.h>
#include <emscripten/stack.h>

namespace app {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> finish;
    unsigned frames = 0;
};

void Tick(void* state) {
    auto* loop = static_cast<Loop*>(state);
    const bool more = loop->frame();
    // The page hides its splash at the first frame and reads the count for its frame rate.
    EM_ASM(
        {
            if (Module.bladespinFrame) Module.bladespinFrame($0);
        },
        ++loop->frames);
    if (more) return;
    emscripten_cancel_main_loop();
    const int code = loop->finish();
    delete loop;
    emscripten_force_exit(code);
}

}  // namespace

void RunBrowserLoop(std::function<bool()> frame, std::function<int()> finish) {
    auto* loop = new Loop{std::move(frame), std::move(finish)};
    // The browser gets control back by an unwinding that resets the stack pointer to an outer frame but
    // leaves the memory of the frames below it as it is; the callbacks use their locals. The page moves
    // the stack pointer back here once main has unwound (Module.postRun), so that nothing run later,
    // frames or event handlers, overwrites those frames.
    EM_ASM({ Module.bladespinLoopStack = $0; }, emscripten_stack_get_current());
    emscripten_set_main_loop_arg(&Tick, loop, 60, 1);
    __builtin_unreachable();
}

}  // namespace app
