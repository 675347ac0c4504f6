#pragma once

#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "gameplay/IDeactive.h"

namespace engine {
class SpriteRenderer;
struct TriggerContact;
}  // namespace engine

// An arrow outside a monster's rim pointing at a dead point. It pulses and blinks from every reset
// until a knife flies through its trigger (a flying or stuck knife, not a bounced one) or the monster
// dies.
class DeadPointArrowGuide : public engine::Component, public ::IDeactive {
public:
    static constexpr float kPulseDelaySeconds = 0.8f;
    static constexpr float kPulseSeconds = 0.55f;
    static constexpr float kPulseIntervalSeconds = 0.6f;
    static constexpr float kBlinkSeconds = 0.55f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("SpriteView", &DeadPointArrowGuide::SpriteView);
    }

    void IDeactive() override;
    void OnTriggerEnter(const engine::TriggerContact& contact) override;

    engine::SpriteRenderer* SpriteView = nullptr;
    engine::Vec2 InitScale{1.0f, 1.0f};
    engine::Sequence tempSequence;

protected:
    void Awake() override;
    // The reset of every activation: the pulse and the blink.
    void OnEnable() override;
    // Registers IDeactive for "deactive".
    void Start() override;
    void OnDestroy() override;

private:
    engine::Tween m_Blink;
    bool m_Registered = false;
};
