/*
 * Gives frame phases their report names and reads the clock that times them.
 */
#include "engine/diagnostics/FramePhases.h"

#include <chrono>

namespace engine {

std::string_view FramePhaseName(const FramePhase phase) {
    switch (phase) {
        case FramePhase::Input:
            return "input";
        case FramePhase::Physics:
            return "physics";
        case FramePhase::Update:
            return "update";
        case FramePhase::Tweens:
            return "tweens";
        case FramePhase::Ui:
            return "ui";
        case FramePhase::Draw:
            return "draw";
        case FramePhase::Present:
            return "present";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

std::int64_t MonotonicNanos() {
    // steady_clock never runs backwards, so a later reading minus an earlier one is never
    // negative; its starting point is arbitrary, so only differences mean anything.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace engine
