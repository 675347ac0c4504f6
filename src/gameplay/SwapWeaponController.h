#pragma once

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
class KnifeController;

// The weapon swap: from level 5 on (outside the tutorial) the player's two strongest other knives wait
// beside the spawn point as small, half-transparent previews with their colliders off. One tap on the
// swap button rotates the three: the first preview becomes the waiting knife and is equipped for good,
// the second takes the first slot, the knife that waited takes the second.
//
// A swap runs 0.21 s of real time in INREVIEW behind the input blocker; a tap outside START (during a
// swap or a level build), with no knife waiting or before the previews exist, does nothing.
class SwapWeaponController : public engine::Component {
public:
    static constexpr int kFirstSwapLevel = 5;
    static constexpr float kPreviewScale = 0.5f;
    static constexpr float kPreviewAlpha = 0.6f;
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kSwapSeconds = 0.21f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("SwapWeapon_Pos01", &SwapWeaponController::SwapWeapon_Pos01)
            .Add("SwapWeapon_Pos02", &SwapWeaponController::SwapWeapon_Pos02)
            .Add("btnSwapButton", &SwapWeaponController::btnSwapButton)
            .Add("SwapObj", &SwapWeaponController::SwapObj);
    }

    // Each level build ("start_game"): the group hidden, then from level 5 outside the tutorial the two
    // previews set up in their slots.
    void InitRecommendWeapon();
    // A preview: reset, 0.6 opacity, at endPos, half its authored scale, collider off.
    void SetupSwapWeapon(KnifeController& knife, engine::Vec3 endPos);
    // The swap button.
    void Swap();

    engine::Transform* SwapWeapon_Pos01 = nullptr;
    engine::Transform* SwapWeapon_Pos02 = nullptr;
    KnifeController* Weapon01 = nullptr;
    KnifeController* Weapon02 = nullptr;
    engine::Button* btnSwapButton = nullptr;
    engine::Transform* SwapObj = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // "deactive": the previews go back to their pools with their colliders on again.
    void OnDeactive();
    void FinishSwap();
    KnifeController* TakePreview(int id);

    bool m_Registered = false;
};
