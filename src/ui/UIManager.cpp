#include "ui/UIManager.h"

#include <spdlog/spdlog.h>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace {

// The panels in creation order, with how often Initialize hides each (0: it keeps its authored state).
struct PanelSpec {
    std::string_view resource;
    int hides;
};
constexpr PanelSpec kPanels[] = {
    {"pfb_GamePlay", 0},
    {"pfb_Result", 1},
    {"pfb_Message", 0},
    {"pfb_Bag", 1},
    {"pfb_Reward", 2},
    {"pfb_ShowEffect", 0},
    {"pfb_Settings", 1},
    {"pfb_LostConnection", 1},
    {"pfb_LevelUnlockReward", 1},
    {"pfb_MultiKnifeReward", 1},
    {"pfb_Challenge", 1},
    {"pfb_TutorialPanel", 1},
};
// The order of the hiding pass (indices into kPanels): the chest panel is hidden twice in a row.
constexpr std::size_t kHideOrder[] = {1, 3, 4, 4, 6, 7, 8, 9, 10, 11};

}  // namespace

std::array<UIPanelSlot*, 12> UIManager::Slots() {
    return {&pfb_Gameplay,
            &pfb_Result,
            &pfb_Message,
            &pfb_Bag,
            &pfb_Reward,
            &pfb_ShowEffect,
            &pfb_Settings,
            &pfb_LostConnection,
            &pfb_LevelUnlockReward,
            &pfb_MultiKnifeReward,
            &pfb_Challenge,
            &pfb_TutorialPanel};
}

void UIManager::Initialize() {
    const auto slots = Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        UIBehavior* panel = CreatePanel(kPanels[i].resource);
        if (!panel) continue;
        listPopup.push_back(panel);
        slots[i]->Set(panel);
    }
    for (const std::size_t i : kHideOrder)
        if (UIBehavior* panel = slots[i]->Base()) panel->ActiveNormalPopup(false);
}

UIBehavior* UIManager::CreatePanel(const std::string_view resource) {
    engine::Resources& resources = GetRuntime().GetResources();
    // Panels of later parts of the game join by their prefab alone.
    if (!resources.Exists(resource)) return nullptr;
    engine::GameObject* object = resources.Instantiate(resource);
    // Each panel is built once: its parsed tree need not stay beside it.
    resources.ReleasePrefab(resource);
    if (!object) return nullptr;
    // The popups inside the panel are still off: their captions are rendered ahead.
    engine::PrepareInactiveTexts(*object);
    auto* panel = object->GetComponent<UIBehavior>();
    if (!panel) spdlog::error("The panel \"{}\" has no UIBehavior component", resource);
    return panel;
}

void UIManager::DeactivateAllPopup() {
    for (UIBehavior* panel : listPopup) panel->ActiveNormalPopup(false);
}

UIBehavior* UIManager::FindPanel(const std::string_view resource) const {
    for (UIBehavior* panel : listPopup)
        if (panel->GetGameObject().Name() == resource) return panel;
    return nullptr;
}
