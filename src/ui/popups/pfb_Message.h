#pragma once

#include <string>
#include <string_view>

#include "gameplay/IDamageText.h"
#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "ui/UIBehavior.h"

class PopupText;

// The floating-text layer over every screen: the toasts at a pressed button and the damage numbers of
// the monster's hits. Each text is a pooled "PopupText" that returns itself when its animation ends.
class pfb_Message : public UIBehavior, public IDamageText {
public:
    static constexpr float kDamageScale = 3.0f;
    // Canvas units a toast keeps from the panel's side edges.
    static constexpr float kToastEdgeMargin = 12.0f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("txt_AdsNotReady", &pfb_Message::txt_AdsNotReady)
            .Add("txt_NotEnoughGold", &pfb_Message::txt_NotEnoughGold);
    }

    // Toasts at a world position (a button's).
    void ShowTextAdsNotReady(engine::Vec3 position);
    void ShowTextNotEnoughGold(engine::Vec3 position);
    // A damage number at the monster (world position) at kDamageScale, or the critical number at the
    // panel's fixed place.
    void ShowDamage(std::string_view DmgText, engine::Vec3 position, bool isCrit) override;
    void ShowDamageCrit(std::string_view DmgText);
    // Any other toast of the game at a world position.
    void ShowToast(std::string_view text, engine::Vec3 position);

    std::string txt_AdsNotReady = "Ads Not Ready!";
    std::string txt_NotEnoughGold = "Not Enough Gold!";

private:
    // A free PopupText from the name pool, made a child of this panel; none when the pool has none.
    PopupText* TakePopupText();
    // Moves a toast sideways, when it would run past the panel's left or right edge, until its pill
    // fits: the buttons that raise them can sit at the screen's side.
    void KeepInside(PopupText& popup) const;
};
