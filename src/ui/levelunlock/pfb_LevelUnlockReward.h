#pragma once

#include <vector>

#include "data/LevelPrizeData.h"
#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "ui/UIBehavior.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
class LevelPrizeItemUI;
class LevelUnlock_PreviewPopup;
class PageSwiper;

// The level prizes: every prize of the table as a tile, three to a page, and the large preview of the
// prize of the level just won. Claiming in the preview slides the list in, on the page of that level,
// with the button that goes on to the next level. Built once; tiles follow the table.
class pfb_LevelUnlockReward : public UIBehavior {
public:
    static constexpr int kTilesPerPage = 3;
    static constexpr std::int32_t kResetCoins = 500;
    static constexpr float kSlideDistance = 5000.0f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("LevelUnlock_PrizeListUI", &pfb_LevelUnlockReward::LevelUnlock_PrizeListUI)
            .Add("DotPref", &pfb_LevelUnlockReward::DotPref)
            .Add("LevelPrizeItemUI_Coin", &pfb_LevelUnlockReward::LevelPrizeItemUI_Coin)
            .Add("LevelPrizeItemUI_Weapon", &pfb_LevelUnlockReward::LevelPrizeItemUI_Weapon)
            .Add("Popup", &pfb_LevelUnlockReward::Popup)
            .Add("DotZone", &pfb_LevelUnlockReward::DotZone)
            .Add("PreviewPopup", &pfb_LevelUnlockReward::PreviewPopup)
            .Add("btnClose", &pfb_LevelUnlockReward::btnClose)
            .Add("btnCloseAndNextLevel", &pfb_LevelUnlockReward::btnCloseAndNextLevel)
            .Add("PageSwiper", &pfb_LevelUnlockReward::PageSwiper)
            .Add("TF_Title", &pfb_LevelUnlockReward::TF_Title);
    }

    // Offers the prize of the level just won; false when there is none (the caller goes on itself).
    bool ShowPopupVer2();
    void ActivePreview(bool active);
    void DoAnimAfterReceivingFirstGift();
    void SnapAndShowPopup();
    void ShowLevelCoinPopup();
    int GetSnapPage() const;
    // "reset_level": every prize already reached becomes a fresh 500-coin prize.
    void ResetLevel();
    void ActiveNormalPopup(bool active) override;
    static int PageCount(int prizes) {
        return prizes <= 0 ? 1 : (prizes + kTilesPerPage - 1) / kTilesPerPage;
    }

    engine::PrefabRef LevelUnlock_PrizeListUI;
    engine::PrefabRef DotPref;
    engine::PrefabRef LevelPrizeItemUI_Coin;
    engine::PrefabRef LevelPrizeItemUI_Weapon;
    engine::Transform* Popup = nullptr;
    engine::Transform* DotZone = nullptr;
    LevelUnlock_PreviewPopup* PreviewPopup = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnCloseAndNextLevel = nullptr;
    ::PageSwiper* PageSwiper = nullptr;
    engine::Transform* TF_Title = nullptr;
    std::vector<LevelPrizeItemUI*> ListLevelPrizeItemUI;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildList();
    void WireButtons();
    LevelPrizeItemUI* MakeTile(const LevelPrizeData& prize, engine::GameObject& page);
    static void PopButton(engine::Button* button, float delay);
    // The every-level coin gift the preview shows; it is no table record.
    LevelPrizeData m_LevelCoinPrize;
    std::vector<engine::GameObject*> m_Pages;
    bool m_Registered = false;
};
