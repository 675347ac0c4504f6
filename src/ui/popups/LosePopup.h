#pragma once

#include <string>

#include "engine/resources/FieldCodec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

// The lose popup after a loss that follows a revive: upgrade a knife, try again, or open the level
// reset. Each showing starts the upgrade tutorial while the player is rich enough for it.
class LosePopup : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("btnUpgradeWeapon", &LosePopup::btnUpgradeWeapon)
            .Add("btnTryAgain", &LosePopup::btnTryAgain)
            .Add("btnReset", &LosePopup::btnReset)
            .Add("Intro", &LosePopup::Intro)
            .Add("IntroClip", &LosePopup::IntroClip);
    }

    // The buttons' handlers.
    void OnUpgradeWeapon();
    void OnTryAgain();
    void OnOpenReset();

    engine::Button* btnUpgradeWeapon = nullptr;
    engine::Button* btnTryAgain = nullptr;
    engine::Button* btnReset = nullptr;
    engine::Animator* Intro = nullptr;
    std::string IntroClip = "Intro";

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // The upgrade tutorial, a frame after the popup is shown: its buttons count as on screen only once
    // the popup's activation is over.
    engine::Routine PlayUpgradeTutorial();
    void ApplyLook();
};
