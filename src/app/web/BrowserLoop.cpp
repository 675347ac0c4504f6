#include "app/web/BrowserLoop.h"

#include <emscripten.h>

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
    EM_ASM({ if (Module.bladespinFrame) Module.bladespinFrame($0); }, ++loop->frames);
    if (more) return;
    emscripten_cancel_main_loop();
    const int code = loop->finish();
    delete loop;
    emscripten_force_exit(code);
}

}  // namespace

void RunBrowserLoop(std::function<bool()> frame, std::function<int()> finish) {
    auto* loop = new Loop{std::move(frame), std::move(finish)};
    emscripten_set_main_loop_arg(&Tick, loop, 60, 1);
    __builtin_unreachable();
}

}  // namespace app
