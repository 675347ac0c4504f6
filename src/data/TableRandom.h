#pragma once

#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"

// The running engine's seeded random source, which every draw of the tables uses so a seed replays a
// run. Tables are only used while an engine runs.
inline engine::Random& TableRandom() {
    return engine::Runtime::Current()->GetRandom();
}
