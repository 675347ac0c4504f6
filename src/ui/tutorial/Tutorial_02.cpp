/*
 * Leads the player from the bag button through opening a chest and claiming its reward to closing
 * the bag. Each step looks its buttons up afresh and captures nothing, so no pointer is kept
 * between clicks. Init changes nothing until the bag button, the panel and the profile are all
 * there.
 */
#include "ui/tutorial/Tutorial_02.h"

#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "gameplay/GameController.h"
#include "ui/UIManager.h"
#include "ui/pfb_Gameplay.h"
#include "ui/tutorial/TutorialSteps.h"
#include "ui/tutorial/pfb_TutorialPanel.h"

using namespace tutorial_steps;

namespace {

engine::Button* BagButton() {
    const UIManager* screens = Locator::Get<UIManager>();
    return screens && screens->pfb_Gameplay ? screens->pfb_Gameplay->btnBag : nullptr;
}

}  // namespace

void Tutorial_02::Init() {
    engine::Button* bag = BagButton();
    // Tried again at the next coin change while the menu (and so the bag button) is hidden.
    if (!bag || !bag->GetGameObject().ActiveInHierarchy()) return;
    pfb_TutorialPanel* panel = Panel();
    PlayerData* profile = Locator::Get<PlayerData>();
    if (!panel || !profile) return;
    // Either panel may be open at this point; both are hidden so that the walk starts from the bag
    // button.
    if (UIBehavior* prizes = Screen("pfb_LevelUnlockReward")) prizes->ActiveNormalPopup(false);
    if (UIBehavior* bagPanel = Screen("pfb_Bag")) bagPanel->ActiveNormalPopup(false);
    // Set at the start, so it stays set even if a later highlight finds no button and ends the
    // walk early.
    profile->SetIs_First_Time_Open_Chest(1);
    panel->ActiveNormalPopup(true);
    Highlight(bag, [] { OnClickBag(); });
}

void Tutorial_02::OnClickBag() {
    Press(BagButton());
    Highlight(FindButton(Screen("pfb_Bag"), "btnOpenChest"), [] { OnClickOpenChest(); });
}

void Tutorial_02::OnClickOpenChest() {
    Press(FindButton(Screen("pfb_Bag"), "btnOpenChest"));
    Highlight(FindButton(Screen("pfb_Reward"), "btnClaim"), [] { OnClickClaim(); });
}

void Tutorial_02::OnClickClaim() {
    Press(FindButton(Screen("pfb_Reward"), "btnClaim"));
    Highlight(FindButton(Screen("pfb_Bag"), "btnClose"), [] { OnClickCloseBag(); });
}

void Tutorial_02::OnClickCloseBag() {
    Press(FindButton(Screen("pfb_Bag"), "btnClose"));
    Finish();
    // When the game state is END, closing the bag also moves on to the next level.
    if (game_flow::State() == GAME_STATE::END)
        if (GameController* level = Locator::Get<GameController>()) level->OnNextLevel();
}
