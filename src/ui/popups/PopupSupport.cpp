/*
 * Holds the steps the popups share, as free functions without state. Each looks up its services
 * through the Locator at the time of the call, so a popup need not hold them. Coins take one of
 * two paths: PayCoinsWithFlight credits and animates, while FlyCreditedCoins only animates what
 * the caller has credited.
 */
#include "ui/popups/PopupSupport.h"

#include <spdlog/spdlog.h>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/UIManager.h"
#include "ui/effects/ShowFXCoin.h"
#include "ui/effects/pfb_ShowEffect.h"
#include "ui/popups/pfb_Message.h"

namespace popup_support {

void PlayClip(engine::Animator* animator, const std::string_view clip) {
    if (!animator) return;
    // A failed Play is only logged, with the object's path, so a wrong clip name does not stop the
    // popup.
    if (!animator->Play(clip))
        spdlog::warn("{} has no animation \"{}\"", animator->GetGameObject().Path(), clip);
}

void ShowAdsNotReady(const engine::Button* button) {
    UIManager* screens = Locator::Get<UIManager>();
    pfb_Message* messages = screens ? screens->pfb_Message.Get() : nullptr;
    // The button is needed too, because the toast is placed at its position.
    if (!messages || !button) return;
    messages->ShowTextAdsNotReady(button->GetGameObject().GetTransform().Position());
}

void ShowNotEnoughGold(const engine::Button* button) {
    UIManager* screens = Locator::Get<UIManager>();
    pfb_Message* messages = screens ? screens->pfb_Message.Get() : nullptr;
    if (!messages || !button) return;
    messages->ShowTextNotEnoughGold(button->GetGameObject().GetTransform().Position());
}

void PayCoinsWithFlight(const int coins, const bool isShowAds) {
    UIManager* screens = Locator::Get<UIManager>();
    pfb_ShowEffect* overlay = screens ? screens->pfb_ShowEffect.Get() : nullptr;
    if (overlay && overlay->GetShowFXCoin()) {
        overlay->GetShowFXCoin()->ShowFxCoin(coins, isShowAds);
        // ShowFxCoin has credited the coins on this path; going on to the line below would pay
        // them twice.
        return;
    }
    if (PlayerData* profile = Locator::Get<PlayerData>()) profile->SetCoin(profile->Coin() + coins);
}

void FlyCreditedCoins(const int coins, const bool isShowAds) {
    UIManager* screens = Locator::Get<UIManager>();
    pfb_ShowEffect* overlay = screens ? screens->pfb_ShowEffect.Get() : nullptr;
    // The final false tells ShowFxCoin not to credit. Without an overlay nothing is lost, as the
    // coins are already in the profile.
    if (overlay && overlay->GetShowFXCoin()) overlay->GetShowFXCoin()->ShowFxCoin(coins, isShowAds, false);
}

std::int64_t CreditKnifePieces(const std::vector<RewardItem>& rewards) {
    ConfigController* configs = Locator::Get<ConfigController>();
    std::int64_t coins = 0;
    for (const RewardItem& reward : rewards) {
        // Coins are only summed: rewards of 100 coins, 5 pieces and 50 coins return 150, and the
        // pieces go to the knife.
        if (reward.REWARD_TYPE == REWARD_TYPE::COIN) {
            coins += reward.number;
            continue;
        }
        UserKnifeData* owned = configs ? configs->UserKnifeConfig.GetKnifeDataById(reward.Id) : nullptr;
        // A knife id without an entry is skipped, and the remaining rewards still count.
        if (!owned) continue;
        owned->piece += reward.number;
        // Sent after the pieces are added, so listeners read the new count.
        EventHandler::ExecuteEvent(EventID::m_update_knife_data, static_cast<int>(reward.Id));
    }
    return coins;
}

}  // namespace popup_support
