/*
 * Switches the game into tutorial mode, runs the slow-motion finish and starts the click-throughs.
 * The slow motion has three ways out: its delayed call, the m_deactive event and the destruction
 * of this component. m_SlowRunning tells them whether there is still a time scale to restore, and
 * the first two share EndSlowMotion.
 */
#include "ui/tutorial/TutorialController.h"

#include "core/Delegate.h"
#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/GameController.h"
#include "ui/UIManager.h"
#include "ui/pfb_Gameplay.h"
#include "ui/tutorial/Tutorial_01.h"
#include "ui/tutorial/Tutorial_02.h"

namespace {

constexpr int kStartBanner = 1;

engine::GameObject* HpZone() {
    const UIManager* screens = Locator::Get<UIManager>();
    return screens && screens->pfb_Gameplay ? screens->pfb_Gameplay->HpZone : nullptr;
}

}  // namespace

void TutorialController::Awake() {
    EventHandler::RegisterEvent(EventID::m_deactive, Delegate<>::Bind<&TutorialController::OnDeactive>(this));
}

void TutorialController::OnDestroy() {
    // Bound to the same method and object as in Awake, so that it names that registration.
    EventHandler::UnregisterEvent(EventID::m_deactive, Delegate<>::Bind<&TutorialController::OnDeactive>(this));
    // The time scale is global and would stay at 0.3 after this component is gone.
    if (m_SlowRunning) GetTime().SetTimeScale(1.0f);
}

bool TutorialController::IsTutorialMode() {
    const PlayerData* profile = Locator::Get<PlayerData>();
    IGameFlow* flow = Locator::Get<IGameFlow>();
    if (!profile || !flow) return false;
    // The mode check makes this true only on entry: once TUTORIAL_MODE is set, further calls
    // return false and the banner isn't shown again.
    if (profile->CurrentLevel() != profile->LevelTutorialMode() || flow->GAME_MODE() == GAME_MODE::TUTORIAL_MODE)
        return false;
    flow->SetGAME_MODE(GAME_MODE::TUTORIAL_MODE);
    if (ITutorialBanner* banner = Locator::Get<ITutorialBanner>()) banner->ShowTextTutorial(kStartBanner);
    return true;
}

void TutorialController::SlowLevel01() {
    m_SlowRunning = true;
    // At 0.3, two real seconds advance scaled time by 0.6 seconds.
    GetTime().SetTimeScale(kSlowTimeScale);
    if (engine::GameObject* zone = HpZone()) {
        engine::KillTweens(zone->GetTransform());
        engine::TweenScale(zone->GetTransform(), kHpZoneScale, kHpZoneTweenSeconds);
    }
    const engine::ObjectRef<TutorialController> self(this);
    m_SlowEnd = GetRuntime().Tweens().DelayedCall(kSlowSeconds, [self] {
        TutorialController* tutorial = self.Get();
        if (!tutorial || !tutorial->m_SlowRunning) return;
        // The flag is cleared before the next level is asked for, so an m_deactive raised from
        // within OnNextLevel returns at once from OnDeactive.
        tutorial->EndSlowMotion();
        if (GameController* level = Locator::Get<GameController>()) level->OnNextLevel();
    });
}

void TutorialController::EndSlowMotion() {
    m_SlowRunning = false;
    if (engine::GameObject* zone = HpZone()) {
        // The growing tween may still be running if the level is left early, and it would fight
        // the one going back to 1.
        engine::KillTweens(zone->GetTransform());
        engine::TweenScale(zone->GetTransform(), 1.0f, kHpZoneTweenSeconds);
    }
    GetTime().SetTimeScale(1.0f);
}

// The level is left (a restart, the next level) while the slow motion runs: it ends here, and the
// pending next level is not run a second time.
void TutorialController::OnDeactive() {
    if (!m_SlowRunning) return;
    // Killing the delayed call drops its OnNextLevel along with it.
    m_SlowEnd.Kill();
    EndSlowMotion();
}

void TutorialController::Play(const int Idx) {
    if (Idx == 1)
        Tutorial_01::Init();
    else if (Idx == 2)
        Tutorial_02::Init();
}
