#pragma once

#include <functional>
#include <vector>

#include "engine/resources/FieldCodec.h"
#include "engine/ui/PointerEvents.h"
#include "ui/UIBehavior.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class UIChallange_Item;

// The challenge screen: the list of the five modes, and, for a player inside a challenge, the give-up
// warning (opened by the HUD's challenge button). Escape closes the warning or the list.
class pfb_Challenge : public UIBehavior, public engine::IBackHandler {
public:
    static constexpr float kWarningTweenSeconds = 0.55f;
    static constexpr float kZoneSlideSeconds = 0.6f;
    static constexpr float kZoneSlideDistance = 1300.0f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("btnClose", &pfb_Challenge::btnClose)
            .Add("btnGiveUp", &pfb_Challenge::btnGiveUp)
            .Add("btnCloseWarning", &pfb_Challenge::btnCloseWarning)
            .Add("ListItem", &pfb_Challenge::ListItem)
            .Add("WarningZone", &pfb_Challenge::WarningZone)
            .Add("ChallangeZone", &pfb_Challenge::ChallangeZone);
    }

    // On showing: every entry's UpdateUI, the mode list shown.
    void ActiveNormalPopup(bool active) override;
    // Shows the warning (the list hidden) growing from 0 over 0.55 s, or shrinks it to 0; then
    // `callback`. A hidden warning stays active at scale 0.
    void ActiveWarning(bool active, std::function<void()> callback);
    // The give-up button: the warning closes, then the panel, then the challenge-end popup.
    void OnGiveUpChallange();
    // Slides the mode list in from 1300 units below.
    void DoAnimChallangeZone();
    bool OnBack() override;

    // The warning is up (shown and not shrinking away).
    bool WarningShown() const { return m_WarningShown; }

    engine::Button* btnClose = nullptr;
    engine::Button* btnGiveUp = nullptr;
    engine::Button* btnCloseWarning = nullptr;
    std::vector<UIChallange_Item*> ListItem;
    engine::GameObject* WarningZone = nullptr;
    engine::GameObject* ChallangeZone = nullptr;
    float initChallangeZonePosY = 0.0f;

protected:
    void Awake() override;

private:
    void CloseWarningAndPanel();

    bool m_WarningShown = false;
};
