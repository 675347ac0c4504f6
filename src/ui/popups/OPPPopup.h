#pragma once

#include <string>

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine
struct KnifeData;

// The one-more-chance popup after the first loss of a normal level: watch a rewarded ad to go on with 5
// more knives, or play the level again. Each showing reveals its controls in turn: the ad offer at once,
// the close button after kCloseDelay, the play-again button only after kPlayAgainReady.
class OPPPopup : public engine::Component {
public:
    static constexpr int kReviveKnives = 5;
    static constexpr float kPlayAgainDelay = 2.5f;
    static constexpr float kPlayAgainFade = 0.7f;
    static constexpr float kPlayAgainReady = kPlayAgainDelay + kPlayAgainFade;
    static constexpr float kCloseDelay = 1.3f;
    static constexpr float kCloseGrow = 0.7f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("WeaponImg", &OPPPopup::WeaponImg)
            .Add("btnWatchAds", &OPPPopup::btnWatchAds)
            .Add("btnPlayAgain", &OPPPopup::btnPlayAgain)
            .Add("btnClose", &OPPPopup::btnClose)
            .Add("Intro", &OPPPopup::Intro)
            .Add("IntroClip", &OPPPopup::IntroClip)
            .Add("PlayAgainText", &OPPPopup::PlayAgainText);
    }

    // The buttons' handlers.
    void OnWatchAds();
    void OnPlayAgain();
    // The rewarded ad's reward: the level goes on with kReviveKnives more knives.
    void OnRevive();

    // The knife now equipped.
    engine::Image* WeaponImg = nullptr;
    engine::Button* btnWatchAds = nullptr;
    engine::Button* btnPlayAgain = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Animator* Intro = nullptr;
    std::string IntroClip = "Intro";
    // The caption of btnPlayAgain, faded in; its first Text child when not authored.
    engine::Text* PlayAgainText = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnChooseSkinKnife(const KnifeData* knife);
    void ShowKnife(int knifeId);
    void RevealControls();

    bool m_Registered = false;
};
