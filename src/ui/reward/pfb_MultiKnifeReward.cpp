/*
 * Turns a multi-chest purchase into a list of drawn knives and then into tiles. OnBuyWeaponAmount
 * draws first, commits the price and the pieces to the player's data, and only then builds the
 * view, so a tile that can't be made doesn't undo the purchase. ListItem is a pool in which an
 * inactive tile counts as free, and ListRewardItem holds the result of the latest draw.
 */
#include "ui/reward/pfb_MultiKnifeReward.h"

#include <array>
#include <string>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "data/PurchaseLedger.h"
#include "data/TableRandom.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "gameplay/GameController.h"
#include "services/SoundManager.h"
#include "ui/reward/UI_ItemWeapon.h"

void pfb_MultiKnifeReward::Start() {
    if (btnClaim)
        btnClaim->OnClick().AddListener([this] {
            SoundManager::PlayClick();
            ActiveNormalPopup(false);
        });
}

void pfb_MultiKnifeReward::RandomKnivesAmount(const int Amount) {
    ListRewardItem.clear();
    const ConfigController* configs = Locator::Get<ConfigController>();
    if (!configs) return;
    const KnifeConfig& catalogue = configs->KnifeConfig;
    // One pool of pointers into the catalogue per rarity, 0 to 5; a knife with a rarity outside
    // that range can't be drawn.
    std::array<std::vector<const KnifeData*>, 6> byRarity;
    for (const KnifeData& knife : catalogue.ListKnifeData) {
        const auto rarity = static_cast<std::size_t>(knife.KNIFE_RARITY);
        if (rarity < byRarity.size()) byRarity[rarity].push_back(&knife);
    }
    engine::Random& random = TableRandom();
    for (int i = 0; i < Amount; ++i) {
        // The lucky number picks the rarity, and a second draw picks evenly among the knives of
        // that rarity.
        const int lucky = random.Range(1, catalogue.TotalKnife);
        const auto& candidates =
            byRarity[static_cast<std::size_t>(GameController::GetRarityByLuckyNumber(lucky))];
        if (candidates.empty()) continue;
        const KnifeData* knife =
            candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
        // Repeats are merged: drawing A, B, A gives A with 2 and B with 1. The pointer into the
        // vector is used before any push_back, which could move the entries.
        RewardItem* entry = nullptr;
        for (RewardItem& item : ListRewardItem)
            if (item.Id == knife->Id) entry = &item;
        if (entry) {
            ++entry->number;
        } else {
            ListRewardItem.push_back({REWARD_TYPE::NONE, knife->Id, 1});
        }
    }
}

UI_ItemWeapon* pfb_MultiKnifeReward::FirstHiddenTile() const {
    for (UI_ItemWeapon* tile : ListItem)
        if (!tile->GetGameObject().ActiveSelf()) return tile;
    return nullptr;
}

void pfb_MultiKnifeReward::OnBuyWeaponAmount(const int Amount, const std::int32_t price) {
    // Hiding them all returns them to the pool, so FirstHiddenTile starts again from the first
    // one.
    for (UI_ItemWeapon* tile : ListItem) tile->GetGameObject().SetActive(false);
    RandomKnivesAmount(Amount);
    ConfigController* configs = Locator::Get<ConfigController>();
    PlayerData* player = Locator::Get<PlayerData>();
    if (!configs || !player) return;
    PurchaseLedger::Commit(*player, configs->UserKnifeConfig, price, ListRewardItem);

    engine::Resources& resources = GetRuntime().GetResources();
    // Makes only the tiles that are lacking: with 4 in the pool and 7 entries it adds Tile5 to
    // Tile7.
    while (ListItem.size() < ListRewardItem.size() && ContentZone) {
        engine::GameObject* made = resources.Instantiate(ItemPref.name, &ContentZone->GetGameObject());
        UI_ItemWeapon* tile = made ? made->GetComponent<UI_ItemWeapon>() : nullptr;
        // Without this exit a failed instantiation would loop forever, as ListItem would never
        // grow.
        if (!tile) break;
        // Named by place, so each tile can be told apart from outside.
        made->SetName("Tile" + std::to_string(ListItem.size() + 1));
        made->SetActive(false);
        ListItem.push_back(tile);
    }
    const SpriteKnifeConfig& sprites = configs->SpriteKnifeConfig;
    float delay = 0.0f;
    for (const RewardItem& entry : ListRewardItem) {
        UI_ItemWeapon* tile = FirstHiddenTile();
        const KnifeData* knife = configs->KnifeConfig.GetKnifeDataById(entry.Id);
        if (tile && knife) {
            const SpriteKnifeData* look = sprites.GetSpriteKnifeDataById(entry.Id);
            // A knife without its own sprite data is drawn at -29 degrees and half size.
            tile->SetUp(sprites.GetSpiteById(entry.Id),
                        sprites.GetBGSpriteByRarity(static_cast<int>(knife->KNIFE_RARITY)), entry.number,
                        look ? look->EulerAngleZ : -29.0f, look ? look->ScaleValue : 0.5f);
            // Activating the tile marks it as taken, so the next entry gets the next one.
            tile->GetGameObject().SetActive(true);
            tile->Show(delay);
        }
        // Raised for each drawn knife even if it got no tile. The delay grows in the same way: 0,
        // 0.05, 0.10 seconds and so on.
        EventHandler::ExecuteEvent(EventID::m_update_knife_data, static_cast<int>(entry.Id));
        delay += kTileDelayStep;
    }
    EventHandler::ExecuteEvent(EventID::m_save_data);
}
