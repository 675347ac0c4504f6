/*
 * Shows toasts and damage numbers with pooled texts. Each path takes a copy through TakePopupText,
 * sets its text and scale, activates it and only then starts its animation. When no copy is to be
 * had, the request is dropped silently.
 */
#include "ui/popups/pfb_Message.h"

#include <algorithm>

#include "core/Locator.h"
#include "core/ObjectPooling.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/popups/PopupText.h"

void pfb_Message::ShowTextAdsNotReady(const engine::Vec3 position) {
    ShowToast(txt_AdsNotReady, position);
}

void pfb_Message::ShowTextNotEnoughGold(const engine::Vec3 position) {
    ShowToast(txt_NotEnoughGold, position);
}

void pfb_Message::ShowToast(const std::string_view text, const engine::Vec3 position) {
    PopupText* popup = TakePopupText();
    if (!popup) return;
    engine::Transform& transform = popup->GetTransform();
    // Copies are reused, so rotation, position, text and scale are all set afresh before the text
    // becomes visible.
    transform.SetLocalRotation(0.0f);
    transform.SetPosition(position);
    popup->SetText(text);
    popup->SetScale({1.0f, 1.0f, 1.0f});
    // Has to follow SetPosition, since it corrects the anchored x which that position produced.
    KeepInside(*popup);
    popup->GetGameObject().SetActive(true);
    popup->Show(true);
}

void pfb_Message::KeepInside(PopupText& popup) const {
    auto* rect = popup.GetGameObject().GetComponent<engine::RectTransform>();
    auto* panel = GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect || !panel) return;
    auto* pill = popup.background ? popup.background->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    // The visible pill decides the width when there is one; otherwise the text's own rectangle
    // does.
    const float halfWidth = 0.5f * (pill ? pill->Size().x : rect->Size().x);
    const float room = 0.5f * panel->Size().x - halfWidth - kToastEdgeMargin;
    // A toast too wide for the panel has no valid range to clamp to, so it stays where it was
    // placed.
    if (room <= 0.0f) return;
    // With a panel 720 wide and a pill 200 wide, room is 360 - 100 - 12 = 248, so an x of 300
    // becomes 248 while -50 is kept.
    rect->SetAnchoredX(std::clamp(rect->AnchoredX(), -room, room));
}

void pfb_Message::ShowDamage(const std::string_view DmgText, const engine::Vec3 position, const bool isCrit) {
    // Critical hits take their own path, and the position passed in is not used for them.
    if (isCrit) {
        ShowDamageCrit(DmgText);
        return;
    }
    PopupText* popup = TakePopupText();
    if (!popup) return;
    engine::Transform& transform = popup->GetTransform();
    transform.SetLocalRotation(0.0f);
    popup->SetText(DmgText);
    popup->SetScale({kDamageScale, kDamageScale, kDamageScale});
    transform.SetPosition(position);
    popup->GetGameObject().SetActive(true);
    popup->Show(false);
}

void pfb_Message::ShowDamageCrit(const std::string_view DmgText) {
    PopupText* popup = TakePopupText();
    if (!popup) return;
    popup->SetText(DmgText);
    popup->SetScale({1.0f, 1.0f, 0.0f});
    popup->GetGameObject().SetActive(true);
    popup->ShowCrit();
}

// The copy keeps its local pose when it moves under the panel: the canvas is scaled to canvas units,
// and the callers place and scale it themselves.
PopupText* pfb_Message::TakePopupText() {
    ObjectPooling* pool = Locator::Get<ObjectPooling>();
    engine::GameObject* object = pool ? pool->GetPooledObject(kPopupTextKey, &GetGameObject()) : nullptr;
    if (!object) return nullptr;
    if (object->Parent() != &GetGameObject()) object->SetParent(&GetGameObject(), false);
    return object->GetComponent<PopupText>();
}
