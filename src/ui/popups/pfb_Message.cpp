#include "ui/popups/pfb_Message.h"

#include "core/Locator.h"
#include "core/ObjectPooling.h"
#include "engine/scene/GameObject.h"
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
    transform.SetLocalRotation(0.0f);
    transform.SetPosition(position);
    popup->SetText(text);
    popup->SetScale({1.0f, 1.0f, 1.0f});
    popup->GetGameObject().SetActive(true);
    popup->Show(true);
}

void pfb_Message::ShowDamage(const std::string_view DmgText, const engine::Vec3 position, const bool isCrit) {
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
