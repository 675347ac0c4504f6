#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class TweenManager;

namespace tween_detail {
struct TweenSlot;
// Shared by a manager and its handles; cleared when the manager goes, so old handles stay harmless.
struct ManagerLink {
    TweenManager* manager = nullptr;
};
}  // namespace tween_detail

// A handle to a tween, a sequence or a delayed call of a TweenManager. Cheap to copy and safe to keep:
// once the tween ended (completed, killed, its target destroyed) or its record was reused, every
// operation is a no-op and IsActive() is false. Options return the handle, so they chain:
//     TweenScale(tf, 1.0f, 0.75f).From(0.0f).SetDelay(0.3f).SetEase(Ease::OutBack);
//
// Semantics worth knowing:
// - The start value is read when the tween starts (after its delay), not when it is created, unless
//   From sets it at once. SetRelative makes the end an offset from that start; call it before From.
// - Timing options of a tween placed in a sequence are frozen; the sequence drives it.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Flash eases: the number of swings and the period (see Ease.h); other eases ignore both.
    Tween& SetEase(Ease ease, float flashCount, float flashPeriod);
    // An authored curve as the ease, read over its key range (see AnimationCurve).
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // Number of cycles, -1 for ever (a loop count inside a sequence must be finite; -1 becomes 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time (ignores the time scale) instead of game time.
    Tween& SetUpdate(bool unscaled);
    Tween& SetRelative(bool relative = true);
    // Values are rounded to whole numbers when written.
    Tween& SetSnapping(bool snapping = true);
    // On by default: a finished tween is killed. Off keeps it (complete, not playing) for Restart.
    Tween& SetAutoKill(bool autoKill);
    // The object it belongs to, for kill-by-target and for dying with it. Shortcuts set it themselves.
    Tween& SetTarget(TweenTarget target);
    Tween& SetId(std::uint64_t id);

    // From-values, applied at once. From(): from the end value given at creation back to the current
    // value (with SetRelative before it: from current + end). From(v): from v to the given end. A float
    // given to a Vec2 or Vec3 tween means that value on every axis. Shakes have nothing to swap and ignore
    // it.
    Tween& From();
    Tween& From(float value);
    Tween& From(Vec2 value);
    Tween& From(Vec3 value);
    Tween& From(const Color& value);

    // Callbacks, set while building the tween. OnComplete runs once when the last cycle ends (also on
    // Complete()); OnKill whenever the tween ends by completing or being killed, but not when its target
    // was destroyed (a dying tween calls nothing on a dead object).
    Tween& OnStart(TweenCallback callback);
    Tween& OnUpdate(TweenCallback callback);
    Tween& OnStepComplete(TweenCallback callback);
    Tween& OnComplete(TweenCallback callback);
    Tween& OnKill(TweenCallback callback);

    // Ends it where it is; with `complete`, jumps to the end and runs OnComplete first.
    void Kill(bool complete = false);
    // Jumps to the end value (the end of the current cycle when looping for ever), runs OnComplete once
    // and ends. Callbacks nested in a sequence run on the way only when asked.
    void Complete(bool withCallbacks = false);
    // Back to the start values and playing, the delay waited again unless told otherwise.
    void Restart(bool includeDelay = true);
    Tween& Pause();
    Tween& Play();

    bool IsActive() const;
    // Active, not paused and not finished.
    bool IsPlaying() const;
    // Seconds played since the delay ended: over every cycle, or in the current one.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one cycle, or of all cycles (infinite when looping for ever); the delay excluded.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    std::uint64_t Id() const;

    bool operator==(const Tween& other) const {
        return m_Link == other.m_Link && m_Index == other.m_Index && m_Generation == other.m_Generation;
    }

protected:
    friend class TweenManager;
    friend class Sequence;

    Tween(std::shared_ptr<tween_detail::ManagerLink> link, std::uint32_t index, std::uint32_t generation)
        : m_Link(std::move(link)), m_Index(index), m_Generation(generation) {}

    TweenManager* Manager() const { return m_Link ? m_Link->manager : nullptr; }
    tween_detail::TweenSlot* Slot() const;
    // The record when its timing may still change: alive and not placed in a sequence.
    tween_detail::TweenSlot* TopLevelSlot() const;
    Tween& FromValue(TweenValueType type, const TweenValue& value);

    std::shared_ptr<tween_detail::ManagerLink> m_Link;
    std::uint32_t m_Index = 0;
    std::uint32_t m_Generation = 0;
};

}  // namespace engine
