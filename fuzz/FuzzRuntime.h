#pragma once

// The engine side of the fuzz targets: a quiet headless engine made once per process (its data folder
// is a fresh temporary folder; set TMPDIR to a memory file system for speed).

#include <spdlog/spdlog.h>

#include "FuzzSupport.h"
#include "engine/runtime/Runtime.h"

namespace fuzz {

// The loaders log every fault they meet; at a million inputs that is only noise and time.
inline void Quiet() {
    spdlog::set_level(spdlog::level::off);
}

// An engine on the shipped assets of the build, for targets that check input against the real tables.
inline engine::Runtime& GameRuntime() {
    static engine::Runtime* runtime = [] {
        Quiet();
        engine::RuntimeOptions options;
        options.assetsDir = BLADESPIN_ASSETS;
        return new engine::Runtime(options);  // lives as long as the process
    }();
    return *runtime;
}

}  // namespace fuzz
