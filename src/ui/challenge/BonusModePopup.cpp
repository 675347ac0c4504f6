/*
 * Shows what a challenge has earned and settles it in one of two ways. SetUp fills the popup from
 * the GameController's ListRewardItem, the shared pending list, settles which knife each open
 * knife reward stands for, and saves. OnClaim credits that list and returns to normal mode, while
 * the ad path ends in OnPlayAgainRewarded, which drops the list and sets the challenge level back
 * to 1. Both empty the list and save it before calling OnRestart.
 */
#include "ui/challenge/BonusModePopup.h"

#include <cstdint>
#include <string>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/KnifeData.h"
#include "data/PlayerData.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/GameController.h"
#include "services/AdMediationManager.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/challenge/UI_ItemCoin.h"
#include "ui/pfb_Gameplay.h"
#include "ui/popups/PopupSupport.h"
#include "ui/popups/pfb_Result.h"
#include "ui/reward/UI_ItemWeapon.h"

namespace {

void SetActive(engine::Component* component, const bool active) {
    if (component) component->GetGameObject().SetActive(active);
}

}  // namespace

void BonusModePopup::Awake() {
    // The click handlers hold an ObjectRef rather than this, so a click arriving after the popup
    // is destroyed does nothing.
    const engine::ObjectRef<BonusModePopup> self(this);
    if (btnClaim)
        btnClaim->OnClick().AddListener([self] {
            if (BonusModePopup* popup = self.Get()) popup->OnClaim();
        });
    if (btnPlayAgain)
        btnPlayAgain->OnClick().AddListener([self] {
            if (BonusModePopup* popup = self.Get()) popup->OnWatchAdsToPlayAgain();
        });
}

void BonusModePopup::OnEnable() {
    SoundManager::Play(SoundManager::SoundType::EARN_REWARD_02);
    engine::Transform& transform = GetGameObject().GetTransform();
    // A pop still running from an earlier showing would fight the new one over the same scale.
    engine::KillTweens(transform);
    engine::TweenScale(transform, 1.0f, kPopSeconds).From(0.0f);
}

void BonusModePopup::SetUp() {
    const GAME_MODE mode = game_flow::Mode();
    const PlayerData* profile = Locator::Get<PlayerData>();
    const ConfigController* configs = Locator::Get<ConfigController>();
    // Outside a challenge mode the table is null, and the level text and play-again button stay as
    // they were. At level 4 of 10 the text is "4/10" with the button shown; at 10 of 10 the button
    // is hidden.
    if (const LevelTableConfig* table =
            configs && IsChallengeMode(mode) ? configs->ChallengeTable(mode) : nullptr;
        table && profile) {
        const int count = static_cast<int>(table->ListLevelData.size());
        const int level = profile->LevelChallengeMode();
        SetActive(btnPlayAgain, level != count);
        if (LevelText) LevelText->SetText(std::to_string(level) + "/" + std::to_string(count));
    }
    // Hiding the tiles also marks them as free: the search below takes the first inactive one.
    for (UI_ItemWeapon* tile : ListItemWeapon) SetActive(tile, false);
    SetActive(ItemCoin, false);

    GameController* level = Locator::Get<GameController>();
    if (!level || !configs) return;
    // The count includes coin rewards, which use no weapon tile, so it is an upper bound on the
    // tiles needed.
    EnsureTiles(level->ListRewardItem.size());
    const SpriteKnifeConfig& sprites = configs->SpriteKnifeConfig;
    float delay = 0.0f;
    for (RewardItem& reward : level->ListRewardItem) {
        if (reward.REWARD_TYPE == REWARD_TYPE::COIN) {
            SetActive(ItemCoin, true);
            if (ItemCoin) ItemCoin->SetUp(reward.number);
            continue;
        }
        // An Id of 0 or less means no knife has been drawn yet. The reward is a reference into the
        // pending list, so the drawn id stays there: a second SetUp shows the same knife, and
        // OnClaim passes that id on to be credited.
        if (reward.Id <= 0)
            if (const KnifeData* drawn = GameController::GetKnifeByType(static_cast<int>(reward.REWARD_TYPE)))
                reward.Id = drawn->Id;
        const KnifeData* knife = configs->KnifeConfig.GetKnifeDataById(reward.Id);
        UI_ItemWeapon* tile = nullptr;
        for (UI_ItemWeapon* candidate : ListItemWeapon)
            if (candidate && !candidate->GetGameObject().ActiveSelf()) {
                tile = candidate;
                break;
            }
        // A reward without a known knife or a free tile is only left off the screen; it stays in
        // the pending list.
        if (!knife || !tile) continue;
        const SpriteKnifeData* look = sprites.GetSpriteKnifeDataById(knife->Id);
        tile->SetUp(sprites.GetSpiteById(knife->Id),
                    sprites.GetBGSpriteByRarity(static_cast<int>(knife->KNIFE_RARITY)), reward.number,
                    look ? look->EulerAngleZ : 0.0f, look ? look->ScaleValue : 1.0f);
        // Activating the tile takes it out of the free ones; otherwise the next reward would pick
        // it again and overwrite it.
        tile->GetGameObject().SetActive(true);
        tile->Show(delay);
        // Only tiles that are shown advance the delay, so they pop at 0, 0.1 and 0.2 seconds
        // without a gap for a coin reward between them.
        delay += kTileStagger;
    }
    // The drawn knives are part of the pending list from now on.
    configs->SaveDataReward();
}

// Tiles are made once and reused: the list only grows.
void BonusModePopup::EnsureTiles(const std::size_t count) {
    if (ItemWeapon_Pref.Empty() || !ContentZone) return;
    engine::Resources& resources = GetRuntime().GetResources();
    while (ListItemWeapon.size() < count) {
        engine::GameObject* object = resources.Instantiate(ItemWeapon_Pref.name, ContentZone);
        UI_ItemWeapon* tile = object ? object->GetComponent<UI_ItemWeapon>() : nullptr;
        // Giving up here matters: the list would not grow, and the loop would never end.
        if (!tile) return;
        // New tiles start inactive, because SetUp treats an inactive tile as free.
        object->SetActive(false);
        ListItemWeapon.push_back(tile);
    }
}

void BonusModePopup::HideWithResult() {
    GetGameObject().SetActive(false);
    if (auto* result = GetGameObject().GetComponentInParent<pfb_Result>(true))
        result->ActiveNormalPopup(false);
}

// Everything is credited and saved before the restart and the coin flight show it.
void BonusModePopup::OnClaim() {
    SoundManager::PlayClick();
    HideWithResult();
    // The mode changes before OnRestart at the end, so the restart already finds normal mode.
    if (IGameFlow* flow = Locator::Get<IGameFlow>()) flow->SetGAME_MODE(GAME_MODE::NORMAL_MODE);
    UIManager* screens = Locator::Get<UIManager>();
    if (screens && screens->pfb_Gameplay) screens->pfb_Gameplay->CheckNotificationChallenge();
    GameController* level = Locator::Get<GameController>();
    if (!level) return;
    level->CurrentLevelData.reset();

    ConfigController* configs = Locator::Get<ConfigController>();
    // This has to read the list before it is cleared below. The returned coin total is kept for
    // the flight, which is skipped when it is 0.
    const std::int64_t coins = popup_support::CreditKnifePieces(level->ListRewardItem);
    level->ListRewardItem.clear();
    // Writes the emptied list over the one SetUp saved, so the claimed rewards are no longer
    // pending.
    if (configs) configs->SaveDataReward();
    EventHandler::ExecuteEvent(EventID::m_save_data);
    if (coins > 0) popup_support::PayCoinsWithFlight(static_cast<int>(coins), true);
    level->OnRestart();
}

void BonusModePopup::OnWatchAdsToPlayAgain() {
    AnalyticsManager::LogEvent("reward_click");
    AnalyticsManager::LogEvent("bonus_reward_click");
    // Nothing is given up yet: the rewards are dropped only in OnPlayAgainRewarded, which is
    // handed over as the callback.
    popup_support::WatchRewardedAd(*this, &BonusModePopup::OnPlayAgainRewarded, btnPlayAgain);
}

void BonusModePopup::OnPlayAgainRewarded() {
    SoundManager::PlayClick();
    HideWithResult();
    GameController* level = Locator::Get<GameController>();
    if (level) level->ListRewardItem.clear();
    if (ConfigController* configs = Locator::Get<ConfigController>()) configs->SaveDataReward();
    // The game mode is left alone, unlike in OnClaim, so the restart stays in the same challenge
    // with its level back at 1.
    if (PlayerData* profile = Locator::Get<PlayerData>()) profile->SetLevelChallengeMode(1);
    if (level) level->OnRestart();
}
