#include "ui/popups/RewardPopup.h"

#include <cstdint>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/KnifeData.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "gameplay/GameController.h"
#include "services/AdMediationManager.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/levelunlock/pfb_LevelUnlockReward.h"
#include "ui/popups/PopupSupport.h"
#include "ui/popups/UI_RewardCoinItem.h"
#include "ui/popups/UI_RewardKnifeItem.h"
#include "ui/popups/pfb_Result.h"

namespace {

void SetActive(engine::Component* component, const bool active) {
    if (component) component->GetGameObject().SetActive(active);
}

bool IsDrawnKind(const REWARD_TYPE type) {
    return type == REWARD_TYPE::WEAPON_TYPE1 || type == REWARD_TYPE::WEAPON_TYPE2 ||
           type == REWARD_TYPE::WEAPON_TYPE3;
}

// The knife a reward names, drawn first (and kept in the reward) when it names none yet.
const KnifeData* KnifeOf(RewardItem& reward, const ConfigController& configs) {
    if (reward.Id <= 0) {
        const KnifeData* drawn = GameController::GetKnifeByType(static_cast<int>(reward.REWARD_TYPE));
        if (drawn) reward.Id = drawn->Id;
        return drawn;
    }
    return configs.KnifeConfig.GetKnifeDataById(reward.Id);
}

}  // namespace

void RewardPopup::Awake() {
    if (btnClaim) btnClaim->OnClick().AddListener([this] { OnClaim(); });
    if (btnWatchAds) btnWatchAds->OnClick().AddListener([this] { OnWatchAds(); });
}

void RewardPopup::OnEnable() {
    popup_support::PlayClip(Intro, IntroClip);
    SoundManager::Play(SoundManager::SoundType::EARN_REWARD_02);
}

// Knife rewards of the three drawn kinds get their knife here; a reward of the third kind can only come
// from a challenge left without its own end popup. With several rewards of one sort the tile shows the
// last one.
void RewardPopup::SetUp(const END_STATE state) {
    _endstate = state;
    SetActive(UI_RewardCoinItem, false);
    SetActive(UIRewardKnifeItem, false);
    SetActive(btnWatchAds, !isEarnX2Reward);
    if (state != END_STATE::WIN_BONUS) return;
    GameController* level = Locator::Get<GameController>();
    const ConfigController* configs = Locator::Get<ConfigController>();
    if (!level || !configs) return;
    for (RewardItem& reward : level->ListRewardItem) {
        if (reward.REWARD_TYPE == REWARD_TYPE::COIN) {
            SetActive(UI_RewardCoinItem, true);
            if (UI_RewardCoinItem) UI_RewardCoinItem->Setup(reward.number);
        } else if (IsDrawnKind(reward.REWARD_TYPE)) {
            const KnifeData* knife = KnifeOf(reward, *configs);
            if (!knife) continue;
            SetActive(UIRewardKnifeItem, true);
            if (UIRewardKnifeItem) UIRewardKnifeItem->Setup(*knife, reward.number);
        }
    }
}

void RewardPopup::OnWatchAds() {
    SoundManager::PlayClick();
    AnalyticsManager::LogEvent("reward_click");
    popup_support::WatchRewardedAd(*this, &RewardPopup::OnEarnX2Reward, btnWatchAds);
}

void RewardPopup::OnEarnX2Reward() {
    if (isEarnX2Reward) return;
    isEarnX2Reward = true;
    if (GameController* level = Locator::Get<GameController>())
        for (RewardItem& reward : level->ListRewardItem) reward.number *= 2;
    SetUp(END_STATE::WIN_BONUS);
}

// Coins are credited at once and fly to the counter; pieces are credited at once and saved. The
// emptied list is written too, so a later start inside a challenge mode (which reads the file) cannot
// pay the same rewards again.
void RewardPopup::OnClaim() {
    SoundManager::PlayClick();
    GetGameObject().SetActive(false);
    if (auto* result = GetGameObject().GetComponentInParent<pfb_Result>(true))
        result->ActiveNormalPopup(false);
    isEarnX2Reward = false;

    GameController* level = Locator::Get<GameController>();
    ConfigController* configs = Locator::Get<ConfigController>();
    if (!level) return;
    const auto coins = static_cast<int>(popup_support::CreditKnifePieces(level->ListRewardItem));
    if (coins != 0) popup_support::PayCoinsWithFlight(coins, true);
    EventHandler::ExecuteEvent(EventID::m_save_data);
    level->ListRewardItem.clear();
    if (configs) configs->SaveDataReward();
    // A prize of the chest level just won is offered as after any won level; its panel moves on.
    const UIManager* screens = Locator::Get<UIManager>();
    pfb_LevelUnlockReward* prizes = screens ? screens->pfb_LevelUnlockReward.Get() : nullptr;
    if (prizes && prizes->ShowPopupVer2()) return;
    level->OnNextLevel();
}
