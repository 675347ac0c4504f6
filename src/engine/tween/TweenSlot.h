#pragma once

// Internal to the tween module: the pooled record behind a Tween handle.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Transform;

namespace tween_detail {

inline constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

enum class SlotState : std::uint8_t { Free, Active, Completed, Killed };
enum class TweenKind : std::uint8_t { Value, Shake, Callback, Sequence };

// Where a value tween reads and writes its value.
enum class Property : std::uint8_t {
    None,
    Custom,
    Position,
    PositionX,
    PositionY,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    Scale,
    ScaleX,
    ScaleY,
    LocalRotation,
};

namespace flag {
inline constexpr std::uint16_t kPaused = 1 << 0;
inline constexpr std::uint16_t kUnscaled = 1 << 1;
inline constexpr std::uint16_t kStarted = 1 << 2;
inline constexpr std::uint16_t kDelayDone = 1 << 3;
inline constexpr std::uint16_t kRelative = 1 << 4;
// Start and change are known (captured at start-up, or set by From).
inline constexpr std::uint16_t kValuesKnown = 1 << 5;
inline constexpr std::uint16_t kSnapping = 1 << 6;
inline constexpr std::uint16_t kAutoKill = 1 << 7;
// Nested: the completion of this pass through the parent was reported.
inline constexpr std::uint16_t kCompleteFired = 1 << 8;
// Sequences: the next render is the first of a pass, so a callback at its very start fires.
inline constexpr std::uint16_t kFreshPass = 1 << 9;
// Nested: the parent placed it at least once.
inline constexpr std::uint16_t kPlaced = 1 << 10;
// Zero-length tweens: their one instant has played (position alone cannot tell start from end).
inline constexpr std::uint16_t kInstantDone = 1 << 11;
}  // namespace flag

// Which callbacks are set, so the frame loop never touches an empty one.
namespace callback {
inline constexpr std::uint8_t kStart = 1 << 0;
inline constexpr std::uint8_t kUpdate = 1 << 1;
inline constexpr std::uint8_t kStepComplete = 1 << 2;
inline constexpr std::uint8_t kComplete = 1 << 3;
inline constexpr std::uint8_t kKill = 1 << 4;
}  // namespace callback

struct SequenceItem {
    float time = 0.0f;
    // The nested tween, or kNoSlot for a callback.
    std::uint32_t child = kNoSlot;
    TweenCallback callback;
};

struct TweenSlot {
    // Read every frame.
    std::uint32_t generation = 1;
    // Bumped by every jump (kill, complete, restart) so a pass interrupted by a callback can tell.
    std::uint32_t epoch = 0;
    std::uint32_t index = kNoSlot;
    std::uint32_t parent = kNoSlot;
    SlotState state = SlotState::Free;
    TweenKind kind = TweenKind::Value;
    Property property = Property::None;
    TweenValueType valueType = TweenValueType::None;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    std::uint8_t callbacks = 0;
    std::uint16_t flags = 0;
    int loops = 1;
    // The cycle being played and the time into it (0..duration); a finished cycle parks at its end.
    int loop = 0;
    float position = 0.0f;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsedDelay = 0.0f;
    // Nested: where the parent last placed it on its own span (delay included).
    float placed = 0.0f;
    float flashCount = kDefaultFlashCount;
    float flashPeriod = kDefaultFlashPeriod;
    TweenValue start{};
    TweenValue change{};
    // The end value as given (an offset when relative; the value to return to after From).
    TweenValue end{};
    Transform* transform = nullptr;
    const void* targetId = nullptr;
    std::shared_ptr<ObjectLife> targetLife;
    std::shared_ptr<const AnimationCurve::Table> curve;
    TweenSetter setter;
    TweenGetter getter;

    // Read when used.
    std::uint64_t id = 0;
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;
    std::vector<SequenceItem> items;
    // Sequences: where the last appended or inserted tween starts (Join starts there too).
    float lastInsert = 0.0f;
    std::vector<ShakePoint> shake;

    bool Has(std::uint16_t f) const { return (flags & f) != 0; }
    void Set(std::uint16_t f, bool on) { flags = on ? (flags | f) : (flags & ~f); }
    bool Live() const { return state == SlotState::Active || state == SlotState::Completed; }
    bool Infinite() const { return loops < 0; }
    // The span the tween takes inside a sequence: its delay and every cycle.
    float Span() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
};

}  // namespace tween_detail
}  // namespace engine
