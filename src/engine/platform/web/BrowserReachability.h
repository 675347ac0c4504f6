#pragma once

#include <memory>

#include "engine/platform/Reachability.h"

namespace engine {

// The browser's view of the network: navigator.onLine, asked at most once a second.
std::unique_ptr<IReachability> MakeBrowserReachability();

}  // namespace engine
