/*
 * Runs the chest popup from purchase to closing. A single chest is paid for here and shown in the
 * congratulation view, while ten chests are handed over to the ten-knife panel after a coin check.
 * Both ways of closing after a claim end in OnOutroStopped, which hides the congratulation view
 * and then the panel.
 */
#include "ui/popups/pfb_Reward.h"

#include <span>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "data/PurchaseLedger.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "gameplay/GameController.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/reward/pfb_MultiKnifeReward.h"
#include "ui/popups/CongratulationPopup.h"
#include "ui/popups/PopupSupport.h"

void pfb_Reward::Start() {
    if (btnOpenChest) btnOpenChest->OnClick().AddListener([this] { OnOpenChest(); });
    if (btnClaim) btnClaim->OnClick().AddListener([this] { OnClaim(); });
    if (btnBuyX10) btnBuyX10->OnClick().AddListener([this] { OnBuyX10(); });
    if (PD_Outro) PD_Outro->SetStoppedCallback([this](engine::Animator&) { OnOutroStopped(); });
}

void pfb_Reward::ActiveNormalPopup(const bool active) {
    UIBehavior::ActiveNormalPopup(active);
    if (!active || !PD_Intro) return;
    // Stopping first lets the intro start over when the panel is shown again while it is still
    // playing.
    PD_Intro->Stop();
    popup_support::PlayClip(PD_Intro, IntroClip);
}

void pfb_Reward::UpdateUI() {
    const PlayerData* player = Locator::Get<PlayerData>();
    // Equivalent to at least kTenChestPrice: 9999 coins leave the button disabled and 10000 enable
    // it. Without player data it is disabled too.
    if (btnBuyX10) btnBuyX10->SetInteractable(player && player->Coin() > kTenChestPrice - 1);
}

void pfb_Reward::OnOpenChest() {
    AnalyticsManager::LogEvent("weaponbuy");
    PlayerData* player = Locator::Get<PlayerData>();
    ConfigController* configs = Locator::Get<ConfigController>();
    // Exactly 1000 coins are enough and 999 are not; missing player data or configs end in the
    // same notice.
    if (!player || !configs || player->Coin() < kChestPrice) {
        popup_support::ShowNotEnoughGold(btnOpenChest);
        return;
    }
    AnalyticsManager::LogEvent("weaponsuccess");
    const KnifeData* knife = GameController::GetKnifeByType(static_cast<int>(REWARD_TYPE::WEAPON_TYPE3));
    // The draw comes before the payment, so when it yields no knife the method leaves with no
    // coins spent.
    if (!knife) return;
    const RewardItem piece{REWARD_TYPE::NONE, knife->Id, 1};
    // Price and piece go to the ledger in one call, ahead of the confetti and the view, so the
    // purchase does not depend on any animation finishing.
    PurchaseLedger::Commit(*player, configs->UserKnifeConfig, kChestPrice, std::span(&piece, 1));
    for (engine::Animator* confetti : {fxConfetti1, fxConfetti2}) {
        if (!confetti) continue;
        confetti->Stop();
        popup_support::PlayClip(confetti, ConfettiClip);
    }
    OnUpdateReward(*knife, 1);
    EventHandler::ExecuteEvent(EventID::m_update_knife_data, static_cast<int>(knife->Id));
    EventHandler::ExecuteEvent(EventID::m_save_data);
}

void pfb_Reward::OnBuyX10() {
    AnalyticsManager::LogEvent("weaponbuy");
    const PlayerData* player = Locator::Get<PlayerData>();
    UIManager* screens = Locator::Get<UIManager>();
    pfb_MultiKnifeReward* tenChest = screens ? screens->pfb_MultiKnifeReward.Get() : nullptr;
    // This check only decides whether to switch panels. The price is passed on to
    // OnBuyWeaponAmount below, so deducting it here as well would charge the player twice.
    if (!player || !tenChest || player->Coin() < kTenChestPrice) {
        popup_support::ShowNotEnoughGold(btnOpenChest);
        return;
    }
    AnalyticsManager::LogEvent("weaponsuccess");
    if (CongratulationPopup) CongratulationPopup->GetGameObject().SetActive(false);
    ActiveNormalPopup(false);
    tenChest->ActiveNormalPopup(true);
    tenChest->OnBuyWeaponAmount(kTenChestCount, kTenChestPrice);
}

void pfb_Reward::OnUpdateReward(const KnifeData& data, const int number) {
    if (CongratulationPopup) {
        CongratulationPopup->GetGameObject().SetActive(true);
        CongratulationPopup->OnUpdateReward(data, number);
    }
    // Held by value, so the remembered knife does not depend on the caller's object staying alive.
    LuckyKnife = data;
    SoundManager::Play(SoundManager::SoundType::EARN_REWARD_01);
}

// When the outro starts, the method returns and leaves the hiding to the stopped callback
// registered in Start. In every other case it hides the views at once, so a missing or inactive
// animator cannot keep the panel open.
void pfb_Reward::OnClaim() {
    SoundManager::PlayClick();
    // The outro plays on the congratulation view; with the view hidden there is nothing to play.
    if (PD_Outro && PD_Outro->IsActiveAndEnabled() && PD_Outro->Play(OutroClip)) return;
    OnOutroStopped();
}

void pfb_Reward::OnOutroStopped() {
    if (CongratulationPopup) CongratulationPopup->GetGameObject().SetActive(false);
    ActiveNormalPopup(false);
}
