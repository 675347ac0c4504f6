#pragma once

#include <string>

#include "engine/animation/AnimationEventListener.h"
#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
struct KnifeData;

// The bag's large preview of the chosen knife: its floating picture, name, damage and skill, and the
// unlock and level-up buttons that spend its pieces. Unlocking plays the unlock animation with every
// touch blocked and takes the step when it stops; a level-up plays its own. The change animation calls
// OnChangePreviewWeapon (its "ChangeWeapon" event) where the picture is to swap. A change of the shown
// knife's record (a chest piece while the bag is open) refreshes it too, so its buttons never go stale.
class PreviewZone : public engine::Component, public engine::AnimationEventListener {
public:
    static constexpr float kFloatHeight = 50.0f;
    static constexpr float kFloatSeconds = 1.0f;
    static constexpr float kPopSeconds = 0.7f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("KnifeName", &PreviewZone::KnifeName)
            .Add("DmgNumber", &PreviewZone::DmgNumber)
            .Add("SkillDescription", &PreviewZone::SkillDescription)
            .Add("btnLevelUp", &PreviewZone::btnLevelUp)
            .Add("btnUnlock", &PreviewZone::btnUnlock)
            .Add("SkillIcon", &PreviewZone::SkillIcon)
            .Add("PreviewWeapon", &PreviewZone::PreviewWeapon)
            .Add("LockPreview", &PreviewZone::LockPreview)
            .Add("MaskPreview", &PreviewZone::MaskPreview)
            .Add("BlockTouch", &PreviewZone::BlockTouch)
            .Add("PD_UnlockWeapon", &PreviewZone::PD_UnlockWeapon)
            .Add("PD_ChangeWeapon", &PreviewZone::PD_ChangeWeapon)
            .Add("PD_LevelupWeapon", &PreviewZone::PD_LevelupWeapon)
            .Add("UnlockClip", &PreviewZone::UnlockClip)
            .Add("ChangeClip", &PreviewZone::ChangeClip)
            .Add("LevelupClip", &PreviewZone::LevelupClip);
    }

    void UpdateUI(const KnifeData* data);
    void OnLevelUp();
    void OnUnlock();
    // The lock picture back at full alpha and scale (the unlock animation fades and grows it).
    void ResetLockPreview();
    // The picture of the knife shown.
    void OnChangePreviewWeapon();
    void OnAnimationEvent(std::string_view name) override;

    engine::Text* KnifeName = nullptr;
    engine::Text* DmgNumber = nullptr;
    engine::Text* SkillDescription = nullptr;
    engine::Button* btnLevelUp = nullptr;
    engine::Button* btnUnlock = nullptr;
    engine::GameObject* SkillIcon = nullptr;
    engine::Image* PreviewWeapon = nullptr;
    const ::KnifeData* KnifeData = nullptr;
    engine::Image* LockPreview = nullptr;
    engine::GameObject* MaskPreview = nullptr;
    engine::GameObject* BlockTouch = nullptr;
    engine::Animator* PD_UnlockWeapon = nullptr;
    engine::Animator* PD_ChangeWeapon = nullptr;
    engine::Animator* PD_LevelupWeapon = nullptr;
    std::string UnlockClip = "Unlock";
    std::string ChangeClip = "Change";
    std::string LevelupClip = "Levelup";
    engine::Vec2 startPosPreviewKnife{};

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnChooseSkinKnife(const ::KnifeData* data);
    void OnUpdateKnifeData(int id);
    static void PopIn(engine::Button& button);
    bool m_Registered = false;
    bool m_Awake = false;
};
