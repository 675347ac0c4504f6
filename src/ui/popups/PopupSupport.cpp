#include "ui/popups/PopupSupport.h"

#include <spdlog/spdlog.h>

#include "core/Facade.h"
#include "core/GameManager.h"
#include "data/PlayerData.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/UIManager.h"
#include "ui/effects/ShowFXCoin.h"
#include "ui/effects/pfb_ShowEffect.h"
#include "ui/popups/pfb_Message.h"

namespace popup_support {

PlayerData* Profile() {
    Facade* facade = Facade::Instance();
    return facade ? facade->PlayerData : nullptr;
}

ConfigController* Configs() {
    Facade* facade = Facade::Instance();
    return facade ? facade->ConfigController : nullptr;
}

GameManager* Flow() {
    return GameManager::Instance();
}

GameController* Level() {
    GameManager* flow = Flow();
    return flow ? flow->GameController : nullptr;
}

UIManager* Screens() {
    return UIManager::Instance();
}

void PlaySound(const SoundManager::SoundType type) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioClip(type, true);
}

void PlayClick() {
    PlaySound(SoundManager::SoundType::CLICK);
}

void PlayClip(engine::Animator* animator, const std::string_view clip) {
    if (!animator) return;
    if (!animator->Play(clip))
        spdlog::warn("{} has no animation \"{}\"", animator->GetGameObject().Path(), clip);
}

void ShowAdsNotReady(const engine::Button* button) {
    UIManager* screens = Screens();
    pfb_Message* messages = screens ? screens->pfb_Message.Get() : nullptr;
    if (!messages || !button) return;
    messages->ShowTextAdsNotReady(button->GetGameObject().GetTransform().Position());
}

void PayCoinsWithFlight(const int coins, const bool isShowAds) {
    UIManager* screens = Screens();
    pfb_ShowEffect* overlay = screens ? screens->pfb_ShowEffect.Get() : nullptr;
    if (overlay && overlay->GetShowFXCoin()) {
        overlay->GetShowFXCoin()->ShowFxCoin(coins, isShowAds);
        return;
    }
    if (PlayerData* profile = Profile()) profile->SetCoin(profile->Coin() + coins);
}

}  // namespace popup_support
