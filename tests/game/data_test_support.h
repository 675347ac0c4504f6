#pragma once

// Helpers shared by the data layer's tests: a headless engine that finds the shipped tables, the files
// of its temporary data folder, and log capture.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/EventHandler.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform_test_support.h"
#include "engine/runtime/Runtime.h"

namespace data_test {

using platform_test::LogCapture;

inline engine::RuntimeOptions Options(const std::uint64_t seed = 1) {
    engine::RuntimeOptions options;
    options.seed = seed;
    options.assetsDir = BLADESPIN_ASSETS;
    return options;
}

inline std::filesystem::path DataRoot(engine::Runtime& runtime) {
    return runtime.Platform().dataFolder.GetRoot();
}

// Names of the data folder's entries matching a prefix, sorted.
inline std::vector<std::string> DataFiles(engine::Runtime& runtime, const std::string& prefix = "") {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(DataRoot(runtime))) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string ReadDataFile(engine::Runtime& runtime, const std::string& name) {
    return engine::AtomicFile::ReadText(DataRoot(runtime) / name).value_or("<missing>");
}

inline void WriteDataFile(engine::Runtime& runtime, const std::string& name, const std::string& text) {
    std::ofstream(DataRoot(runtime) / name, std::ios::binary) << text;
}

// Every test starts and ends with an empty event bus.
class BusReset {
public:
    BusReset() { EventHandler::Reset(); }
    ~BusReset() { EventHandler::Reset(); }
    BusReset(const BusReset&) = delete;
    BusReset& operator=(const BusReset&) = delete;
};

}  // namespace data_test
