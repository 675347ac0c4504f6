#pragma once

// The chest tutorial, run once, the first time the player can afford a chest while the HUD's menu is
// shown: the bag button, the bag's open-chest button, the chest's claim, the bag's close button.
class Tutorial_02 {
public:
    static void Init();
    static void OnClickBag();
    static void OnClickOpenChest();
    static void OnClickClaim();
    static void OnClickCloseBag();
};
