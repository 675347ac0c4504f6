#include "ui/pfb_Gameplay.h"

// Scaffolding while the HUD is written: every operation is replaced by its behaviour.
void pfb_Gameplay::Awake() {
    UIBehavior::Awake();
}
void pfb_Gameplay::Start() {}
void pfb_Gameplay::OnDestroy() {}
void pfb_Gameplay::InitUI() {}
void pfb_Gameplay::UpdateLevelText() {}
void pfb_Gameplay::UpdateDots() {}
void pfb_Gameplay::UpdateUITimeHit() {}
void pfb_Gameplay::OnUpdateHpBoss(int, int) {}
void pfb_Gameplay::OnShowBoss() {}
void pfb_Gameplay::ShowButtonBoosterTime(bool) {}
void pfb_Gameplay::TapToHit() {}
void pfb_Gameplay::DoIntro() {}
void pfb_Gameplay::ShowTextTutorial(int) {}
void pfb_Gameplay::ActiveHandTutorial(bool) {}
void pfb_Gameplay::ActiveGuideWeapon(bool) {}
void pfb_Gameplay::CheckNotificationBag() {}
void pfb_Gameplay::CheckNotificationChallenge() {}
void pfb_Gameplay::UpdateBtnUnlockLevel() {}
void pfb_Gameplay::CheckNotiLevelUnlock() {}
void pfb_Gameplay::UpdateBtnChallenge() {}
bool pfb_Gameplay::HasChallenge() const {
    return false;
}
bool pfb_Gameplay::HasUpgradableWeapon() const {
    return false;
}
bool pfb_Gameplay::HasLevelUnlock() const {
    return false;
}
void pfb_Gameplay::DoAnimShowing() {}
void pfb_Gameplay::DoFillAmountHp(int, int) {}
void pfb_Gameplay::ActiveNormalPopup(bool active) {
    UIBehavior::ActiveNormalPopup(active);
}
void pfb_Gameplay::UpdateUI() {}
std::string pfb_Gameplay::LevelCaption(int) {
    return {};
}
std::string pfb_Gameplay::ChallengeCaption(int, int) {
    return {};
}
std::string pfb_Gameplay::HpCaption(int, int) {
    return {};
}
bool pfb_Gameplay::IsDotLit(int, int) {
    return false;
}
