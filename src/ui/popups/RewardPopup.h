#pragma once

#include <string>

#include "core/GameEnums.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine
class UI_RewardCoinItem;
class UI_RewardKnifeItem;

// The bonus-level reward popup of the result panel, after a chest monster is beaten in normal play: the
// coins and knife pieces pending in the level controller's list, paid out on claim, optionally doubled
// once by a rewarded ad.
class RewardPopup : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("Intro", &RewardPopup::Intro)
            .Add("IntroClip", &RewardPopup::IntroClip)
            .Add("btnClaim", &RewardPopup::btnClaim)
            .Add("btnWatchAds", &RewardPopup::btnWatchAds)
            .Add("UI_RewardCoinItem", &RewardPopup::UI_RewardCoinItem)
            .Add("UIRewardKnifeItem", &RewardPopup::UIRewardKnifeItem);
    }

    // Fills the tiles from the pending rewards (for WIN_BONUS), drawing the knife of a knife reward that
    // has none yet; the ad button shows until the rewards have been doubled.
    void SetUp(END_STATE state);
    void OnClaim();
    void OnWatchAds();
    // The rewarded ad's reward: every pending reward doubled, once per popup.
    void OnEarnX2Reward();

    engine::Animator* Intro = nullptr;
    std::string IntroClip = "Intro";
    engine::Button* btnClaim = nullptr;
    engine::Button* btnWatchAds = nullptr;
    ::UI_RewardCoinItem* UI_RewardCoinItem = nullptr;
    ::UI_RewardKnifeItem* UIRewardKnifeItem = nullptr;
    bool isEarnX2Reward = false;
    END_STATE _endstate = END_STATE::WIN_BONUS;

protected:
    void Awake() override;
    void OnEnable() override;
};
