#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "ui/UIPanelRef.h"

class pfb_Gameplay;
class pfb_Result;
class pfb_Message;
class pfb_Bag;
class pfb_Reward;
class pfb_ShowEffect;
class pfb_Settings;
class pfb_LostConnection;
class pfb_LevelUnlockReward;
class pfb_MultiKnifeReward;
class pfb_Challenge;
class pfb_TutorialPanel;

// The screen manager: creates every panel once at start-up from its prefab and is the one way any part
// of the game reaches a panel. Panels live for the whole run.
class UIManager : public MonoSingleton<UIManager> {
public:
    // Creates the panels in their fixed order (a panel whose prefab is not part of the game yet is
    // skipped), then hides those that start hidden, each through its own ActiveNormalPopup(false).
    // Called once by the Facade at start-up.
    void Initialize();
    // ActiveNormalPopup(false) on every panel, in creation order.
    void DeactivateAllPopup();

    // The panel made from `resource`, or none.
    UIBehavior* FindPanel(std::string_view resource) const;

    UIPanelRef<::pfb_Gameplay> pfb_Gameplay;
    UIPanelRef<::pfb_Result> pfb_Result;
    UIPanelRef<::pfb_Message> pfb_Message;
    UIPanelRef<::pfb_Bag> pfb_Bag;
    UIPanelRef<::pfb_Reward> pfb_Reward;
    UIPanelRef<::pfb_ShowEffect> pfb_ShowEffect;
    UIPanelRef<::pfb_Settings> pfb_Settings;
    UIPanelRef<::pfb_LostConnection> pfb_LostConnection;
    UIPanelRef<::pfb_LevelUnlockReward> pfb_LevelUnlockReward;
    UIPanelRef<::pfb_MultiKnifeReward> pfb_MultiKnifeReward;
    UIPanelRef<::pfb_Challenge> pfb_Challenge;
    UIPanelRef<::pfb_TutorialPanel> pfb_TutorialPanel;
    // Every panel, in creation order.
    std::vector<UIBehavior*> listPopup;

private:
    // The panel fields in creation order.
    std::array<UIPanelSlot*, 12> Slots();
    UIBehavior* CreatePanel(std::string_view resource);
};
