#pragma once

#include <cstdint>
#include <vector>

#include "data/RewardItem.h"
#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "ui/UIBehavior.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
class UI_ItemWeapon;

// The ten-chest result: one tile per distinct knife drawn, in order of first draw, popping in one after
// the other. Tiles are made on demand and reused.
class pfb_MultiKnifeReward : public UIBehavior {
public:
    static constexpr float kTileDelayStep = 0.05f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("ItemPref", &pfb_MultiKnifeReward::ItemPref)
            .Add("ContentZone", &pfb_MultiKnifeReward::ContentZone)
            .Add("btnClaim", &pfb_MultiKnifeReward::btnClaim);
    }

    // Draws `Amount` knives, charges `price` and credits the pieces as one saved step (nothing else
    // charges for a ten-chest), then shows a tile per knife.
    void OnBuyWeaponAmount(int Amount, std::int32_t price = 0);
    // Fills ListRewardItem with `Amount` chest draws: one entry per distinct knife, in order of first
    // draw, the counts adding up to `Amount`.
    void RandomKnivesAmount(int Amount);

    engine::PrefabRef ItemPref;
    engine::Transform* ContentZone = nullptr;
    engine::Button* btnClaim = nullptr;
    std::vector<RewardItem> ListRewardItem;
    std::vector<UI_ItemWeapon*> ListItem;

protected:
    void Start() override;

private:
    UI_ItemWeapon* FirstHiddenTile() const;
};
