#pragma once

#include <string>

#include "data/KnifeData.h"
#include "engine/resources/FieldCodec.h"
#include "ui/UIBehavior.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine
class CongratulationPopup;

// The reward panel: shows a newly won knife in its congratulation view and closes with its outro. The
// chest purchase (one chest, ten chests) builds on this panel.
class pfb_Reward : public UIBehavior {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("CongratulationPopup", &pfb_Reward::CongratulationPopup)
            .Add("btnClaim", &pfb_Reward::btnClaim)
            .Add("PD_Intro", &pfb_Reward::PD_Intro)
            .Add("PD_Outro", &pfb_Reward::PD_Outro)
            .Add("IntroClip", &pfb_Reward::IntroClip)
            .Add("OutroClip", &pfb_Reward::OutroClip);
    }

    // Shows or hides the panel; showing restarts the intro.
    void ActiveNormalPopup(bool active) override;
    // Shows the congratulation view with the knife and the number, remembers the knife, plays
    // EARN_REWARD_01.
    void OnUpdateReward(const KnifeData& data, int number);
    // Plays the outro; when it stops, the congratulation view and the panel hide.
    void OnClaim();

    ::CongratulationPopup* CongratulationPopup = nullptr;
    engine::Button* btnClaim = nullptr;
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
