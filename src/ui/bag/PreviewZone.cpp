/*
 * Shows one knife at a time and turns button presses into level steps on the player's record of
 * it. A choice event, or an update event for the shown id, leads to UpdateUI, which remembers the
 * knife and rebuilds the widgets from its data and the owned record. Unlocking and levelling both
 * end in OnLevelUp; an unlock gets there through its animation's stopped callback, or directly
 * when the animation cannot play. Awake must store the picture's rest position before OnEnable
 * floats it.
 */
#include "ui/bag/PreviewZone.h"

#include <string>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/KnifeData.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/SoundManager.h"
#include "ui/popups/PopupSupport.h"

namespace {

void SetActive(engine::GameObject* object, const bool active) {
    if (object) object->SetActive(active);
}

// Gives null without a config controller or a knife, so a non-null result also proves that the
// knife pointer was set. UpdateUI treats null as level 0 with no pieces.
UserKnifeData* Owned(const KnifeData* knife) {
    ConfigController* configs = Locator::Get<ConfigController>();
    return configs && knife ? configs->UserKnifeConfig.GetKnifeDataById(knife->Id) : nullptr;
}

// Levels below 1 are read as level 1, so a locked knife (level 0) previews its first-level damage.
// A level without a record shows 0.
int DamageOf(const KnifeData& knife, const int level) {
    const KnifeLevelData* record = knife.GetKnifeLevelDataByLevel(level > 1 ? level : 1);
    return record ? record->Damage : 0;
}

void Restart(engine::Animator* animator, const std::string& clip) {
    if (!animator) return;
    animator->Stop();
    popup_support::PlayClip(animator, clip);
}

}  // namespace

void PreviewZone::Awake() {
    EventHandler::RegisterEvent(EventID::m_choose_skin_knife,
                                Delegate<const ::KnifeData*>::Bind<&PreviewZone::OnChooseSkinKnife>(this));
    EventHandler::RegisterEvent(EventID::m_update_knife_data, Delegate<int>::Bind<&PreviewZone::OnUpdateKnifeData>(this));
    m_Registered = true;
    if (PreviewWeapon) {
        // Read before the float tween first moves the picture, since OnEnable measures from this
        // position each time.
        const engine::Vec3 at = PreviewWeapon->GetGameObject().GetTransform().LocalPosition();
        startPosPreviewKnife = {at.x, at.y};
    }
    m_Awake = true;
}

// Unregisters the same method and object pairs that Awake registered, so the events stop reaching
// this object. The flag skips this when Awake never ran.
void PreviewZone::OnDestroy() {
    if (!m_Registered) return;
    EventHandler::UnregisterEvent(EventID::m_choose_skin_knife,
                                  Delegate<const ::KnifeData*>::Bind<&PreviewZone::OnChooseSkinKnife>(this));
    EventHandler::UnregisterEvent(EventID::m_update_knife_data,
                                  Delegate<int>::Bind<&PreviewZone::OnUpdateKnifeData>(this));
    m_Registered = false;
}

void PreviewZone::OnEnable() {
    // Before Awake the stored rest position is still zero, and floating from it would move the
    // picture out of place.
    if (!m_Awake || !PreviewWeapon) return;
    engine::Transform& picture = PreviewWeapon->GetGameObject().GetTransform();
    // Dropping the old loop and returning to rest keeps a re-enable in mid-float from adding a
    // second loop. With a rest height of 100 the picture travels to 150 in one second and back in
    // the next.
    engine::KillTweens(picture);
    picture.SetLocalPosition({startPosPreviewKnife.x, startPosPreviewKnife.y, picture.LocalPosition().z});
    engine::TweenLocalPositionY(picture, startPosPreviewKnife.y + kFloatHeight, kFloatSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void PreviewZone::Start() {
    if (btnLevelUp)
        btnLevelUp->OnClick().AddListener([this] {
            SoundManager::PlayClick();
            OnLevelUp();
        });
    if (btnUnlock) btnUnlock->OnClick().AddListener([this] { OnUnlock(); });
    // Completes the unlock that OnUnlock began: the step is taken only once the animation stops,
    // and touches are released last.
    if (PD_UnlockWeapon)
        PD_UnlockWeapon->SetStoppedCallback([this](engine::Animator&) {
            ResetLockPreview();
            OnLevelUp();
            SetActive(BlockTouch, false);
        });
}

void PreviewZone::OnChooseSkinKnife(const ::KnifeData* data) {
    UpdateUI(data);
}

void PreviewZone::OnUpdateKnifeData(const int id) {
    if (KnifeData && KnifeData->Id == id) UpdateUI(KnifeData);
}

// Ends any running tween first so two do not fight over the scale, then grows the button from
// nothing; OutBack overshoots full size slightly before settling.
void PreviewZone::PopIn(engine::Button& button) {
    engine::Transform& transform = button.GetGameObject().GetTransform();
    engine::KillTweens(transform);
    button.GetGameObject().SetActive(true);
    transform.SetLocalScale({0.0f, 0.0f, 1.0f});
    engine::TweenScale(transform, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
}

void PreviewZone::UpdateUI(const ::KnifeData* data) {
    if (!data) return;
    KnifeData = data;
    const UserKnifeData* owned = Owned(data);
    const int level = owned ? owned->KnifeLevel : 0;
    const int pieces = owned ? owned->piece : 0;
    if (KnifeName) KnifeName->SetText(data->Name);
    // A missing record also lands here as level 0, so the other branch can use owned without a
    // null test. At level 0, three pieces pop the unlock button in and zero pieces hide it.
    if (level <= 0) {
        if (btnLevelUp) btnLevelUp->GetGameObject().SetActive(false);
        SetActive(LockPreview ? &LockPreview->GetGameObject() : nullptr, true);
        SetActive(MaskPreview, true);
        if (btnUnlock) {
            if (pieces <= 0)
                btnUnlock->GetGameObject().SetActive(false);
            else
                PopIn(*btnUnlock);
        }
    } else {
        if (btnUnlock) btnUnlock->GetGameObject().SetActive(false);
        SetActive(LockPreview ? &LockPreview->GetGameObject() : nullptr, false);
        SetActive(MaskPreview, false);
        if (btnLevelUp) {
            // A knife at its last level has no step to offer, whatever it holds.
            const bool affordable = owned->CanLevelUp(*data);
            // A button already on show is set to full size instead of popping in again, because
            // one level-up refreshes this preview through both the update event and OnLevelUp's
            // own call.
            if (!affordable)
                btnLevelUp->GetGameObject().SetActive(false);
            else if (btnLevelUp->GetGameObject().ActiveSelf())
                btnLevelUp->GetGameObject().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            else
                PopIn(*btnLevelUp);
        }
    }
    if (DmgNumber) DmgNumber->SetText(std::to_string(DamageOf(*data, level)));
    const ConfigController* configs = Locator::Get<ConfigController>();
    // Comparing sprites keeps a refresh of the same knife, such as after a level-up, from
    // replaying the change animation.
    if (PreviewWeapon && configs &&
        !(PreviewWeapon->Sprite() == configs->SpriteKnifeConfig.GetSpiteById(data->Id))) {
        // While the change animator can run, the swap is left to its clip's event; otherwise the
        // picture changes at once.
        if (PD_ChangeWeapon && PD_ChangeWeapon->IsActiveAndEnabled()) {
            Restart(PD_ChangeWeapon, ChangeClip);
        } else {
            OnChangePreviewWeapon();
        }
    }
    if (SkillDescription) {
        SkillDescription->SetText(data->SkillDescription);
        SkillDescription->GetGameObject().SetActive(data->hasSkill);
    }
    SetActive(SkillIcon, data->hasSkill);
}

void PreviewZone::OnAnimationEvent(const std::string_view name) {
    if (name == "ChangeWeapon") OnChangePreviewWeapon();
}

// Reads KnifeData when called, so if another knife is chosen during the change animation, the
// event shows the latest choice.
void PreviewZone::OnChangePreviewWeapon() {
    const ConfigController* configs = Locator::Get<ConfigController>();
    if (PreviewWeapon && configs && KnifeData)
        PreviewWeapon->SetSprite(configs->SpriteKnifeConfig.GetSpiteById(KnifeData->Id));
}

void PreviewZone::OnUnlock() {
    SoundManager::PlayClick();
    const UserKnifeData* owned = Owned(KnifeData);
    // Lets through only a knife that has a record, is still at level 0 and can afford its step. A
    // null KnifeData stops at the first test, before it is dereferenced.
    if (!owned || owned->KnifeLevel > 0 || !owned->CanLevelUp(*KnifeData)) return;
    SetActive(BlockTouch, true);
    SoundManager::Play(SoundManager::SoundType::KNIFE_UNLOCK);
    // When Play succeeds, the stopped callback set in Start takes the step and lifts the touch
    // block.
    if (PD_UnlockWeapon && PD_UnlockWeapon->IsActiveAndEnabled() && PD_UnlockWeapon->Play(UnlockClip)) return;
    // No animation to wait for: the step is taken at once.
    ResetLockPreview();
    OnLevelUp();
    SetActive(BlockTouch, false);
}

void PreviewZone::OnLevelUp() {
    UserKnifeData* owned = Owned(KnifeData);
    // Checked again here because the level-up button and the unlock callback come straight to this
    // method.
    if (owned && owned->CanLevelUp(*KnifeData)) {
        // Tests the level before the step: an unlock goes from 0 to 1 without the level-up
        // animation and sound, while 1 to 2 plays both. After LevelUp the two cases could not be
        // told apart this way.
        if (owned->KnifeLevel > 0) {
            Restart(PD_LevelupWeapon, LevelupClip);
            SoundManager::Play(SoundManager::SoundType::KNIFE_LEVELUP);
        }
        owned->LevelUp(*KnifeData);
        // Both events follow the change to the record, so their listeners find the new level.
        EventHandler::ExecuteEvent(EventID::m_save_data);
        EventHandler::ExecuteEvent(EventID::m_update_knife_data, static_cast<int>(KnifeData->Id));
    }
    // Runs even when no step was taken, bringing the buttons back in line with the record.
    UpdateUI(KnifeData);
}

void PreviewZone::ResetLockPreview() {
    if (!LockPreview) return;
    LockPreview->SetAlpha(1.0f);
    LockPreview->GetGameObject().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}
