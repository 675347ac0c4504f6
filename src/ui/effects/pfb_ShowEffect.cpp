/*
 * Shows pooled effects at world positions and hands them back after a delay. The hit calls go
 * through Spawn, which takes an object by name, places it, switches it on and has ReturnLater
 * schedule ReturnToPool. The critical and deadly bursts take their place from the current monster
 * and do nothing without one. The deadly one also runs PlayBreakUp, which dresses a set of pieces
 * in the monster's own sprite. Coin flights are passed on to a separate component.
 */
#include "ui/effects/pfb_ShowEffect.h"

#include "core/CreateController.h"
#include "core/DespawnPooledObject.h"
#include "core/SmartPool.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameController.h"
#include "gameplay/MonsterController.h"
#include "core/Locator.h"
#include "ui/effects/ShowFXCoin.h"

namespace {

constexpr std::string_view kNormalHit = "Fx_Hit";
constexpr std::string_view kCoinHit = "Fx_Hit_Coin";
constexpr std::string_view kReflect = "Fx_Reflect";
constexpr std::string_view kCritical = "Fx_Hit_Critical";
constexpr std::string_view kDeadly = "Fx_Hit_Deadly";
constexpr std::string_view kBottleBroken = "Fx_Bottle_Broken";
// The monster pictures are 4 x 4 world units at scale 1 (400 px at 100 px per unit).
constexpr float kMonsterPictureUnits = 4.0f;

// Null both without a level controller and without a current monster, so callers need a single
// check.
MonsterController* CurrentMonster() {
    GameController* level = Locator::Get<GameController>();
    return level ? level->currentMonster : nullptr;
}

// Starts only the systems that are not emitting, so one that began when the effect was switched on
// is left to run. The list belongs to the caller and keeps its capacity between shows.
void StartParticles(engine::GameObject& effect, std::vector<engine::ParticleSystem*>& scratch) {
    scratch.clear();
    effect.GetComponentsInChildren<engine::ParticleSystem>(scratch);
    for (engine::ParticleSystem* particles : scratch)
        if (!particles->IsEmitting()) particles->Play();
}

}  // namespace

void pfb_ShowEffect::ShowNormalHitFX(const engine::Vec3 position) {
    Spawn(kNormalHit, position, false);
}

void pfb_ShowEffect::ShowCoinHitFX(const engine::Vec3 position) {
    Spawn(kCoinHit, position, false);
}

void pfb_ShowEffect::ShowReflectFX(const engine::Vec3 position) {
    Spawn(kReflect, position, false);
}

void pfb_ShowEffect::ShowBottleBrokenFX(const engine::Vec3 position) {
    // The bottle goes under the panel like the two bursts; the sparks and the reflect flash are
    // not reparented.
    Spawn(kBottleBroken, position, true);
}

void pfb_ShowEffect::ShowCriticalFX() {
    engine::Vec3 at;
    if (!CurrentMonsterPosition(at)) return;
    if (engine::GameObject* effect = Spawn(kCritical, at, true)) StartParticles(*effect, m_Particles);
}

void pfb_ShowEffect::ShowDeadFX() {
    engine::Vec3 at;
    if (!CurrentMonsterPosition(at)) return;
    if (engine::GameObject* effect = Spawn(kDeadly, at, true)) StartParticles(*effect, m_Particles);
    // Runs even when the pool had no burst to give, as the break-up does not use it.
    PlayBreakUp();
}

void pfb_ShowEffect::ShowFXCoin(const int coin, const bool isShowAds) {
    if (m_ShowFXCoin) m_ShowFXCoin->ShowFxCoin(coin, isShowAds);
}

bool pfb_ShowEffect::CurrentMonsterPosition(engine::Vec3& out) const {
    const MonsterController* monster = CurrentMonster();
    if (!monster) return false;
    out = monster->GetTransform().Position();
    return true;
}

engine::GameObject& pfb_ShowEffect::PanelRoot() {
    if (!EffectRoot) return GetGameObject();
    // The canvas is scaled to canvas units; the root undoes that so world-sized effects keep their size.
    const engine::GameObject* above = EffectRoot->Parent();
    const engine::Vec2 scale = above ? above->GetTransform().LossyScale() : engine::Vec2{1.0f, 1.0f};
    // Worked out on each call, so a changed canvas scale is picked up. A parent scale of 0.01
    // gives the root 100, and 0.01 * 100 = 1; an axis at 0 falls back to 1 instead of dividing by
    // zero.
    const engine::Vec3 inverse{scale.x != 0.0f ? 1.0f / scale.x : 1.0f,
                               scale.y != 0.0f ? 1.0f / scale.y : 1.0f, 1.0f};
    if (EffectRoot->GetTransform().LocalScale() != inverse) EffectRoot->GetTransform().SetLocalScale(inverse);
    return *EffectRoot;
}

engine::GameObject* pfb_ShowEffect::Spawn(const std::string_view name, const engine::Vec3 position,
                                          const bool underPanel) {
    CreateController* pools = Locator::Get<CreateController>();
    engine::GameObject* effect = pools ? pools->GetPoolObject(name, false) : nullptr;
    // No pool controller or no object under that name: nothing is shown, and callers get null to
    // check.
    if (!effect) return nullptr;
    engine::Transform& t = effect->GetTransform();
    if (underPanel) {
        effect->SetParent(&PanelRoot(), false);
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // Set after the parent and the scale, because a later change of parent could move the effect
    // off this world position.
    t.SetPosition(position);
    // Switched on only once placed, so it does not appear where it was last used.
    effect->SetActive(true);
    ReturnLater(*effect);
    return effect;
}

void pfb_ShowEffect::ReturnLater(engine::GameObject& effect) {
    // Targeted at the effect, so the call goes if the effect is ever destroyed; a plain pointer keeps
    // the callback small enough to be stored without an allocation.
    engine::GameObject* target = &effect;
    GetRuntime().Tweens().DelayedCall(kReturnSeconds, [target] { ReturnToPool(*target); }).SetTarget(effect);
}

void pfb_ShowEffect::ReturnToPool(engine::GameObject& effect) {
    // An effect that returns itself when switched off (DespawnPooledObject) is only switched off: the
    // pool's own moves on top of its return would stack it twice on the pool at every show.
    if (effect.GetComponent<DespawnPooledObject>()) {
        effect.SetActive(false);
        return;
    }
    if (SmartPool* pools = Locator::Get<SmartPool>()) {
        pools->SetParentToPool(effect);
        pools->Despawn(effect);
    }
}

void pfb_ShowEffect::PlayBreakUp() {
    MonsterController* monster = CurrentMonster();
    if (!BreakFX || !monster || !monster->SpriteView) return;
    const engine::SpriteRenderer& view = *monster->SpriteView;
    const float rotation = view.GetTransform().Rotation();
    float pictureCanvasUnits = 0.0f;
    // Each piece gets the whole sprite and the monster's rotation. The first piece with a non-zero
    // width supplies the picture width for the scaling below, so the pieces need to share one
    // width.
    for (engine::Image* piece : BreakImgList) {
        if (!piece) continue;
        piece->SetSprite(view.Sprite());
        piece->GetTransform().SetLocalRotation(rotation);
        if (pictureCanvasUnits == 0.0f)
            if (auto* rect = piece->GetGameObject().GetComponent<engine::RectTransform>())
                pictureCanvasUnits = rect->Size().x;
    }
    // The pieces together cover the monster's picture as it stands now, at any screen size.
    engine::Transform& breakUp = BreakFX->GetTransform();
    const engine::GameObject* above = BreakFX->Parent();
    const float canvasScale = above ? above->GetTransform().LossyScale().x : 1.0f;
    // A view without a width of its own counts as the 4-unit picture; either way the monster's
    // current world scale is applied.
    const float pictureUnits =
        (view.Size().x > 0.0f ? view.Size().x : kMonsterPictureUnits) * view.GetTransform().LossyScale().x;
    if (pictureCanvasUnits > 0.0f && canvasScale > 0.0f) {
        // For a picture 4 units wide, pieces of 400 canvas units and a canvas scale of 0.01, s = 4
        // / (400 * 0.01) = 1; the same monster at half scale gives 2 / 4 = 0.5. When either
        // divisor is not positive, the earlier scale stays.
        const float s = pictureUnits / (pictureCanvasUnits * canvasScale);
        breakUp.SetLocalScale({s, s, 1.0f});
    }
    breakUp.SetPosition(view.GetTransform().Position());
    // Comes last, so the first frame shown already has the right sprite, size and place.
    BreakFX->SetActive(true);
}
