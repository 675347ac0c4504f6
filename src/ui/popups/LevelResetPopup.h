#pragma once

#include <cstdint>

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The level reset: start again from level 1 and be paid kCoinsPerLevel coins per level reached, twice
// that after a rewarded ad. The coins are credited at once, then fly to the HUD's counter.
class LevelResetPopup : public engine::Component {
public:
    static constexpr std::int32_t kCoinsPerLevel = 50;
    static constexpr float kShowSeconds = 0.5f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("PopupZone", &LevelResetPopup::PopupZone)
            .Add("GuideZone", &LevelResetPopup::GuideZone)
            .Add("btnWatchAds", &LevelResetPopup::btnWatchAds)
            .Add("btnGuide", &LevelResetPopup::btnGuide)
            .Add("btnReset", &LevelResetPopup::btnReset)
            .Add("btnClose", &LevelResetPopup::btnClose)
            .Add("coinText", &LevelResetPopup::coinText);
    }

    // The coins a reset from `level` pays.
    static constexpr std::int32_t CoinsFor(std::int32_t level) { return level * kCoinsPerLevel; }

    // The buttons' handlers.
    void OnGuide();
    void OnWatchAds();
    void OnReset();
    // The rewarded ad's reward: the reset pays double.
    void OnRewardDouble();

    // The offer, and the page that explains it.
    engine::GameObject* PopupZone = nullptr;
    engine::GameObject* GuideZone = nullptr;
    engine::Button* btnWatchAds = nullptr;
    engine::Button* btnGuide = nullptr;
    engine::Button* btnReset = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Text* coinText = nullptr;
    // What the reset pays; recomputed at every showing.
    std::int32_t CoinReset = 0;

protected:
    void Awake() override;
    void OnEnable() override;
};
