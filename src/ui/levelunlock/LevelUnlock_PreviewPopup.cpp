/*
 * Picks which of three tiles shows a prize and hands it the record. Setup first switches the other
 * tiles off and the chosen one on, and loads the prize last.
 */
#include "ui/levelunlock/LevelUnlock_PreviewPopup.h"

#include "core/Locator.h"
#include "engine/scene/GameObject.h"
#include "ui/UIManager.h"
#include "ui/levelunlock/LevelPrizeItemUI.h"
#include "ui/pfb_Gameplay.h"

namespace {

void Show(LevelPrizeItemUI* tile, const bool active) {
    if (tile) tile->GetGameObject().SetActive(active);
}

}  // namespace

void LevelUnlock_PreviewPopup::OnEnable() {
    UIManager* screens = Locator::Get<UIManager>();
    if (pfb_Gameplay* hud = screens ? screens->pfb_Gameplay.Get() : nullptr) hud->UpdateBtnUnlockLevel();
}

void LevelUnlock_PreviewPopup::Setup(const LevelPrizeData* prize_data, const bool isCoinNomalLevel) {
    CurrentData = prize_data;
    // A null prize clears CurrentData but leaves the tiles as the last call set them.
    if (!prize_data) return;
    LevelPrizeItemUI* shown = nullptr;
    if (isCoinNomalLevel) {
        shown = Item_CoinEveryLevel;
        Show(ItemPreview_Coin, false);
        Show(ItemPreview_Weapon, false);
    } else {
        shown = prize_data->IsCoinPrize() ? ItemPreview_Coin : ItemPreview_Weapon;
        // Comparing each tile with the chosen one leaves one kind on and the other off.
        Show(ItemPreview_Coin, shown == ItemPreview_Coin);
        Show(ItemPreview_Weapon, shown == ItemPreview_Weapon);
    }
    Show(Item_CoinEveryLevel, isCoinNomalLevel);
    if (shown) shown->LoadData(prize_data);
}
