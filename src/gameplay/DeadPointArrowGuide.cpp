/*
 * Shows a pooled marker sprite until a knife or the deactive event ends it. Waking records the
 * object's scale, and every activation restarts two endless tweens from known values, so a reused
 * object doesn't carry on with its previous tweens. The trigger only switches the object off,
 * while the event handler returns an active one to the pool.
 */
#include "gameplay/DeadPointArrowGuide.h"

#include "core/Delegate.h"
#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/SmartPool.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contact.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

void DeadPointArrowGuide::Awake() {
    const engine::Vec3 scale = GetTransform().LocalScale();
    InitScale = {scale.x, scale.y};
}

void DeadPointArrowGuide::Start() {
    EventHandler::RegisterEvent(EventID::m_deactive, Delegate<>::Bind<&DeadPointArrowGuide::IDeactive>(this));
    m_Registered = true;
}

void DeadPointArrowGuide::OnDestroy() {
    // An object destroyed before Start has nothing registered, so there is nothing to take back.
    if (m_Registered)
        EventHandler::UnregisterEvent(EventID::m_deactive,
                                      Delegate<>::Bind<&DeadPointArrowGuide::IDeactive>(this));
}

// A pulse of the sprite's scale every so often, and a blink of its opacity, both for ever.
void DeadPointArrowGuide::OnEnable() {
    if (!SpriteView) return;
    engine::Transform& sprite = SpriteView->GetTransform();
    // Set back before the new shake is built, so it swings around the recorded size and not around
    // wherever the last shake stopped.
    sprite.SetLocalScale({InitScale.x, InitScale.y, 0.0f});
    tempSequence.Kill();
    m_Blink.Kill();
    engine::Sequence pulse = GetRuntime().Tweens().CreateSequence();
    pulse.Append(engine::ShakeScale(sprite, kPulseSeconds, 1.0f, 10, 90.0f, true))
        .AppendInterval(kPulseIntervalSeconds);
    pulse.SetDelay(kPulseDelaySeconds).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(*this);
    tempSequence = pulse;
    m_Blink = engine::TweenAlpha(*SpriteView, 0.0f, kBlinkSeconds)
                  .From(1.0f)
                  .SetEase(engine::Ease::InOutBounce)
                  .SetLoops(-1, engine::LoopType::Yoyo);
}

void DeadPointArrowGuide::OnTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.otherCollider || contact.otherCollider->IsTrigger()) return;
    if (contact.CompareTag("Knife")) GetGameObject().SetActive(false);
}

void DeadPointArrowGuide::IDeactive() {
    // An arrow already switched off, for example by a knife, is skipped here.
    if (!GetGameObject().ActiveSelf()) return;
    SmartPool::ReturnToPool(GetGameObject());
}
