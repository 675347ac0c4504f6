/*
 * Implements the handle: an operation looks up its record in the manager's pool by index and
 * generation, and does nothing when the lookup fails. Options write straight into the record,
 * while From, Complete, Restart and Kill hand it to the manager's player. Two lookups divide the
 * operations: Slot accepts nested records as well, whereas TopLevelSlot refuses a record placed in
 * a sequence, because the sequence controls its timing. Setters return the handle even when they
 * changed nothing, so chains need no checks.
 */
#include "engine/tween/Tween.h"

#include <limits>

#include <spdlog/spdlog.h>

#include "engine/tween/TweenManager.h"

namespace engine {

using tween_detail::kNoSlot;
using tween_detail::TweenKind;
using tween_detail::TweenSlot;
namespace flag = tween_detail::flag;
namespace callback = tween_detail::callback;

namespace {

// Keeps the stored function and its bit in `callbacks` in step. An empty function clears the bit,
// so passing one removes a callback set earlier.
void SetCallback(TweenSlot* slot, TweenCallback& member, std::uint8_t bit, TweenCallback f) {
    if (!slot) return;
    member = std::move(f);
    slot->callbacks = member ? (slot->callbacks | bit) : (slot->callbacks & ~bit);
}

}  // namespace

// Null for a default-made handle, after the manager is gone, or when the pool no longer resolves
// this index and generation. A non-null result therefore also means that Manager() is not null,
// which the methods below rely on.
TweenSlot* Tween::Slot() const {
    TweenManager* manager = Manager();
    return manager ? manager->m_Pool.Resolve(m_Index, m_Generation) : nullptr;
}

TweenSlot* Tween::TopLevelSlot() const {
    TweenSlot* slot = Slot();
    return slot && slot->parent == kNoSlot ? slot : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenSlot* s = Slot()) {
        s->ease = ease;
        // Drops the table of an earlier curve, so the last SetEase call wins.
        s->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float flashCount, float flashPeriod) {
    if (TweenSlot* s = Slot()) {
        s->ease = ease;
        s->flashCount = flashCount;
        s->flashPeriod = flashPeriod;
        s->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (TweenSlot* s = Slot()) s->curve = curve.SampledTable();
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A negative delay or NaN fails the comparison and becomes 0.
    if (TweenSlot* s = TopLevelSlot()) s->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenSlot* s = TopLevelSlot()) {
        // Every negative count is stored as -1, for ever, and 0 is raised to one cycle: -5 gives
        // -1, 0 gives 1, 3 stays 3.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenSlot* s = TopLevelSlot()) s->Set(flag::kUnscaled, unscaled);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenSlot* s = Slot()) s->Set(flag::kRelative, relative);
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenSlot* s = Slot()) s->Set(flag::kSnapping, snapping);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenSlot* s = TopLevelSlot()) s->Set(flag::kAutoKill, autoKill);
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    if (TweenSlot* s = Slot()) TweenManager::AttachTarget(*s, std::move(target));
    return *this;
}

Tween& Tween::SetId(std::uint64_t id) {
    if (TweenSlot* s = Slot()) s->id = id;
    return *this;
}

Tween& Tween::From() {
    // The null value asks the player to swap the tween's own values; FromValue passes a given
    // start instead.
    if (TweenSlot* s = Slot()) Manager()->m_Player.ApplyFrom(*s, nullptr);
    return *this;
}

// Spreads one number over the axes the tween has: From(1.5) gives {1.5, 1.5, 1.5, 0} on a Vec3
// tween and {1.5, 1.5, 0, 0} on a Vec2 one. The rest goes on as Float, so a Color tween ends in
// the mismatch error of FromValue.
Tween& Tween::From(float value) {
    const TweenSlot* s = Slot();
    if (s && (s->valueType == TweenValueType::Vec2 || s->valueType == TweenValueType::Vec3))
        return FromValue(s->valueType,
                         {value, value, s->valueType == TweenValueType::Vec3 ? value : 0.0f, 0.0f});
    return FromValue(TweenValueType::Float, TweenValueTraits<float>::Pack(value));
}

Tween& Tween::From(Vec2 value) {
    return FromValue(TweenValueType::Vec2, TweenValueTraits<Vec2>::Pack(value));
}

Tween& Tween::From(Vec3 value) {
    return FromValue(TweenValueType::Vec3, TweenValueTraits<Vec3>::Pack(value));
}

Tween& Tween::From(const Color& value) {
    return FromValue(TweenValueType::Color, TweenValueTraits<Color>::Pack(value));
}

Tween& Tween::FromValue(TweenValueType type, const TweenValue& value) {
    TweenSlot* s = Slot();
    // The kind is tested before the type, so a shake, sequence or delayed call returns quietly,
    // without the type error below.
    if (!s || s->kind != TweenKind::Value) return *this;
    if (s->valueType != type) {
        // A programming error worth seeing once, at the call, not a silent jump.
        spdlog::error("Tween.From: the from-value's type does not match the tween's value");
        return *this;
    }
    Manager()->m_Player.ApplyFrom(*s, &value);
    return *this;
}

Tween& Tween::OnStart(TweenCallback f) {
    TweenSlot* s = Slot();
    // The record has to be checked before its member is named as an argument; the null test inside
    // SetCallback would come too late for that.
    if (s) SetCallback(s, s->onStart, callback::kStart, std::move(f));
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback f) {
    TweenSlot* s = Slot();
    if (s) SetCallback(s, s->onUpdate, callback::kUpdate, std::move(f));
    return *this;
}

Tween& Tween::OnStepComplete(TweenCallback f) {
    TweenSlot* s = Slot();
    if (s) SetCallback(s, s->onStepComplete, callback::kStepComplete, std::move(f));
    return *this;
}

Tween& Tween::OnComplete(TweenCallback f) {
    TweenSlot* s = Slot();
    if (s) SetCallback(s, s->onComplete, callback::kComplete, std::move(f));
    return *this;
}

Tween& Tween::OnKill(TweenCallback f) {
    TweenSlot* s = Slot();
    if (s) SetCallback(s, s->onKill, callback::kKill, std::move(f));
    return *this;
}

void Tween::Kill(bool complete) {
    TweenSlot* s = TopLevelSlot();
    if (!s) return;
    if (complete) {
        Manager()->m_Player.Complete(*s, false);
        // Completing can run callbacks and, with auto-kill on, end the tween, so the record is
        // looked up again. A tween kept by SetAutoKill(false) is still found and is killed below.
        s = TopLevelSlot();
        if (!s) return;
    }
    Manager()->m_Player.Kill(*s, true);
}

void Tween::Complete(bool withCallbacks) {
    if (TweenSlot* s = TopLevelSlot()) Manager()->m_Player.Complete(*s, withCallbacks);
}

void Tween::Restart(bool includeDelay) {
    if (TweenSlot* s = TopLevelSlot()) Manager()->m_Player.Restart(*s, includeDelay);
}

Tween& Tween::Pause() {
    if (TweenSlot* s = TopLevelSlot()) s->Set(flag::kPaused, true);
    return *this;
}

Tween& Tween::Play() {
    if (TweenSlot* s = TopLevelSlot()) s->Set(flag::kPaused, false);
    return *this;
}

bool Tween::IsActive() const {
    return Slot() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenSlot* s = Slot();
    return s && s->state == tween_detail::SlotState::Active && !s->Has(flag::kPaused);
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenSlot* s = Slot();
    if (!s) return 0.0f;
    // Finished cycles plus the current one: loop 3, duration 2 and position 0.5 give 6.5 seconds.
    return includeLoops ? static_cast<float>(s->loop) * s->duration + s->position : s->position;
}

float Tween::Duration(bool includeLoops) const {
    const TweenSlot* s = Slot();
    if (!s) return 0.0f;
    if (!includeLoops) return s->duration;
    // Tested before the product, since an endless tween stores -1 loops and would get a negative
    // length.
    if (s->Infinite()) return std::numeric_limits<float>::infinity();
    return s->duration * static_cast<float>(s->loops);
}

int Tween::CompletedLoops() const {
    const TweenSlot* s = Slot();
    if (!s) return 0;
    // Without a length the position test below would hold from the start (0 >= 0), so a flag tells
    // whether the single cycle has run.
    if (s->duration <= 0.0f) return s->Has(flag::kInstantDone) ? 1 : 0;
    // A finished last cycle counts through its position: with 3 loops of 1 s, loop 2 gives 2 at
    // position 0.5 and 3 at position 1.
    return s->loop + (s->position >= s->duration ? 1 : 0);
}

std::uint64_t Tween::Id() const {
    const TweenSlot* s = Slot();
    // 0 is also the answer of a dead handle, so it does not prove that a tween carries that id.
    return s ? s->id : 0;
}

}  // namespace engine
