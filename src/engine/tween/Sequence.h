#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenCallback.h"

namespace engine {

// A timeline of tweens, intervals and callbacks played as one tween. Build it before it starts playing
// (the first frame after its creation): once started, adding to it does nothing. The tweens placed in it
// are owned by it: they run only as part of it, die with it, and their own Kill/Pause do nothing.
// A sequence plays its timeline linearly; its own ease is ignored.
//     Sequence s = rt.Tweens().CreateSequence();
//     s.Append(TweenLocalRotation(tf, z + 1800.0f, 7.0f).SetEase(Ease::InOutQuart)).AppendInterval(0.2f);
//     s.SetDelay(0.2f).SetLoops(-1, LoopType::Yoyo);
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of everything so far.
    Sequence& Append(Tween tween);
    // With the tween appended or inserted last (same start time).
    Sequence& Join(Tween tween);
    Sequence& Insert(float time, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Pushes everything so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float time, TweenCallback callback);

    // The options of Tween, returning the sequence so that building chains on.
    Sequence& SetDelay(float seconds) { return Tween::SetDelay(seconds), *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Tween::SetLoops(loops, type), *this;
    }
    Sequence& SetUpdate(bool unscaled) { return Tween::SetUpdate(unscaled), *this; }
    Sequence& SetAutoKill(bool autoKill) { return Tween::SetAutoKill(autoKill), *this; }
    Sequence& SetTarget(TweenTarget target) { return Tween::SetTarget(std::move(target)), *this; }
    Sequence& SetId(std::uint64_t id) { return Tween::SetId(id), *this; }
    Sequence& OnStart(TweenCallback f) { return Tween::OnStart(std::move(f)), *this; }
    Sequence& OnUpdate(TweenCallback f) { return Tween::OnUpdate(std::move(f)), *this; }
    Sequence& OnStepComplete(TweenCallback f) { return Tween::OnStepComplete(std::move(f)), *this; }
    Sequence& OnComplete(TweenCallback f) { return Tween::OnComplete(std::move(f)), *this; }
    Sequence& OnKill(TweenCallback f) { return Tween::OnKill(std::move(f)), *this; }
    Sequence& Pause() { return Tween::Pause(), *this; }
    Sequence& Play() { return Tween::Play(), *this; }

private:
    friend class TweenManager;
    using Tween::Tween;

    // The sequence's record while it can still be built.
    tween_detail::TweenSlot* Buildable() const;
    // Takes ownership of the tween and places it at `time`; false when it cannot be placed.
    bool Adopt(const Tween& tween, float time);
};

}  // namespace engine
