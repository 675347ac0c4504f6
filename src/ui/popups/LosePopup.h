#pragma once

#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

// The lose popup after a loss that follows a revive: upgrade a knife, try again, or open the level
// reset. Until the challenge-end popup exists it also ends a challenge (END_CHALLENGE_MODE): then only
// the way back is offered, which returns to the normal level sequence (see SetUp).
class LosePopup : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("btnUpgradeWeapon", &LosePopup::btnUpgradeWeapon)
            .Add("btnTryAgain", &LosePopup::btnTryAgain)
            .Add("btnReset", &LosePopup::btnReset)
            .Add("Intro", &LosePopup::Intro)
            .Add("IntroClip", &LosePopup::IntroClip)
            .Add("NormalOnly", &LosePopup::NormalOnly)
            .Add("ChallengeOnly", &LosePopup::ChallengeOnly);
    }

    // LOSE (the default) offers the three buttons. END_CHALLENGE_MODE shows the challenge-end look
    // (NormalOnly hidden, ChallengeOnly shown) and makes "try again" leave the challenge: the game goes
    // back to NORMAL_MODE at the level the player had reached; rewards the challenge collected stay
    // pending (saved) and are paid by the next reward claim.
    void SetUp(END_STATE state);
    END_STATE EndState() const { return m_EndState; }

    // The buttons' handlers.
    void OnUpgradeWeapon();
    void OnTryAgain();
    void OnOpenReset();

    engine::Button* btnUpgradeWeapon = nullptr;
    engine::Button* btnTryAgain = nullptr;
    engine::Button* btnReset = nullptr;
    engine::Animator* Intro = nullptr;
    std::string IntroClip = "Intro";
    // Shown only after a normal loss, or only at a challenge's end.
    std::vector<engine::GameObject*> NormalOnly;
    std::vector<engine::GameObject*> ChallengeOnly;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ApplyLook();
    void LeaveChallenge();

    END_STATE m_EndState = END_STATE::LOSE;
};
