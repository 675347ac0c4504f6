#pragma once

#include <cstdint>

#include "engine/tween/TweenPool.h"

namespace engine::tween_detail {

// Moves tweens along their timelines: start-up, cycles, yoyo, sequences and their nested tweens,
// callbacks. Every callback may kill, complete, restart or create tweens; a move stops as soon as its
// root tween was jumped elsewhere (its epoch changed).
class TweenPlayer {
public:
    explicit TweenPlayer(TweenPool& pool) : m_Pool(pool) {}

    // One frame of a top-level tween that is playing.
    void Advance(TweenSlot& slot, float delta);
    // To the end of its last cycle (the current one when looping forever), OnComplete once, then killed
    // unless auto-kill is off. Nested callbacks run only when asked.
    void Complete(TweenSlot& slot, bool withCallbacks);
    // Back to the start values and playing again (callbacks of the way back do not run).
    void Restart(TweenSlot& slot, bool includeDelay);
    // From-values applied at once: from the given value, or (null) from the given end back to the
    // current value.
    void ApplyFrom(TweenSlot& slot, const TweenValue* from);
    // Ends a tween and its nested ones; their handles go stale at once, the records are released later.
    void Kill(TweenSlot& slot, bool fireOnKill);

    // Its own target or one of a nested tween was destroyed.
    bool TargetDestroyed(const TweenSlot& slot) const;
    bool HasTarget(const TweenSlot& slot, const void* target) const;

private:
    struct Pass {
        TweenSlot* root;
        std::uint32_t epoch;
        bool callbacks;
        bool Aborted() const { return root->epoch != epoch; }
    };
    struct Target {
        int loop;
        float position;
        bool done;
    };

    void Fire(TweenSlot& slot, std::uint8_t which, const Pass& pass);
    void Finish(TweenSlot& slot);
    void Startup(TweenSlot& slot, const Pass& pass);
    Target Step(const TweenSlot& slot, float delta) const;
    Target EndOf(const TweenSlot& slot) const;

    TweenValue Read(const TweenSlot& slot) const;
    void Write(TweenSlot& slot, const TweenValue& value);
    float Eased(const TweenSlot& slot, float t) const;
    void ApplyValue(TweenSlot& slot);

    void MoveSimple(TweenSlot& slot, int loop, float position, bool forward, const Pass& pass);
    void MoveSequence(TweenSlot& seq, int loop, float position, const Pass& pass);
    void MoveSequenceForward(TweenSlot& seq, int loop, float position, const Pass& pass);
    void MoveSequenceBackward(TweenSlot& seq, int loop, float position, const Pass& pass);
    void RenderLoop(TweenSlot& seq, float from, float to, const Pass& pass);
    void Render(TweenSlot& seq, float from, float to, bool includeFrom, const Pass& pass);
    void Place(TweenSlot& child, float placed, bool forward, const Pass& pass);
    float TimelinePosition(const TweenSlot& seq) const;

    TweenPool& m_Pool;
};

}  // namespace engine::tween_detail
