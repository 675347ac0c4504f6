#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Runtime;
class Transform;

// The transform values the built-in shortcuts drive (TransformTweens.h). Rotation is the local angle
// about z as a full angle: 0 -> 720 turns twice, never the short way.
enum class TransformProperty : std::uint8_t {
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

enum class ShakeProperty : std::uint8_t { LocalPosition, Scale };

// Runs every tween, sequence and delayed call of the runtime, from pooled records: a steady frame of
// running tweens allocates nothing. Creating one allocates nothing either, except when the pool is full
// (it grows by a block), when a callback or accessor captures more than TweenCallback keeps inline, or
// when a record holds a longer shake path or sequence than it ever held before (buffers are kept).
//
// Frame behaviour:
// - Update runs in the frame's tween phase, after the scene updates and the routines, before rendering.
//   Game-time tweens advance by the scaled delta, real-time ones and delayed calls by the unscaled one.
// - A tween created before the tween phase of a frame (in Awake, Start, Update, a routine, a contact or
//   between frames) gets its first update in that same phase, advanced by the whole frame's delta: a 1 s
//   tween created in frame 1's Update at 60 fps ends in frame 60's tween phase, and no frame is drawn
//   with it still at its start.
// - A tween created during the tween phase (by another tween's callback) starts in the next frame's.
// - A tween is killed at once (its handle goes stale immediately); its record returns to the pool at the
//   end of the next tween phase.
// - Callbacks run inside the tween phase and may create, kill, complete or restart any tween.
class TweenManager {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The tween phase of the frame.
    void Update(float scaledDelta, float unscaledDelta);

    // Any float, Vec2, Vec3 or Color through a getter and a setter. The target (a transform, component or
    // object) gives it a lifetime and makes KillTarget reach it; without one, the getter and setter must
    // outlive the tween. This is what the render and UI modules build their shortcuts on.
    template <TweenableValue T, class Getter, class Setter>
    Tween To(Getter getter, Setter setter, T end, float duration) {
        return To(TweenTarget{}, std::move(getter), std::move(setter), end, duration);
    }
    template <TweenableValue T, class Getter, class Setter>
    Tween To(TweenTarget target, Getter getter, Setter setter, T end, float duration) {
        using Traits = TweenValueTraits<T>;
        return CreateCustom(
            std::move(target), Traits::kType,
            [get = std::move(getter)]() { return Traits::Pack(static_cast<T>(get())); },
            [set = std::move(setter)](const TweenValue& v) { set(Traits::Unpack(v)); }, Traits::Pack(end),
            duration);
    }

    // A transform value (x, y or rotation: the end's x), targeting the transform.
    Tween TweenTransform(Transform& transform, TransformProperty property, const TweenValue& end,
                         float duration);
    // A shake of the transform's local position or scale around its value when the shake starts; ends
    // exactly on that value. `snapping` rounds the shaken values to whole numbers.
    Tween Shake(Transform& transform, ShakeProperty property, const ShakeSettings& settings, bool snapping);

    Sequence CreateSequence();
    // Calls `callback` after `seconds`, of real time by default. Kill it by its handle, or give it a
    // target (SetTarget) to kill it by target or to drop it when that object is destroyed.
    Tween DelayedCall(float seconds, TweenCallback callback, bool unscaled = true);

    // Kills every tween of the target and every sequence holding one; returns how many were killed.
    int KillTarget(const TweenTarget& target, bool complete = false);
    int KillById(std::uint64_t id, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const TweenTarget& target) const;
    // Tweens, sequences and delayed calls alive at top level (nested tweens count with their sequence).
    int ActiveCount() const;
    std::uint32_t PoolCapacity() const { return m_Pool.Capacity(); }

private:
    friend class Tween;
    friend class Sequence;

    tween_detail::TweenSlot& NewSlot(tween_detail::TweenKind kind, float duration);
    Tween HandleOf(const tween_detail::TweenSlot& slot) const;
    Tween CreateCustom(TweenTarget target, TweenValueType type, TweenGetter getter, TweenSetter setter,
                       const TweenValue& end, float duration);
    static void AttachTarget(tween_detail::TweenSlot& slot, TweenTarget target);
    template <class Match>
    int KillMatching(Match match, bool complete);
    void Compact();
    void ReleaseTree(tween_detail::TweenSlot& slot);

    Runtime& m_Runtime;
    std::shared_ptr<tween_detail::ManagerLink> m_Link;
    tween_detail::TweenPool m_Pool;
    tween_detail::TweenPlayer m_Player;
    // Top-level records in creation order; killed and nested ones are dropped after each pass.
    std::vector<tween_detail::TweenSlot*> m_Active;
};

}  // namespace engine
