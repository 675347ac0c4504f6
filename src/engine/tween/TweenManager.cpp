/*
 * Owns the tween records and runs them once a frame. Creation takes a record from the pool through
 * NewSlot, which also lists it in m_Active; the creating method then fills in what the record
 * plays and returns a handle made of the link, index and generation. Update hands the due
 * top-level records to the player, and Compact then gives killed ones back to the pool. Until that
 * sweep a killed record stays in the list, so code walking the list has to test its state first.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using tween_detail::kNoSlot;
using tween_detail::Property;
using tween_detail::SlotState;
using tween_detail::TweenKind;
using tween_detail::TweenSlot;
namespace flag = tween_detail::flag;

namespace {

// Maps by name, so the two enums may differ in order. A new TransformProperty needs a case here,
// and one in ValueTypeOf too if it is a vector, because the default there is Float.
Property PropertyOf(TransformProperty property) {
    switch (property) {
        case TransformProperty::Position:
            return Property::Position;
        case TransformProperty::PositionX:
            return Property::PositionX;
        case TransformProperty::PositionY:
            return Property::PositionY;
        case TransformProperty::LocalPosition:
            return Property::LocalPosition;
        case TransformProperty::LocalPositionX:
            return Property::LocalPositionX;
        case TransformProperty::LocalPositionY:
            return Property::LocalPositionY;
        case TransformProperty::Scale:
            return Property::Scale;
        case TransformProperty::ScaleX:
            return Property::ScaleX;
        case TransformProperty::ScaleY:
            return Property::ScaleY;
        case TransformProperty::LocalRotation:
            return Property::LocalRotation;
    }
    return Property::None;
}

TweenValueType ValueTypeOf(TransformProperty property) {
    switch (property) {
        case TransformProperty::Position:
        case TransformProperty::LocalPosition:
        case TransformProperty::Scale:
            return TweenValueType::Vec3;
        default:
            return TweenValueType::Float;
    }
}

}  // namespace

TweenManager::TweenManager(Runtime& runtime)
    : m_Runtime(runtime), m_Link(std::make_shared<tween_detail::ManagerLink>()), m_Player(m_Pool) {
    // Handles share this link rather than a pointer to the manager. The stored address stays right
    // because the manager cannot be copied.
    m_Link->manager = this;
    m_Active.reserve(m_Pool.Capacity());
}

TweenManager::~TweenManager() {
    // Handles may outlive the manager; with the link cleared, their lookups give null.
    m_Link->manager = nullptr;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    // Tweens created by callbacks during this pass wait for the next one.
    const std::size_t count = m_Active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the pooled record and not to the list entry, since a callback that creates a
        // tween may make the list move its storage.
        TweenSlot& slot = *m_Active[i];
        // Nested records are skipped because their sequence drives them.
        if (slot.state != SlotState::Active || slot.parent != kNoSlot || slot.Has(flag::kPaused)) continue;
        const float delta = slot.Has(flag::kUnscaled) ? unscaledDelta : scaledDelta;
        // At a time scale of 0 game-time tweens stand still here, while unscaled ones go on with
        // their own delta.
        if (delta <= 0.0f) continue;
        // Tested before advancing, so that nothing is written to a destroyed object; the false
        // keeps OnKill from running.
        if (m_Player.TargetDestroyed(slot)) {
            m_Player.Kill(slot, false);
            continue;
        }
        m_Player.Advance(slot, delta);
    }
    Compact();
}

// Filters the list in place, which keeps the creation order of the records that stay.
void TweenManager::Compact() {
    std::size_t kept = 0;
    for (TweenSlot* slot : m_Active) {
        // A record can be free already when its sequence stood earlier in the list and released
        // it.
        if (slot->state == SlotState::Free) continue;
        if (slot->state == SlotState::Killed) {
            // A killed nested record is left to its sequence's ReleaseTree; releasing it here as
            // well would give it back twice.
            if (slot->parent == kNoSlot) ReleaseTree(*slot);
            continue;
        }
        // Live nested records leave the list too, as their sequence reaches them through its
        // items.
        if (slot->parent != kNoSlot) continue;
        m_Active[kept++] = slot;
    }
    m_Active.resize(kept);
}

void TweenManager::ReleaseTree(TweenSlot& slot) {
    // Children go first, because the items that name them belong to this record and must be read
    // before it is released. Items without a child hold kNoSlot.
    for (const auto& item : slot.items)
        if (item.child != kNoSlot) ReleaseTree(m_Pool.At(item.child));
    m_Pool.Release(slot);
}

TweenSlot& TweenManager::NewSlot(TweenKind kind, float duration) {
    TweenSlot& slot = m_Pool.Allocate();
    // Grows the list together with the pool, so the push_back below normally finds room without
    // allocating.
    if (m_Active.capacity() < m_Pool.Capacity()) m_Active.reserve(m_Pool.Capacity());
    slot.kind = kind;
    // A negative duration becomes 0.
    slot.duration = std::max(0.0f, duration);
    slot.flags = flag::kAutoKill | flag::kFreshPass;
    m_Active.push_back(&slot);
    return slot;
}

Tween TweenManager::HandleOf(const TweenSlot& slot) const {
    return Tween(m_Link, slot.index, slot.generation);
}

void TweenManager::AttachTarget(TweenSlot& slot, TweenTarget target) {
    slot.targetId = target.id;
    slot.targetLife = std::move(target.life);
}

Tween TweenManager::CreateCustom(TweenTarget target, TweenValueType type, TweenGetter getter,
                                 TweenSetter setter, const TweenValue& end, float duration) {
    TweenSlot& slot = NewSlot(TweenKind::Value, duration);
    slot.property = Property::Custom;
    slot.valueType = type;
    slot.getter = std::move(getter);
    slot.setter = std::move(setter);
    slot.end = end;
    AttachTarget(slot, std::move(target));
    return HandleOf(slot);
}

Tween TweenManager::TweenTransform(Transform& transform, TransformProperty property, const TweenValue& end,
                                   float duration) {
    TweenSlot& slot = NewSlot(TweenKind::Value, duration);
    slot.property = PropertyOf(property);
    slot.valueType = ValueTypeOf(property);
    slot.transform = &transform;
    // Clears the components the property does not use: a ScaleY tween to 2 stores {2, 0, 0, 0}.
    slot.end = slot.valueType == TweenValueType::Float ? TweenValue{end.x, 0.0f, 0.0f, 0.0f}
                                                       : TweenValue{end.x, end.y, end.z, 0.0f};
    AttachTarget(slot, TweenTarget(transform));
    return HandleOf(slot);
}

Tween TweenManager::Shake(Transform& transform, ShakeProperty property, const ShakeSettings& settings,
                          bool snapping) {
    TweenSlot& slot = NewSlot(TweenKind::Shake, settings.duration);
    slot.property = property == ShakeProperty::Scale ? Property::Scale : Property::LocalPosition;
    slot.valueType = TweenValueType::Vec3;
    slot.transform = &transform;
    slot.Set(flag::kSnapping, snapping);
    // The random path is drawn now, at creation, although the value it is added to is read only
    // when the shake starts. It is built in the record's own vector to reuse its buffer.
    BuildShakePath(settings, m_Runtime.GetRandom(), slot.shake);
    AttachTarget(slot, TweenTarget(transform));
    return HandleOf(slot);
}

Sequence TweenManager::CreateSequence() {
    const TweenSlot& slot = NewSlot(TweenKind::Sequence, 0.0f);
    return Sequence(m_Link, slot.index, slot.generation);
}

// The wait is the record's duration and the callback its onComplete, so calling OnComplete on the
// returned handle replaces it. Member and bit are set together, as Tween's setters do; an empty
// callback leaves a timer that calls nothing.
Tween TweenManager::DelayedCall(float seconds, TweenCallback callback, bool unscaled) {
    TweenSlot& slot = NewSlot(TweenKind::Callback, seconds);
    slot.Set(flag::kUnscaled, unscaled);
    if (callback) {
        slot.onComplete = std::move(callback);
        slot.callbacks |= tween_detail::callback::kComplete;
    }
    return HandleOf(slot);
}

// Kills the matching top-level records; nested ones go with their sequence, so a sequence of three
// tweens counts as 1.
template <class Match>
int TweenManager::KillMatching(Match match, bool complete) {
    int killed = 0;
    // By index: callbacks of the killed tweens may create tweens and grow the list.
    for (std::size_t i = 0; i < m_Active.size(); ++i) {
        TweenSlot& slot = *m_Active[i];
        if (!slot.Live() || slot.parent != kNoSlot || !match(slot)) continue;
        // Complete may already have ended the tween through auto-kill, which makes its handle
        // stale by changing the generation; the second kill is then skipped. With auto-kill off
        // the generation stays and Kill still runs. Both ways count once.
        const std::uint32_t generation = slot.generation;
        if (complete) m_Player.Complete(slot, false);
        if (slot.generation == generation) m_Player.Kill(slot, true);
        ++killed;
    }
    return killed;
}

int TweenManager::KillTarget(const TweenTarget& target, bool complete) {
    // Returns early so that an empty target does not match tweens that were created without one.
    if (target.Empty()) return 0;
    return KillMatching([&](const TweenSlot& slot) { return m_Player.HasTarget(slot, target.id); }, complete);
}

int TweenManager::KillById(std::uint64_t id, bool complete) {
    // Ids need not be unique: top-level tweens sharing this one are killed together.
    return KillMatching([id](const TweenSlot& slot) { return slot.id == id; }, complete);
}

void TweenManager::KillAll(bool complete) {
    KillMatching([](const TweenSlot&) { return true; }, complete);
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
    if (target.Empty()) return false;
    return std::any_of(m_Active.begin(), m_Active.end(), [&](const TweenSlot* slot) {
        return slot->Live() && slot->parent == kNoSlot && m_Player.HasTarget(*slot, target.id);
    });
}

int TweenManager::ActiveCount() const {
    // Counted afresh, since between passes the list can still hold killed and nested records.
    return static_cast<int>(std::count_if(m_Active.begin(), m_Active.end(), [](const TweenSlot* slot) {
        return slot->Live() && slot->parent == kNoSlot;
    }));
}

}  // namespace engine
