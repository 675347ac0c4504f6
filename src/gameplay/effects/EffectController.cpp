/*
 * Changes how monsters and the waiting knife look by swapping sprite materials, placing a pooled
 * burst and toggling one overlay object. The flash runs over time, so its sequence and its sprite
 * are kept as members: the next flash or the controller's destruction can then stop it. A missing
 * monster, sprite or service turns the request into a no-op.
 */
#include "gameplay/effects/EffectController.h"

#include "core/CreateController.h"
#include "core/EventHandler.h"
#include "core/EventID.h"
#include "data/KnifeData.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/GameController.h"
#include "gameplay/KnifeController.h"
#include "gameplay/MonsterController.h"
#include "core/Locator.h"

namespace {

Delegate<const KnifeData*> ChangeWeaponHandler(EffectController* self) {
    return Delegate<const KnifeData*>::Bind<&EffectController::OnChangeWeapon>(self);
}

}  // namespace

void EffectController::Start() {
    // A duplicate instance does not subscribe, and m_Registered makes OnDestroy undo just what was
    // done here.
    if (!IsRegisteredInstance()) return;
    EventHandler::RegisterEvent(EventID::m_choose_skin_knife, ChangeWeaponHandler(this));
    m_Registered = true;
}

void EffectController::OnDestroy() {
    // The flash's completion callback captures this controller, so it must not outlive it.
    tempSq.Kill();
    if (m_Registered) EventHandler::UnregisterEvent(EventID::m_choose_skin_knife, ChangeWeaponHandler(this));
    m_Registered = false;
}

engine::SpriteRenderer* EffectController::SpriteOf(MonsterController* monster) {
    return monster ? monster->SpriteView : nullptr;
}

void EffectController::DoNormal(MonsterController* monster) {
    if (engine::SpriteRenderer* sprite = SpriteOf(monster)) sprite->SetMaterial(NormalMat);
}

void EffectController::DoFreeze(MonsterController* monster) {
    if (engine::SpriteRenderer* sprite = SpriteOf(monster)) sprite->SetMaterial(IceMat);
}

void EffectController::DoBlinkFX(MonsterController* monster) {
    tempSq.Kill();
    engine::SpriteRenderer* sprite = SpriteOf(monster);
    if (!sprite) return;
    sprite->SetMaterial(BlinkMat);
    // Held as an ObjectRef and fetched again at the end, so a sprite destroyed during the flash is
    // skipped.
    MonsterMaterial = sprite;
    // Each step starts from where the last one ended: 0 -> 0.5 -> 0 -> 0.5 -> 0.
    tempSq = GetRuntime().Tweens().CreateSequence();
    tempSq.Append(engine::TweenFlashAmount(*sprite, kBlinkPeak, kBlinkStep))
        .Append(engine::TweenFlashAmount(*sprite, 0.0f, kBlinkStep))
        .Append(engine::TweenFlashAmount(*sprite, kBlinkPeak, kBlinkStep))
        .Append(engine::TweenFlashAmount(*sprite, 0.0f, kBlinkStep))
        .OnComplete([this] {
            // A new flash kills this one first, so the sprite flashed here is still MonsterMaterial.
            if (engine::SpriteRenderer* flashed = MonsterMaterial.Get()) flashed->SetMaterial(NormalMat);
        });
}

void EffectController::DoExcalibur(MonsterController* monster) {
    if (!monster) return;
    CreateController* pools = Locator::Get<CreateController>();
    engine::GameObject* burst = pools ? pools->GetPoolObject(kExcaliburFx, false) : nullptr;
    if (!burst) return;
    // Placed before it is switched on, so the reused burst does not appear at its previous
    // position.
    burst->GetTransform().SetPosition(monster->GetTransform().Position());
    burst->SetActive(true);
}

void EffectController::DoGlitchVFX(const bool active) {
    GameController* level = Locator::Get<GameController>();
    // Asking to show the overlay while another knife is equipped falls through to the clearing
    // below, so a ghost knife's late slide callback cannot bring it up.
    if (active && level && level->CurrentKnifeData.Id == kGhostKnifeId) {
        if (!GlitchFX) return;
        PlaceGlitchOverKnife();
        GlitchFX->SetActive(true);
        return;
    }
    if (level && level->currentKnife && level->currentKnife->SpriteView)
        level->currentKnife->SpriteView->SetMaskInteraction(engine::SpriteMaskInteraction::None);
    if (GlitchFX) GlitchFX->SetActive(false);
}

void EffectController::OnChangeWeapon(const KnifeData* data) {
    // The ghost knife is left out because its overlay comes up later, when its slide to the spawn
    // point ends.
    if (data && data->Id != kGhostKnifeId) DoGlitchVFX(false);
}

// Copies the position once, so the overlay does not follow a moving knife. The caller must have
// checked GlitchFX.
void EffectController::PlaceGlitchOverKnife() {
    GameController* level = Locator::Get<GameController>();
    if (!level || !level->currentKnife) return;
    GlitchFX->GetTransform().SetPosition(level->currentKnife->GetTransform().Position());
}
