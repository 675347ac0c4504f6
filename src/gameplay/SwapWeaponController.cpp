/*
 * Offers two spare weapons beside the current knife and rotates the three on a button press. The
 * start event takes two previews from the pools and places them; Swap then tweens all three knives
 * at once while input is blocked and the game state is INREVIEW. A delayed call ends the swap by
 * exchanging the pointers and restoring the state. The deactivate event makes the previews solid
 * again and forgets them.
 */
#include "gameplay/SwapWeaponController.h"

#include <array>
#include <string>

#include "core/CreateController.h"
#include "core/Delegate.h"
#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "gameplay/GameController.h"
#include "gameplay/IInputBlocker.h"
#include "gameplay/KnifeController.h"
#include "gameplay/effects/EffectController.h"

namespace {

void SetCollider(KnifeController* knife, const bool enabled) {
    if (knife && knife->HitBox) knife->HitBox->SetEnabled(enabled);
}

void BlockInput(const bool block) {
    if (IInputBlocker* blocker = Locator::Get<IInputBlocker>()) blocker->BlockInput(block);
}

engine::Vec3 Flat(const engine::Vec3 position) {
    return {position.x, position.y, 0.0f};
}

}  // namespace

void SwapWeaponController::Start() {
    const engine::ObjectRef<SwapWeaponController> self(this);
    // The listener holds an ObjectRef and checks it on each click, so it does nothing once this
    // component is gone.
    if (btnSwapButton)
        btnSwapButton->OnClick().AddListener([self] {
            if (SwapWeaponController* swap = self.Get()) swap->Swap();
        });
    EventHandler::RegisterEvent(EventID::m_start_game,
                                Delegate<>::Bind<&SwapWeaponController::InitRecommendWeapon>(this));
    EventHandler::RegisterEvent(EventID::m_deactive, Delegate<>::Bind<&SwapWeaponController::OnDeactive>(this));
    m_Registered = true;
    if (SwapObj) SwapObj->GetGameObject().SetActive(false);
}

void SwapWeaponController::OnDestroy() {
    if (!m_Registered) return;
    EventHandler::UnregisterEvent(EventID::m_start_game,
                                  Delegate<>::Bind<&SwapWeaponController::InitRecommendWeapon>(this));
    EventHandler::UnregisterEvent(EventID::m_deactive,
                                  Delegate<>::Bind<&SwapWeaponController::OnDeactive>(this));
}

KnifeController* SwapWeaponController::TakePreview(const int id) {
    CreateController* pools = Locator::Get<CreateController>();
    engine::GameObject* object = pools ? pools->GetPoolObject(std::to_string(id), false) : nullptr;
    return object ? object->GetComponent<KnifeController>() : nullptr;
}

void SwapWeaponController::InitRecommendWeapon() {
    if (SwapObj) SwapObj->GetGameObject().SetActive(false);
    // Cleared before the early return, so a level without swapping leaves Swap nothing to work
    // with.
    Weapon01 = nullptr;
    Weapon02 = nullptr;
    const PlayerData* profile = Locator::Get<PlayerData>();
    const ConfigController* configs = Locator::Get<ConfigController>();
    if (!profile || !configs || game_flow::Mode() == GAME_MODE::TUTORIAL_MODE ||
        profile->CurrentLevel() < kFirstSwapLevel)
        return;
    if (SwapObj) SwapObj->GetGameObject().SetActive(true);
    const std::array<int, 1> first{profile->CurrentKnifeId()};
    const int id1 = configs->UserKnifeConfig.GetHighestLevelKnifeIdWithConstraint(first, configs->KnifeConfig);
    KnifeController* weapon01 = TakePreview(id1);
    // The second lookup is constrained by the first pick as well as by the current knife.
    const std::array<int, 2> both{profile->CurrentKnifeId(), id1};
    const int id2 = configs->UserKnifeConfig.GetHighestLevelKnifeIdWithConstraint(both, configs->KnifeConfig);
    KnifeController* weapon02 = TakePreview(id2);
    // Both previews are required; with one missing the members stay null and Swap returns at once.
    if (!weapon01 || !weapon02) return;
    weapon01->IdKnife = id1;
    weapon02->IdKnife = id2;
    SetupSwapWeapon(*weapon01, SwapWeapon_Pos01 ? SwapWeapon_Pos01->Position() : engine::Vec3{});
    SetupSwapWeapon(*weapon02, SwapWeapon_Pos02 ? SwapWeapon_Pos02->Position() : engine::Vec3{});
    weapon01->GetGameObject().SetActive(true);
    weapon02->GetGameObject().SetActive(true);
    Weapon01 = weapon01;
    Weapon02 = weapon02;
}

void SwapWeaponController::SetupSwapWeapon(KnifeController& knife, const engine::Vec3 endPos) {
    // The reset comes first so that the preview alpha, scale and disabled collider set below are
    // not overridden by it.
    knife.OnReset();
    knife.SetAlpha(kPreviewAlpha);
    engine::Transform& transform = knife.GetTransform();
    transform.SetPosition(Flat(endPos));
    // Scaled from InitScale rather than the present scale, so repeated swaps do not shrink the
    // knife further each time.
    transform.SetLocalScale(knife.InitScale * kPreviewScale);
    SetCollider(&knife, false);
}

void SwapWeaponController::Swap() {
    GameController* level = Locator::Get<GameController>();
    IGameFlow* flow = Locator::Get<IGameFlow>();
    // Demanding START also refuses a second press during a swap, since the state is INREVIEW until
    // the delayed call restores it.
    if (!level || !flow || flow->GAME_STATE() != GAME_STATE::START || !level->currentKnife || !Weapon01 ||
        !Weapon02)
        return;
    if (EffectController* effects = Locator::Get<EffectController>()) effects->DoGlitchVFX(false);
    if (SwapObj) {
        SwapObj->SetLocalRotation(0.0f);
        engine::TweenLocalRotation(*SwapObj, 360.0f, kMoveSeconds).From(0.0f);
    }
    BlockInput(true);
    const GAME_STATE remembered = flow->GAME_STATE();
    flow->SetGAME_STATE(GAME_STATE::INREVIEW);

    KnifeController* waiting = level->currentKnife;
    // All three positions are read before any tween starts, because each knife's destination is
    // another knife's starting place.
    const engine::Vec3 p = waiting->GetTransform().Position();
    const engine::Vec3 p1 = Weapon01->GetTransform().Position();
    const engine::Vec3 p2 = Weapon02->GetTransform().Position();

    const engine::ObjectRef<SwapWeaponController> self(this);
    const engine::ObjectRef<KnifeController> k(waiting);
    const engine::ObjectRef<KnifeController> w1(Weapon01);
    // The outgoing knife becomes a preview only on arrival at the second slot; until then it keeps
    // its own alpha while it moves and scales down.
    engine::TweenPosition(waiting->GetTransform(), Flat(p2), kMoveSeconds).OnComplete([self, k, p2] {
        if (SwapWeaponController* swap = self.Get(); swap && k.Get()) swap->SetupSwapWeapon(*k.Get(), p2);
    });
    engine::TweenScale(waiting->GetTransform(), waiting->InitScale * kPreviewScale, kMoveSeconds);
    // The incoming knife had its collider off as a preview, so on arrival it is reset and made
    // solid for throwing.
    engine::TweenPosition(Weapon01->GetTransform(), Flat(p), kMoveSeconds).OnComplete([w1] {
        if (KnifeController* knife = w1.Get()) {
            knife->OnReset();
            SetCollider(knife, true);
        }
    });
    // This knife only moves from the second slot to the first and stays a preview, so it needs no
    // completion step.
    engine::TweenPosition(Weapon02->GetTransform(), Flat(p1), kMoveSeconds);

    // The pointers change hands before the remembered state returns, so play resumes with the new
    // knife already current.
    GetRuntime().Tweens().DelayedCall(kSwapSeconds, [self, remembered] {
        SwapWeaponController* swap = self.Get();
        if (!swap) return;
        BlockInput(false);
        swap->FinishSwap();
        if (IGameFlow* f = Locator::Get<IGameFlow>()) f->SetGAME_STATE(remembered);
    });
}

void SwapWeaponController::FinishSwap() {
    GameController* level = Locator::Get<GameController>();
    // If OnDeactive cleared the previews during the wait, nothing is exchanged.
    if (!level || !Weapon01 || !Weapon02) return;
    // With A current and B, C as previews, the result is B current and C, A as previews, matching
    // where the tweens sent them. A third swap brings back the first arrangement.
    KnifeController* old = level->currentKnife;
    // Set before the level is notified, so that its handler finds the new knife in place.
    level->currentKnife = Weapon01;
    level->OnChangeWeaponWithoutSpawnNew();
    Weapon01 = Weapon02;
    Weapon02 = old;
}

void SwapWeaponController::OnDeactive() {
    // The knives themselves go home on the same event; they must be solid when next taken.
    SetCollider(Weapon01, true);
    SetCollider(Weapon02, true);
    // With both pointers null, Swap is refused until InitRecommendWeapon fills them again.
    Weapon01 = nullptr;
    Weapon02 = nullptr;
}
