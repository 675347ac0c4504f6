/*
 * Builds a SystemReachability from two callbacks, one reading navigator.onLine in the page and one
 * giving it a steady clock.
 */
#include "engine/platform/web/BrowserReachability.h"

#include <emscripten.h>

#include "engine/platform/SystemReachability.h"

namespace engine {

std::unique_ptr<IReachability> MakeBrowserReachability() {
    return std::make_unique<SystemReachability>(
        [] { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; },
        [] { return std::chrono::steady_clock::now(); });
}

}  // namespace engine
