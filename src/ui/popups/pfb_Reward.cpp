#include "ui/popups/pfb_Reward.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "services/SoundManager.h"
#include "ui/popups/CongratulationPopup.h"
#include "ui/popups/PopupSupport.h"

void pfb_Reward::Start() {
    if (btnClaim) btnClaim->OnClick().AddListener([this] { OnClaim(); });
    if (PD_Outro) PD_Outro->SetStoppedCallback([this](engine::Animator&) { OnOutroStopped(); });
}

void pfb_Reward::ActiveNormalPopup(const bool active) {
    UIBehavior::ActiveNormalPopup(active);
    if (!active || !PD_Intro) return;
    PD_Intro->Stop();
    popup_support::PlayClip(PD_Intro, IntroClip);
}

void pfb_Reward::OnUpdateReward(const KnifeData& data, const int number) {
    if (CongratulationPopup) {
        CongratulationPopup->GetGameObject().SetActive(true);
        CongratulationPopup->OnUpdateReward(data, number);
    }
    LuckyKnife = data;
    SoundManager::Play(SoundManager::SoundType::EARN_REWARD_01);
}

void pfb_Reward::OnClaim() {
    SoundManager::PlayClick();
    // The outro plays on the congratulation view; with the view hidden there is nothing to play.
    if (PD_Outro && PD_Outro->IsActiveAndEnabled() && PD_Outro->Play(OutroClip)) return;
    OnOutroStopped();
}

void pfb_Reward::OnOutroStopped() {
    if (CongratulationPopup) CongratulationPopup->GetGameObject().SetActive(false);
    ActiveNormalPopup(false);
}
