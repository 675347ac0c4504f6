#pragma once

#include <vector>

#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class UI_ItemWeapon;
class UI_ItemCoin;

// The challenge-end popup of the result panel (a challenge lost, given up or its last level won): the
// rewards collected during the challenge, claimed for good or, after a rewarded ad, given up to play
// the challenge again from its level 1 (offered only before the challenge's last level).
class BonusModePopup : public engine::Component {
public:
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kTileStagger = 0.1f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("ItemWeapon_Pref", &BonusModePopup::ItemWeapon_Pref)
            .Add("ItemCoin", &BonusModePopup::ItemCoin)
            .Add("btnClaim", &BonusModePopup::btnClaim)
            .Add("btnPlayAgain", &BonusModePopup::btnPlayAgain)
            .Add("LevelText", &BonusModePopup::LevelText)
            .Add("ContentZone", &BonusModePopup::ContentZone);
    }

    // "n/Count" and the play-again button (below Count only) in a challenge mode; the tiles of the
    // pending rewards, drawing the knife of a knife reward that has none yet (kept in the reward).
    void SetUp();
    // Pays the coins and pieces, empties and writes the pending list, back to the normal level reached.
    void OnClaim();
    // A rewarded ad, then the rewards are dropped and the same challenge starts at its level 1.
    void OnWatchAdsToPlayAgain();

    engine::PrefabRef ItemWeapon_Pref;
    UI_ItemCoin* ItemCoin = nullptr;
    engine::Button* btnClaim = nullptr;
    engine::Button* btnPlayAgain = nullptr;
    engine::Text* LevelText = nullptr;
    engine::GameObject* ContentZone = nullptr;
    std::vector<UI_ItemWeapon*> ListItemWeapon;

protected:
    void Awake() override;
    // The sound and the pop of every showing.
    void OnEnable() override;

private:
    void EnsureTiles(std::size_t count);
    void HideWithResult();
    void OnPlayAgainRewarded();
};
