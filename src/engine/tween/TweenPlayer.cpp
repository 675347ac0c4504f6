/*
 * Plays pooled tween records: elapsed time becomes a cycle number and a position in it, the eased
 * value there is written to a transform or setter, and callbacks fire on the way. Advance and
 * Complete choose a target with Step or EndOf and hand it to MoveSimple or MoveSequence. A
 * sequence renders its timeline and places its nested tweens, which go through the same two
 * movers. Progress lives in the slots, and the Pass made by the outermost call travels down with
 * the root's epoch. A callback may jump the root, so callers check Aborted before going on.
 */
#include "engine/tween/TweenPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine::tween_detail {

namespace {

Vec3 AsVec3(const TweenValue& v) {
    return {v.x, v.y, v.z};
}

// Cycles count from zero and a finished one parks at its end, so loop 1 halfway gives 1 and loop 1
// at full duration gives 2. With no duration the position says nothing, so the flag decides.
int CompletedCycles(const TweenSlot& s) {
    if (s.duration <= 0.0f) return s.Has(flag::kInstantDone) ? 1 : 0;
    return s.loop + (s.position >= s.duration ? 1 : 0);
}

bool Backwards(const TweenSlot& s) {
    return s.loopType == LoopType::Yoyo && (s.loop & 1) != 0;
}

}  // namespace

// Takes a single callback bit, since the switch matches the whole value. Kill runs onKill itself,
// because by then the epoch has moved on.
void TweenPlayer::Fire(TweenSlot& s, std::uint8_t which, const Pass& pass) {
    if (!pass.callbacks || (s.callbacks & which) == 0) return;
    switch (which) {
        case callback::kStart:
            s.onStart();
            break;
        case callback::kUpdate:
            s.onUpdate();
            break;
        case callback::kStepComplete:
            s.onStepComplete();
            break;
        case callback::kComplete:
            s.onComplete();
            break;
        default:
            break;
    }
}

void TweenPlayer::Advance(TweenSlot& s, float delta) {
    // Ordinary playing is no jump, so the epoch is taken as it stands and not bumped.
    const Pass pass{&s, s.epoch, true};
    if (!s.Has(flag::kDelayDone)) {
        s.elapsedDelay += delta;
        if (s.elapsedDelay < s.delay) return;
        // Time beyond the delay is passed on to the tween: with a delay of 0.5, 0.4 elapsed and a
        // delta of 0.2, the first move gets 0.1.
        delta = s.elapsedDelay - s.delay;
        s.elapsedDelay = s.delay;
        s.Set(flag::kDelayDone, true);
    }
    if (!s.Has(flag::kStarted)) {
        Startup(s, pass);
        if (pass.Aborted()) return;
    }
    const Target target = Step(s, delta);
    if (s.kind == TweenKind::Sequence)
        MoveSequence(s, target.loop, target.position, pass);
    else
        MoveSimple(s, target.loop, target.position, true, pass);
    if (!pass.Aborted() && target.done) Finish(s);
}

void TweenPlayer::Complete(TweenSlot& s, bool withCallbacks) {
    // A tween that has already completed or been killed is left alone, so onComplete is not
    // repeated.
    if (s.state != SlotState::Active) return;
    // Bumped before the new Pass is made: a move of this tween that is still on the call stack
    // then aborts, while this one carries on.
    ++s.epoch;
    const Pass pass{&s, s.epoch, withCallbacks};
    s.elapsedDelay = s.delay;
    s.Set(flag::kDelayDone, true);
    if (!s.Has(flag::kStarted)) {
        Startup(s, pass);
        if (pass.Aborted()) return;
    }
    const Target end = EndOf(s);
    if (s.kind == TweenKind::Sequence)
        MoveSequence(s, end.loop, end.position, pass);
    else
        MoveSimple(s, end.loop, end.position, true, pass);
    if (!pass.Aborted()) Finish(s);
}

void TweenPlayer::Restart(TweenSlot& s, bool includeDelay) {
    if (!s.Live()) return;
    ++s.epoch;
    const Pass quiet{&s, s.epoch, false};
    // A tween that never started has no progress to undo.
    if (s.Has(flag::kStarted)) {
        if (s.kind == TweenKind::Sequence) {
            // Rendering the timeline back to zero returns the nested tweens to their starts, the
            // last item first.
            Render(s, TimelinePosition(s), 0.0f, false, quiet);
        } else {
            // ApplyValue works from these fields, so they must be reset before it runs.
            s.loop = 0;
            s.position = 0.0f;
            s.Set(flag::kInstantDone, false);
            ApplyValue(s);
        }
    }
    if (quiet.Aborted()) return;
    s.loop = 0;
    s.position = 0.0f;
    s.state = SlotState::Active;
    // kStarted and kValuesKnown stay set, so a replay uses the same start values and does not fire
    // onStart again.
    s.Set(flag::kInstantDone | flag::kPaused | flag::kCompleteFired, false);
    s.Set(flag::kFreshPass, true);
    s.elapsedDelay = includeDelay ? 0.0f : s.delay;
    s.Set(flag::kDelayDone, !includeDelay);
}

// Resolves start and change at once instead of at start-up. With a current value of 10 and a
// relative end of 3, a null `from` gives start 13, end 10 and change -3; a `from` of 5 gives start
// 5, end 8 and change 3.
void TweenPlayer::ApplyFrom(TweenSlot& s, const TweenValue* from) {
    if (s.kind != TweenKind::Value) return;
    const TweenValue current = Read(s);
    if (from) {
        s.start = *from;
        s.end = s.Has(flag::kRelative) ? s.start + s.end : s.end;
    } else {
        s.start = s.Has(flag::kRelative) ? current + s.end : s.end;
        s.end = current;
    }
    s.change = s.end - s.start;
    // The offset is now part of the values and must not be added again; kValuesKnown keeps Startup
    // from overwriting them.
    s.Set(flag::kRelative, false);
    s.Set(flag::kValuesKnown, true);
    Write(s, s.Has(flag::kSnapping) ? s.start.Rounded() : s.start);
}

void TweenPlayer::Kill(TweenSlot& s, bool fireOnKill) {
    if (!s.Live()) return;
    // The state changes first, so a nested call to Kill returns at the Live check. The new
    // generation makes Resolve reject old handles, and zero is skipped when the counter wraps.
    s.state = SlotState::Killed;
    if (++s.generation == 0) s.generation = 1;
    ++s.epoch;
    for (const SequenceItem& item : s.items)
        if (item.child != kNoSlot) Kill(m_Pool.At(item.child), false);
    // Runs last, when the tween and its nested ones are already marked killed.
    if (fireOnKill && (s.callbacks & callback::kKill) != 0) s.onKill();
}

bool TweenPlayer::TargetDestroyed(const TweenSlot& s) const {
    if (s.targetLife && !s.targetLife->alive) return true;
    if (s.kind != TweenKind::Sequence) return false;
    for (const SequenceItem& item : s.items)
        if (item.child != kNoSlot && TargetDestroyed(m_Pool.At(item.child))) return true;
    return false;
}

bool TweenPlayer::HasTarget(const TweenSlot& s, const void* target) const {
    if (s.targetId == target) return true;
    if (s.kind != TweenKind::Sequence) return false;
    for (const SequenceItem& item : s.items)
        if (item.child != kNoSlot && HasTarget(m_Pool.At(item.child), target)) return true;
    return false;
}

void TweenPlayer::Finish(TweenSlot& s) {
    // Callbacks are on here even if the move before ran without them, so Complete still reports
    // the tween's own onComplete. If that callback restarts or kills the tween, the epoch differs
    // and the state below is left alone.
    const Pass pass{&s, s.epoch, true};
    Fire(s, callback::kComplete, pass);
    if (pass.Aborted()) return;
    if (s.Has(flag::kAutoKill))
        Kill(s, true);
    else
        s.state = SlotState::Completed;
}

// Captures start values as late as possible, so a nested tween begins from whatever earlier ones
// left behind. `end` keeps the value as given; only `change` holds the resolved distance.
void TweenPlayer::Startup(TweenSlot& s, const Pass& pass) {
    s.Set(flag::kStarted, true);
    if (!s.Has(flag::kValuesKnown)) {
        if (s.kind == TweenKind::Value) {
            s.start = Read(s);
            const TweenValue end = s.Has(flag::kRelative) ? s.start + s.end : s.end;
            s.change = end - s.start;
        } else if (s.kind == TweenKind::Shake) {
            s.start = Read(s);
        }
        s.Set(flag::kValuesKnown, true);
    }
    Fire(s, callback::kStart, pass);
}

// Works out where a frame leads without changing the slot.
TweenPlayer::Target TweenPlayer::Step(const TweenSlot& s, float delta) const {
    const float d = s.duration;
    // Without a duration there are no cycles to divide by, so even an endless tween is done at
    // once.
    if (d <= 0.0f) return {0, 0.0f, true};
    int loop = s.loop;
    float pos = s.position;
    if (pos >= d) {
        // Parked at the end of a finished cycle: this frame begins the next one.
        ++loop;
        pos = 0.0f;
    }
    pos += delta;
    if (pos < d) return {loop, pos, false};
    // Whole cycles in one step (a long frame, a short cycle); arithmetic, so tiny cycles cannot spin.
    const double cycles = std::floor(static_cast<double>(pos) / d);
    double rest = static_cast<double>(pos) - cycles * d;
    double newLoop = loop + cycles;
    // An exact multiple parks at the end of the cycle just played, not at the start of the next:
    // from loop 0 with duration 0.5, a position of 2.0 gives 4 cycles and rest 0, which becomes
    // loop 3 at 0.5.
    if (rest <= 0.0) {
        newLoop -= 1.0;
        rest = d;
    }
    const double last = s.loops - 1;
    // Overshoot is cut to the end of the last cycle. With duration 1 and 3 loops, loop 1 at 0.5
    // plus a delta of 2 would be loop 3 at 0.5, so the result is loop 2 at 1.0, done.
    if (!s.Infinite() && (newLoop > last || (newLoop == last && rest >= d))) return {s.loops - 1, d, true};
    // The cap keeps the cast to int in range when an endless tween gets a huge step.
    return {static_cast<int>(std::min(newLoop, 2.0e9)), static_cast<float>(rest), false};
}

TweenPlayer::Target TweenPlayer::EndOf(const TweenSlot& s) const {
    if (s.duration <= 0.0f) return {0, 0.0f, true};
    if (s.Infinite()) return {s.loop, s.duration, true};
    return {s.loops - 1, s.duration, true};
}

// Single-axis properties carry their component in x, whichever axis it is, and Write expects the
// same. The transform is not touched for Custom and None.
TweenValue TweenPlayer::Read(const TweenSlot& s) const {
    const Transform* t = s.transform;
    switch (s.property) {
        case Property::Custom:
            return s.getter ? s.getter() : TweenValue{};
        case Property::Position: {
            const Vec3 p = t->Position();
            return {p.x, p.y, p.z, 0.0f};
        }
        case Property::PositionX:
            return {t->Position().x, 0.0f, 0.0f, 0.0f};
        case Property::PositionY:
            return {t->Position().y, 0.0f, 0.0f, 0.0f};
        case Property::LocalPosition: {
            const Vec3 p = t->LocalPosition();
            return {p.x, p.y, p.z, 0.0f};
        }
        case Property::LocalPositionX:
            return {t->LocalPosition().x, 0.0f, 0.0f, 0.0f};
        case Property::LocalPositionY:
            return {t->LocalPosition().y, 0.0f, 0.0f, 0.0f};
        case Property::Scale: {
            const Vec3 p = t->LocalScale();
            return {p.x, p.y, p.z, 0.0f};
        }
        case Property::ScaleX:
            return {t->LocalScale().x, 0.0f, 0.0f, 0.0f};
        case Property::ScaleY:
            return {t->LocalScale().y, 0.0f, 0.0f, 0.0f};
        case Property::LocalRotation:
            return {t->LocalRotation(), 0.0f, 0.0f, 0.0f};
        case Property::None:
            break;
    }
    return {};
}

void TweenPlayer::Write(TweenSlot& s, const TweenValue& v) {
    Transform* t = s.transform;
    switch (s.property) {
        case Property::Custom:
            if (s.setter) s.setter(v);
            break;
        case Property::Position:
            t->SetPosition(AsVec3(v));
            break;
        case Property::PositionX: {
            // The other axes are read afresh and written back unchanged, so separate tweens can
            // drive x and y of one transform.
            Vec3 p = t->Position();
            p.x = v.x;
            t->SetPosition(p);
            break;
        }
        case Property::PositionY: {
            Vec3 p = t->Position();
            p.y = v.x;
            t->SetPosition(p);
            break;
        }
        case Property::LocalPosition:
            t->SetLocalPosition(AsVec3(v));
            break;
        case Property::LocalPositionX: {
            Vec3 p = t->LocalPosition();
            p.x = v.x;
            t->SetLocalPosition(p);
            break;
        }
        case Property::LocalPositionY: {
            Vec3 p = t->LocalPosition();
            p.y = v.x;
            t->SetLocalPosition(p);
            break;
        }
        case Property::Scale:
            t->SetLocalScale(AsVec3(v));
            break;
        case Property::ScaleX: {
            Vec3 p = t->LocalScale();
            p.x = v.x;
            t->SetLocalScale(p);
            break;
        }
        case Property::ScaleY: {
            Vec3 p = t->LocalScale();
            p.y = v.x;
            t->SetLocalScale(p);
            break;
        }
        case Property::LocalRotation:
            t->SetLocalRotation(v.x);
            break;
        case Property::None:
            break;
    }
}

float TweenPlayer::Eased(const TweenSlot& s, float t) const {
    return s.curve ? s.curve->Sample(t) : EvaluateEase(s.ease, t, s.flashCount, s.flashPeriod);
}

void TweenPlayer::ApplyValue(TweenSlot& s) {
    if (s.kind != TweenKind::Value && s.kind != TweenKind::Shake) return;
    // With no duration, t jumps from 0 to 1 once the instant has played.
    float t = s.duration > 0.0f ? s.position / s.duration : (s.Has(flag::kInstantDone) ? 1.0f : 0.0f);
    // Mirrors time before easing, so a yoyo's way back retraces the same curve: a quarter into an
    // odd cycle samples t = 0.75.
    if (Backwards(s)) t = 1.0f - t;
    TweenValue value;
    if (s.kind == TweenKind::Value) {
        // Incremental cycles build on each other: start 0, change 10, loop 2 and an eased value of
        // 0.5 give 20 + 5 = 25.
        const TweenValue base =
            s.loopType == LoopType::Incremental ? s.start + s.change * static_cast<float>(s.loop) : s.start;
        value = base + s.change * Eased(s, t);
    } else {
        // Easing applies within each shake segment, not over the whole shake, and the offset is
        // added to the captured start.
        const ShakeSegment seg = LocateShake(s.shake, t);
        const Vec2 offset = Lerp(seg.from, seg.to, Eased(s, seg.progress));
        value = s.start + TweenValue{offset.x, offset.y, 0.0f, 0.0f};
    }
    Write(s, s.Has(flag::kSnapping) ? value.Rounded() : value);
}

void TweenPlayer::MoveSimple(TweenSlot& s, int loop, float position, bool forward, const Pass& pass) {
    // Must be read before loop and position change. The value is written once however many cycles
    // pass, but each finished cycle is reported: from the middle of loop 0 to the end of loop 2
    // the count goes from 0 to 3, so onStepComplete fires three times.
    const int before = CompletedCycles(s);
    s.loop = loop;
    s.position = position;
    if (s.duration <= 0.0f) s.Set(flag::kInstantDone, forward);
    ApplyValue(s);
    Fire(s, callback::kUpdate, pass);
    if (pass.Aborted() || !forward) return;
    for (int steps = CompletedCycles(s) - before; steps > 0; --steps) {
        Fire(s, callback::kStepComplete, pass);
        if (pass.Aborted()) return;
    }
}

void TweenPlayer::MoveSequence(TweenSlot& seq, int loop, float position, const Pass& pass) {
    // An equal position counts as forward, so a zero-length sequence still renders its items.
    const bool forward = loop > seq.loop || (loop == seq.loop && position >= seq.position);
    if (forward)
        MoveSequenceForward(seq, loop, position, pass);
    else
        MoveSequenceBackward(seq, loop, position, pass);
    if (!pass.Aborted()) Fire(seq, callback::kUpdate, pass);
}

void TweenPlayer::MoveSequenceForward(TweenSlot& seq, int loop, float position, const Pass& pass) {
    const float d = seq.duration;
    // Shares the root and epoch, so it aborts with the main pass, but keeps the rewind between
    // cycles from firing callbacks.
    const Pass quiet{pass.root, pass.epoch, false};
    // Plays one cycle per turn so that nothing in between is skipped. With duration 1, going from
    // loop 0 at 0.5 to loop 2 at 0.3 renders 0.5 to 1, 0 to 1 and 0 to 0.3.
    for (;;) {
        if (seq.position >= d && seq.loop < loop) {
            ++seq.loop;
            seq.position = 0.0f;
            if (seq.loopType != LoopType::Yoyo) {
                // A restarting cycle puts every nested tween back to its start first.
                Render(seq, d, 0.0f, false, quiet);
                if (pass.Aborted()) return;
                seq.Set(flag::kFreshPass, true);
            }
        }
        const float from = seq.position;
        const float to = seq.loop < loop ? d : position;
        // Read before RenderLoop clears the flag. It lets a zero-length sequence, where `from`
        // already equals the duration, report its step once.
        const bool fresh = seq.Has(flag::kFreshPass) && from <= 0.0f;
        RenderLoop(seq, from, to, pass);
        if (pass.Aborted()) return;
        seq.position = to;
        if (to >= d && (from < d || fresh)) {
            Fire(seq, callback::kStepComplete, pass);
            if (pass.Aborted()) return;
        }
        if (seq.loop >= loop) return;
    }
}

void TweenPlayer::MoveSequenceBackward(TweenSlot& seq, int loop, float position, const Pass& pass) {
    const float d = seq.duration;
    const Pass quiet{pass.root, pass.epoch, false};
    // Mirrors the forward walk: an earlier cycle is entered at its end, after a quiet render has
    // put the nested tweens there, unless a yoyo is already in place. Steps are not reported on
    // the way back.
    for (;;) {
        if (seq.position <= 0.0f && seq.loop > loop) {
            --seq.loop;
            seq.position = d;
            if (seq.loopType != LoopType::Yoyo) {
                Render(seq, 0.0f, d, false, quiet);
                if (pass.Aborted()) return;
            }
        }
        const float from = seq.position;
        const float to = seq.loop > loop ? 0.0f : position;
        RenderLoop(seq, from, to, pass);
        if (pass.Aborted()) return;
        seq.position = to;
        if (seq.loop <= loop) return;
    }
}

float TweenPlayer::TimelinePosition(const TweenSlot& seq) const {
    return Backwards(seq) ? seq.duration - seq.position : seq.position;
}

void TweenPlayer::RenderLoop(TweenSlot& seq, float from, float to, const Pass& pass) {
    const bool backwards = Backwards(seq);
    // Only the first render of a pass includes its starting point; later ones would fire a
    // callback at time 0 twice.
    const bool includeFrom = seq.Has(flag::kFreshPass) && from <= 0.0f && !backwards;
    seq.Set(flag::kFreshPass, false);
    // Cycle positions become timeline positions: in an odd yoyo cycle of duration 4, moving from 1
    // to 3 renders 3 to 1.
    if (backwards)
        Render(seq, seq.duration - from, seq.duration - to, false, pass);
    else
        Render(seq, from, to, includeFrom, pass);
}

// Moves the sequence's timeline from `from` to `to`: callbacks crossed on the way fire, and every nested
// tween reached is placed at its own local time, in order when moving forward and in reverse order when
// moving back (so the earliest tween's start values win on a rewind).
void TweenPlayer::Render(TweenSlot& seq, float from, float to, bool includeFrom, const Pass& pass) {
    const bool forward = to >= from;
    const std::size_t n = seq.items.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = forward ? k : n - 1 - k;
        const float time = seq.items[i].time;
        const std::uint32_t childIndex = seq.items[i].child;
        if (childIndex == kNoSlot) {
            if (!pass.callbacks || !seq.items[i].callback) continue;
            // Forward covers times after `from` up to and including `to`; backward covers `to` up
            // to but not including `from`. A yoyo turning at either end therefore fires a callback
            // there once, not twice.
            const bool crossed = forward ? ((from < time || (includeFrom && from == time)) && time <= to)
                                         : (to <= time && time < from);
            if (!crossed) continue;
            seq.items[i].callback();
            if (pass.Aborted()) return;
            continue;
        }
        TweenSlot& child = m_Pool.At(childIndex);
        const float span = child.Span();
        // Time within the nested tween, held at its ends: an item at 1 with span 2 gets 1.5 when
        // the timeline is at 2.5, and stays at 2 from 3 onward.
        const float local = std::clamp(to - time, 0.0f, span);
        if (forward) {
            if (to < time || (to == time && span > 0.0f)) continue;
            // A finished tween keeps the same local time and is skipped, so it does not overwrite
            // a later tween of the same property.
            if (child.Has(flag::kPlaced) && local == child.placed) continue;
        } else if (!child.Has(flag::kPlaced) || local == child.placed) {
            // A nested tween that was never placed has nothing to undo.
            continue;
        }
        Place(child, local, forward, pass);
        if (pass.Aborted()) return;
    }
}

void TweenPlayer::Place(TweenSlot& child, float placed, bool forward, const Pass& pass) {
    child.placed = placed;
    child.Set(flag::kPlaced, true);
    float p = placed - child.delay;
    if (p < 0.0f) {
        // Still in its own delay: nothing to show before its start, its start values on a rewind.
        if (!child.Has(flag::kStarted)) return;
        p = 0.0f;
    }
    if (!child.Has(flag::kStarted)) {
        Startup(child, pass);
        if (pass.Aborted()) return;
    }
    const float d = child.duration;
    int loop = 0;
    float position = 0.0f;
    if (d > 0.0f) {
        // The end of the span parks in the last cycle: with duration 2 and 3 loops, 6 gives loop 2
        // at 2, while 5 gives loop 2 at 1.
        if (p >= d * static_cast<float>(child.loops)) {
            loop = child.loops - 1;
            position = d;
        } else {
            // The minimum guards against the division rounding up to one cycle too many.
            loop = std::min(child.loops - 1, static_cast<int>(p / d));
            position = p - static_cast<float>(loop) * d;
        }
    }
    if (child.kind == TweenKind::Sequence)
        MoveSequence(child, loop, position, pass);
    else
        MoveSimple(child, loop, position, forward, pass);
    if (pass.Aborted()) return;
    const bool atEnd = d <= 0.0f ? forward : loop == child.loops - 1 && position >= d;
    if (!atEnd) {
        // Leaving the end arms onComplete again, so it fires once for each forward pass, for
        // instance in every cycle of a restarting parent.
        child.Set(flag::kCompleteFired, false);
        return;
    }
    if (!forward || child.Has(flag::kCompleteFired)) return;
    child.Set(flag::kCompleteFired, true);
    // Finish is not used here: the nested tween stays live so that its parent can rewind and
    // replay it.
    Fire(child, callback::kComplete, pass);
}

}  // namespace engine::tween_detail
