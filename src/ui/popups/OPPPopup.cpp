/*
 * Offers a revive or a replay and keeps the equipped knife's picture current. Awake wires the
 * buttons, subscribes to knife changes and draws the first picture; OnDestroy ends the
 * subscription. Each OnEnable restarts the timed reveal of the controls. Both outcomes close the
 * enclosing pfb_Result first, then hand over to GameController, which either goes on or restarts.
 */
#include "ui/popups/OPPPopup.h"

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "core/Utils.h"
#include "data/ConfigController.h"
#include "data/KnifeData.h"
#include "data/PlayerData.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "gameplay/GameController.h"
#include "services/AdMediationManager.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/pfb_Gameplay.h"
#include "ui/popups/PopupSupport.h"
#include "ui/popups/pfb_Result.h"


void OPPPopup::Awake() {
    if (btnWatchAds) btnWatchAds->OnClick().AddListener([this] { OnWatchAds(); });
    if (btnPlayAgain) btnPlayAgain->OnClick().AddListener([this] { OnPlayAgain(); });
    if (btnClose)
        btnClose->OnClick().AddListener([this] {
            if (auto* result = GetGameObject().GetComponentInParent<pfb_Result>(true)) result->OnClickMask();
        });
    if (!PlayAgainText && btnPlayAgain)
        PlayAgainText = btnPlayAgain->GetGameObject().GetComponentInChildren<engine::Text>(true);

    // Subscribed from Awake to OnDestroy rather than per showing, so hiding the popup does not end
    // the subscription and a knife chosen meanwhile can still update the picture.
    EventHandler::RegisterEvent(EventID::m_choose_skin_knife,
                                Delegate<const KnifeData*>::Bind<&OPPPopup::OnChooseSkinKnife>(this));
    m_Registered = true;
    // The event only reports later choices, so the knife already equipped is drawn here.
    if (PlayerData* profile = Locator::Get<PlayerData>()) ShowKnife(profile->CurrentKnifeId());
}

void OPPPopup::OnDestroy() {
    // Unregisters only what Awake registered, with the same method and object bound; a
    // subscription left behind would point at a destroyed popup.
    if (m_Registered)
        EventHandler::UnregisterEvent(EventID::m_choose_skin_knife,
                                      Delegate<const KnifeData*>::Bind<&OPPPopup::OnChooseSkinKnife>(this));
    m_Registered = false;
}

void OPPPopup::OnEnable() {
    popup_support::PlayClip(Intro, IntroClip);
    SoundManager::Play(SoundManager::SoundType::OPP_SHOW);
    RevealControls();
}

// The ad offer shows at once, the close button after kCloseDelay, the replay only after kPlayAgainReady.
void OPPPopup::RevealControls() {
    if (btnPlayAgain) {
        // Locked again at every showing, since the previous one may have left the button enabled.
        btnPlayAgain->SetInteractable(false);
        if (PlayAgainText) {
            // Drops a fade still pending from an earlier showing before the caption is made
            // transparent again, so that two fades do not drive one alpha.
            engine::KillTweens(*PlayAgainText);
            Utils::ChangeAlpha(*PlayAgainText, 0.0f);
            // The callback runs seconds later, so it holds an ObjectRef and checks it instead of
            // keeping a raw pointer to a button that may be destroyed by then.
            engine::ObjectRef<engine::Button> button(btnPlayAgain);
            // The fade starts after 2.5 s and lasts 0.7 s, so the button unlocks at 3.2 s, when
            // its caption is fully visible.
            engine::TweenAlpha(*PlayAgainText, 1.0f, kPlayAgainFade)
                .SetDelay(kPlayAgainDelay)
                .OnComplete([button] {
                    if (engine::Button* b = button.Get()) b->SetInteractable(true);
                });
        } else {
            engine::ObjectRef<engine::Button> button(btnPlayAgain);
            // With no caption to fade, a plain timer of kPlayAgainReady, 2.5 + 0.7 = 3.2 s,
            // unlocks the button at the same moment.
            engine::TweensOf(btnPlayAgain->GetGameObject())
                .DelayedCall(
                    kPlayAgainReady,
                    [button] {
                        if (engine::Button* b = button.Get()) b->SetInteractable(true);
                    },
                    false)
                .SetTarget(btnPlayAgain->GetGameObject());
        }
    }
    if (btnClose) {
        engine::Transform& close = btnClose->GetGameObject().GetTransform();
        engine::KillTweens(close);
        // Set to zero right away so the button is hidden during the 1.3 s delay; it then grows for
        // 0.7 s and is full size at 2.0 s.
        close.SetLocalScale({0.0f, 0.0f, 0.0f});
        engine::TweenScale(close, 1.0f, kCloseGrow).From(0.0f).SetDelay(kCloseDelay);
    }
}

void OPPPopup::OnWatchAds() {
    SoundManager::PlayClick();
    AnalyticsManager::LogEvent("reward_click");
    // OnRevive runs only from the ad's callback. When no ad is ready a toast appears and the popup
    // stays open for another choice.
    popup_support::WatchRewardedAd(*this, &OPPPopup::OnRevive, btnWatchAds);
}

void OPPPopup::OnRevive() {
    if (auto* result = GetGameObject().GetComponentInParent<pfb_Result>(true))
        result->ActiveNormalPopup(false);
    if (GameController* level = Locator::Get<GameController>()) {
        // The flag and the knives are set before OnRevive, so the level resumes with both in
        // place: with 0 hits left it goes on with 5.
        level->isRevived = true;
        level->SetTimeHits(level->TimeHits() + kReviveKnives);
        level->OnRevive();
    }
    if (UIManager* screens = Locator::Get<UIManager>())
        if (pfb_Gameplay* hud = screens->pfb_Gameplay.Get()) hud->ShowButtonBoosterTime(false);
}

void OPPPopup::OnPlayAgain() {
    SoundManager::PlayClick();
    if (auto* result = GetGameObject().GetComponentInParent<pfb_Result>(true))
        result->ActiveNormalPopup(false);
    if (GameController* level = Locator::Get<GameController>()) level->OnRestart();
}

void OPPPopup::OnChooseSkinKnife(const KnifeData* knife) {
    if (knife) ShowKnife(knife->Id);
}

void OPPPopup::ShowKnife(const int knifeId) {
    ConfigController* configs = Locator::Get<ConfigController>();
    // Without the image or the configs the present picture stays as it is.
    if (!WeaponImg || !configs) return;
    WeaponImg->SetSprite(configs->SpriteKnifeConfig.GetSpiteById(knifeId));
}
