/*
 * Builds a timeline out of tweens, gaps and callbacks. Each builder method asks Buildable() for
 * the sequence's record, and tweens then go through Adopt(), which makes them children and stores
 * their start time. The record's duration marks where the next append goes, and lastInsert is the
 * start time Join() reuses. Builder methods return the sequence even when nothing was added, so
 * chains continue.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/tween/TweenManager.h"

namespace engine {

using tween_detail::kNoSlot;
using tween_detail::TweenKind;
using tween_detail::TweenSlot;
namespace flag = tween_detail::flag;

TweenSlot* Sequence::Buildable() const {
    TweenSlot* s = Slot();
    if (!s || s->kind != TweenKind::Sequence) return nullptr;
    if (s->Has(flag::kStarted) || s->parent != kNoSlot) {
        spdlog::warn("Sequence: cannot add to a sequence that started or sits inside another one");
        return nullptr;
    }
    return s;
}

bool Sequence::Adopt(const Tween& tween, float time) {
    TweenSlot* seq = Buildable();
    // A tween with a different link is refused, as children are stored by slot index and looked up
    // in this sequence's manager.
    TweenSlot* child = tween.m_Link == m_Link ? tween.Slot() : nullptr;
    if (!seq || !child || child == seq || child->parent != kNoSlot) return false;
    TweenManager& manager = *Manager();
    // A sequence cannot hold itself: walk up from the sequence to make sure the child is no ancestor.
    for (std::uint32_t up = seq->parent; up != kNoSlot; up = manager.m_Pool.At(up).parent)
        if (up == child->index) return false;
    child->parent = seq->index;
    if (child->loops < 0) {
        spdlog::warn("Sequence: a tween looping for ever plays once inside a sequence");
        child->loops = 1;
    }
    // The child starts from a clean state, dropping any pause or progress it had before.
    child->Set(flag::kPaused, false);
    child->loop = 0;
    child->position = 0.0f;
    child->elapsedDelay = 0.0f;
    seq->items.push_back({time, child->index, {}});
    seq->lastInsert = time;
    // Placing a tween inside the timeline leaves the duration alone: at length 2, a span of 0.5
    // inserted at 1 keeps 2, while a span of 3 extends it to 4.
    seq->duration = std::max(seq->duration, time + child->Span());
    return true;
}

Sequence& Sequence::Append(Tween tween) {
    if (const TweenSlot* s = Buildable()) Adopt(tween, s->duration);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (const TweenSlot* s = Buildable()) Adopt(tween, s->lastInsert);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    if (Buildable()) Adopt(tween, std::max(0.0f, time));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenSlot* s = Buildable()) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenSlot* s = Buildable();
    if (!s || seconds <= 0.0f) return *this;
    for (auto& item : s->items) item.time += seconds;
    // Moves along with the items, so a later Join() still lines up with the last tween.
    s->lastInsert += seconds;
    s->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    // lastInsert is untouched, so a Join() after a callback still starts with the last tween.
    if (TweenSlot* s = Buildable()) s->items.push_back({s->duration, kNoSlot, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    if (TweenSlot* s = Buildable()) {
        const float at = std::max(0.0f, time);
        s->items.push_back({at, kNoSlot, std::move(callback)});
        s->duration = std::max(s->duration, at);
    }
    return *this;
}

}  // namespace engine
