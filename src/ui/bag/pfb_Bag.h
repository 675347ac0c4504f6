#pragma once

#include <cstdint>
#include <string>

#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "engine/routine/Routine.h"
#include "ui/UIBehavior.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class PageSwiper;

// The knife bag: every knife of the catalogue as a tile, twelve to a page, the preview of the chosen
// knife, the chest button and the coin gift (a countdown, then a rolling amount paid after a rewarded
// ad). Built once; hiding it only switches its canvas, so the gift's routines keep running.
class pfb_Bag : public UIBehavior {
public:
    static constexpr int kTilesPerPage = 12;
    static constexpr std::int32_t kChestPrice = 1000;
    static constexpr std::int32_t kGiftCooldownSeconds = 300;
    static constexpr int kLuckyCoinMin = 1000;
    static constexpr int kLuckyCoinMax = 3500;
    static constexpr double kRollSeconds = 0.3;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("UIKnivesZone", &pfb_Bag::UIKnivesZone)
            .Add("DotZone", &pfb_Bag::DotZone)
            .Add("UIKnivesList", &pfb_Bag::UIKnivesList)
            .Add("UIKnifeItem", &pfb_Bag::UIKnifeItem)
            .Add("DotPref", &pfb_Bag::DotPref)
            .Add("PageSwiper", &pfb_Bag::PageSwiper)
            .Add("btnClose", &pfb_Bag::btnClose)
            .Add("btnWatchAdsToEarnCoin", &pfb_Bag::btnWatchAdsToEarnCoin)
            .Add("btnOpenChest", &pfb_Bag::btnOpenChest)
            .Add("CoinText", &pfb_Bag::CoinText)
            .Add("LuckyCoinText", &pfb_Bag::LuckyCoinText)
            .Add("TimeText", &pfb_Bag::TimeText)
            .Add("IconNotiOpenChest", &pfb_Bag::IconNotiOpenChest)
            .Add("CoinAds_Icon", &pfb_Bag::CoinAds_Icon)
            .Add("TimeToAllowedWatchAds", &pfb_Bag::TimeToAllowedWatchAds);
    }

    // Coins and the chest badge (1000 coins or more); on every show and on "update_coin".
    void UpdateUI() override;
    void OpenChest();
    void WatchToEarnCoin();
    // "MM : SS" of a number of seconds.
    static std::string TimeCaption(std::int32_t seconds);
    // Pages for a catalogue of `knives` knives.
    static int PageCount(int knives) {
        return knives <= 0 ? 1 : (knives + kTilesPerPage - 1) / kTilesPerPage;
    }

    engine::Transform* UIKnivesZone = nullptr;
    engine::Transform* DotZone = nullptr;
    engine::PrefabRef UIKnivesList;
    engine::PrefabRef UIKnifeItem;
    engine::PrefabRef DotPref;
    ::PageSwiper* PageSwiper = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnWatchAdsToEarnCoin = nullptr;
    engine::Button* btnOpenChest = nullptr;
    engine::Text* CoinText = nullptr;
    engine::Text* LuckyCoinText = nullptr;
    engine::Text* TimeText = nullptr;
    engine::GameObject* IconNotiOpenChest = nullptr;
    engine::GameObject* CoinAds_Icon = nullptr;
    std::int32_t TimeToAllowedWatchAds = kGiftCooldownSeconds;
    std::int32_t LuckyCoin = kLuckyCoinMin;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BuildPages();
    void WireButtons();
    void OnCoinGiftPaid();
    void WriteTime();
    engine::Routine CountDown();
    engine::Routine RollLuckyCoin();
    bool m_Registered = false;
};
