#pragma once

#include <cstdint>
#include <string>

#include "data/KnifeData.h"
#include "engine/resources/FieldCodec.h"
#include "ui/UIBehavior.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine
class CongratulationPopup;

// The chest popup: buys one chest (1000 coins, one piece of a drawn knife) or ten (10000 coins, shown on
// the ten-knife panel), shows a newly won knife in its congratulation view and closes with its outro.
// Every purchase is charged, drawn, credited and saved as one step before anything animates.
class pfb_Reward : public UIBehavior {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("CongratulationPopup", &pfb_Reward::CongratulationPopup)
            .Add("btnOpenChest", &pfb_Reward::btnOpenChest)
            .Add("btnClaim", &pfb_Reward::btnClaim)
            .Add("btnBuyX10", &pfb_Reward::btnBuyX10)
            .Add("fxConfetti1", &pfb_Reward::fxConfetti1)
            .Add("fxConfetti2", &pfb_Reward::fxConfetti2)
            .Add("ConfettiClip", &pfb_Reward::ConfettiClip)
            .Add("PD_Intro", &pfb_Reward::PD_Intro)
            .Add("PD_Outro", &pfb_Reward::PD_Outro)
            .Add("IntroClip", &pfb_Reward::IntroClip)
            .Add("OutroClip", &pfb_Reward::OutroClip);
    }

    static constexpr std::int32_t kChestPrice = 1000;
    static constexpr std::int32_t kTenChestPrice = 10000;
    static constexpr int kTenChestCount = 10;

    // Shows or hides the panel; showing restarts the intro.
    void ActiveNormalPopup(bool active) override;
    // On every show: the ten-chest button is interactable only above 9999 coins.
    void UpdateUI() override;
    // One chest: charge, draw, piece and save at once, then confetti and the congratulation view.
    // "Not Enough Gold!" below 1000 coins.
    void OnOpenChest();
    // Ten chests: hides this panel and shows the ten-knife panel, which charges and credits them.
    // "Not Enough Gold!" below 10000 coins.
    void OnBuyX10();
    // Shows the congratulation view with the knife and the number, remembers the knife, plays
    // EARN_REWARD_01.
    void OnUpdateReward(const KnifeData& data, int number);
    // Plays the outro; when it stops, the congratulation view and the panel hide.
    void OnClaim();

    ::CongratulationPopup* CongratulationPopup = nullptr;
    engine::Button* btnOpenChest = nullptr;
    engine::Button* btnClaim = nullptr;
    engine::Button* btnBuyX10 = nullptr;
    engine::Animator* fxConfetti1 = nullptr;
    engine::Animator* fxConfetti2 = nullptr;
    std::string ConfettiClip = "Burst";
    engine::Animator* PD_Intro = nullptr;
    engine::Animator* PD_Outro = nullptr;
    std::string IntroClip = "Intro";
    std::string OutroClip = "Outro";
    // The knife last shown.
    KnifeData LuckyKnife;

protected:
    void Start() override;

private:
    void OnOutroStopped();
};
