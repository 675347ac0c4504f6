#pragma once

// The upgrade tutorial, started by the lose popup while the player holds 11000 coins or more: upgrade
// (the lose popup's button), then open a chest in the bag.
class Tutorial_01 {
public:
    static void Init();
    static void OnClickUpgradeWeapon();
    static void OnClickOpenChest();
};
