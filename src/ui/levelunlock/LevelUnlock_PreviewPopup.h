#pragma once

#include "data/LevelPrizeData.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

class LevelPrizeItemUI;

// The large view of one prize: the knife tile, the coin tile, or the every-level coin gift.
class LevelUnlock_PreviewPopup : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("ItemPreview_Weapon", &LevelUnlock_PreviewPopup::ItemPreview_Weapon)
            .Add("ItemPreview_Coin", &LevelUnlock_PreviewPopup::ItemPreview_Coin)
            .Add("Item_CoinEveryLevel", &LevelUnlock_PreviewPopup::Item_CoinEveryLevel);
    }

    // Shows `prize_data` (a table record, or one the caller keeps alive) on the tile of its kind.
    void Setup(const LevelPrizeData* prize_data, bool isCoinNomalLevel);

    LevelPrizeItemUI* ItemPreview_Weapon = nullptr;
    LevelPrizeItemUI* ItemPreview_Coin = nullptr;
    LevelPrizeItemUI* Item_CoinEveryLevel = nullptr;
    const LevelPrizeData* CurrentData = nullptr;

protected:
    // Whenever it shows, the HUD refreshes its next-prize button.
    void OnEnable() override;
};
