/*
 * Builds the bag's pages, dots and button handlers once in Start, then runs the coin gift as two
 * routines that hand over to each other. CountDown lowers TimeToAllowedWatchAds with the gift
 * button disabled, then starts RollLuckyCoin, which keeps redrawing LuckyCoin. When the ad's
 * callback arrives, OnCoinGiftPaid stops the rolling, pays the amount standing at that moment and
 * starts CountDown again. The coin text and chest badge are refreshed apart from that cycle,
 * through m_update_coin.
 */
#include "ui/bag/pfb_Bag.h"

#include <cstdio>
#include <vector>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "data/TableRandom.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdMediationManager.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/bag/UIKnifeItem.h"
#include "ui/pager/PageSwiper.h"
#include "ui/pfb_Gameplay.h"
#include "ui/popups/PopupSupport.h"
#include "ui/popups/pfb_Reward.h"

namespace {

void SetActive(engine::GameObject* object, const bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// 300 gives "05 : 00" and 65 gives "01 : 05". Minutes are not carried into hours, so 3600 gives
// "60 : 00".
std::string pfb_Bag::TimeCaption(const std::int32_t seconds) {
    char text[24];
    std::snprintf(text, sizeof text, "%02d : %02d", seconds / 60, seconds % 60);
    return text;
}

void pfb_Bag::Start() {
    BuildPages();
    WireButtons();
    EventHandler::RegisterEvent(EventID::m_update_coin, Delegate<>::Bind<&pfb_Bag::UpdateUI>(this));
    m_Registered = true;
    StartRoutine(CountDown());
    UpdateUI();
}

void pfb_Bag::OnDestroy() {
    if (m_Registered)
        EventHandler::UnregisterEvent(EventID::m_update_coin, Delegate<>::Bind<&pfb_Bag::UpdateUI>(this));
    m_Registered = false;
}

// Pages side by side, page i (from 0) at x = i x the pager's page width, so that the pager's resting
// place WidthConfig * (1 - page) shows page `page`.
void pfb_Bag::BuildPages() {
    const ConfigController* configs = Locator::Get<ConfigController>();
    if (!configs || !UIKnivesZone) return;
    const std::vector<KnifeData>& knives = configs->KnifeConfig.ListKnifeData;
    // Rounds up: 24 knives need 2 pages and 25 need 3. An empty catalogue still gets one page, so
    // the pager has something to rest on.
    const int pages = PageCount(static_cast<int>(knives.size()));
    const float width = PageSwiper ? static_cast<float>(PageSwiper->WidthConfig) : 720.0f;
    engine::Resources& resources = GetRuntime().GetResources();
    std::vector<engine::GameObject*> pageObjects;
    for (int page = 0; page < pages; ++page) {
        engine::GameObject* made = resources.Instantiate(UIKnivesList.name, &UIKnivesZone->GetGameObject());
        // The tile loop below indexes pageObjects by knife number, so it may only run when every
        // page was made.
        if (!made) return;
        // Named by number so that scenario paths can reach every page and tile.
        made->SetName("Page" + std::to_string(page + 1));
        // Only x is computed; y stays as the prefab has it. At a width of 720 the third page sits
        // at 1440.
        if (auto* rect = made->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({width * static_cast<float>(page), rect->AnchoredPosition().y});
        pageObjects.push_back(made);
        if (!DotZone) continue;
        engine::GameObject* dot = resources.Instantiate(DotPref.name, &DotZone->GetGameObject());
        if (PageSwiper && dot) PageSwiper->InnerDots.push_back(dot->GetComponent<engine::Image>());
    }
    // Tiles follow catalogue order: knives 0 to 11 go to the first page, and index 12 opens the
    // second.
    for (std::size_t i = 0; i < knives.size(); ++i) {
        engine::GameObject* made = resources.Instantiate(UIKnifeItem.name, pageObjects[i / kTilesPerPage]);
        if (made) made->SetName("Knife" + std::to_string(knives[i].Id));
        // The leading :: is needed because inside this class the plain name means the prefab
        // member, not the tile class. The tile keeps the address of knives[i], so ListKnifeData
        // must not be reallocated while tiles are alive.
        if (auto* tile = made ? made->GetComponent<::UIKnifeItem>() : nullptr) tile->Init(knives[i]);
    }
    // The pager is refreshed last, once its dots and page count are both in place.
    if (PageSwiper) {
        PageSwiper->totalPages = pages;
        PageSwiper->UpdateDot();
    }
}

void pfb_Bag::WireButtons() {
    if (btnClose)
        btnClose->OnClick().AddListener([this] {
            SoundManager::PlayClick();
            if (UIManager* screens = Locator::Get<UIManager>())
                if (UIBehavior* hud = screens->pfb_Gameplay.Base()) hud->ActiveNormalPopup(true);
            ActiveNormalPopup(false);
        });
    if (btnOpenChest) btnOpenChest->OnClick().AddListener([this] { OpenChest(); });
    if (btnWatchAdsToEarnCoin) btnWatchAdsToEarnCoin->OnClick().AddListener([this] { WatchToEarnCoin(); });
}

void pfb_Bag::UpdateUI() {
    const PlayerData* player = Locator::Get<PlayerData>();
    if (!player) return;
    if (CoinText) CoinText->SetText(std::to_string(player->Coin()));
    // The same test as in OpenChest, so the badge lights when the chest can be afforded: on at
    // 1000 coins, off at 999.
    SetActive(IconNotiOpenChest, player->Coin() >= kChestPrice);
}

void pfb_Bag::OpenChest() {
    AnalyticsManager::LogEvent("weaponbuy");
    SoundManager::PlayClick();
    const PlayerData* player = Locator::Get<PlayerData>();
    UIManager* screens = Locator::Get<UIManager>();
    pfb_Reward* chest = screens ? screens->pfb_Reward.Get() : nullptr;
    if (!player || !chest || player->Coin() < kChestPrice) {
        popup_support::ShowNotEnoughGold(btnOpenChest);
        return;
    }
    // The price has only been checked here, not deducted. The reward screen is shown first and
    // then takes over through OnOpenChest.
    chest->ActiveNormalPopup(true);
    chest->OnOpenChest();
}

void pfb_Bag::WatchToEarnCoin() {
    AnalyticsManager::LogEvent("reward_bag_click");
    AnalyticsManager::LogEvent("reward_click");
    AdMediationManager* ads = Locator::Get<AdMediationManager>();
    if (!ads || !ads->IsRewardReady()) {
        popup_support::ShowAdsNotReady(btnWatchAdsToEarnCoin);
        return;
    }
    // The ad may outlast the bag, so the callback holds an ObjectRef and does nothing once the bag
    // is gone.
    ads->ShowRewardAd([self = engine::ObjectRef<pfb_Bag>(this)](bool) {
        if (pfb_Bag* bag = self.Get()) bag->OnCoinGiftPaid();
    });
}

// The amount showing now is paid (rolling goes on during the ad); it is credited at once and flies.
void pfb_Bag::OnCoinGiftPaid() {
    // Rolling must stop before LuckyCoin is read, and the old loop must not run beside the new
    // countdown, where it would keep changing the amount.
    StopAllRoutines();
    popup_support::PayCoinsWithFlight(LuckyCoin, true);
    // The counter is at 0 after the previous countdown; without this reset the next one would end
    // after a single second.
    TimeToAllowedWatchAds = kGiftCooldownSeconds;
    StartRoutine(CountDown());
}

void pfb_Bag::WriteTime() {
    if (TimeText) TimeText->SetText(TimeCaption(TimeToAllowedWatchAds));
}

engine::Routine pfb_Bag::CountDown() {
    if (TimeText) TimeText->GetGameObject().SetActive(true);
    if (LuckyCoinText) LuckyCoinText->GetGameObject().SetActive(false);
    SetActive(CoinAds_Icon, false);
    if (btnWatchAdsToEarnCoin) btnWatchAdsToEarnCoin->SetInteractable(false);
    WriteTime();
    while (true) {
        co_await engine::WaitForSeconds(1.0);
        // Zero is tested after the wait and before the decrement, so "00 : 00" stays up for a full
        // second: from 300, rolling starts after 301 waits.
        if (TimeToAllowedWatchAds != 0) {
            --TimeToAllowedWatchAds;
            WriteTime();
            continue;
        }
        if (TimeText) TimeText->GetGameObject().SetActive(false);
        // The countdown ends as soon as it has started the rolling, so the two loops do not
        // overlap.
        StartRoutine(RollLuckyCoin());
        co_return;
    }
}

engine::Routine pfb_Bag::RollLuckyCoin() {
    if (LuckyCoinText) LuckyCoinText->GetGameObject().SetActive(true);
    SetActive(CoinAds_Icon, true);
    if (TimeText) TimeText->GetGameObject().SetActive(false);
    if (btnWatchAdsToEarnCoin) btnWatchAdsToEarnCoin->SetInteractable(true);
    // This loop has no exit of its own; StopAllRoutines in OnCoinGiftPaid ends it. LuckyCoin is
    // the real offer and the text only mirrors it, so both change together before each wait.
    while (true) {
        LuckyCoin = TableRandom().Range(kLuckyCoinMin, kLuckyCoinMax + 1);
        if (LuckyCoinText) LuckyCoinText->SetText(std::to_string(LuckyCoin));
        co_await engine::WaitForSeconds(kRollSeconds);
    }
}
