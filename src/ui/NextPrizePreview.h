#pragma once

#include "data/LevelPrizeData.h"
#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The HUD's small preview of the next level-unlock prize: its icon (coins, or the prize knife's
// picture), the amount and the level that unlocks it. Given its record in `BigData`, then UpdateUI.
class NextPrizePreview final : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("Icon", &NextPrizePreview::Icon)
            .Add("AmountText", &NextPrizePreview::AmountText)
            .Add("LevelText", &NextPrizePreview::LevelText)
            .Add("CoinSprite", &NextPrizePreview::CoinSprite);
    }

    // Shows `BigData`: the coin sprite or the knife's picture, "x" + amount, "Lv " + unlock level.
    void UpdateUI();

    LevelPrizeData BigData;

    engine::Image* Icon = nullptr;
    engine::Text* AmountText = nullptr;
    engine::Text* LevelText = nullptr;
    engine::SpriteRef CoinSprite{"ui_icon_coin"};
};
