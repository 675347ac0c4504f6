#include "engine/platform/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::StorageSync {

void SaveCompleted() {
#ifdef __EMSCRIPTEN__
    // The page's glue (web/bladespin-page.js) owns the mount and the queue of syncs.
    EM_ASM({
        if (Module.bladespinSaveCompleted) Module.bladespinSaveCompleted();
    });
#endif
}

}  // namespace engine::StorageSync
