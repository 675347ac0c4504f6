/*
 * Draws one catalogue knife as a tile and keeps it in step with the player's progress. Init binds
 * the record, subscribes to two events and paints; later repaints come through UpdateKnifeData,
 * while SetSelect handles only the selection mark. A tap stores the id in PlayerData if the knife
 * is owned, and announces the knife by event either way. Level and pieces are read afresh from
 * UserKnifeConfig at each repaint, so the tile keeps no copy that could go stale.
 */
#include "ui/bag/UIKnifeItem.h"

#include <string>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/KnifeData.h"
#include "data/PlayerData.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/bag/KnifeLook.h"

namespace {

void SetActive(engine::GameObject* object, const bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void UIKnifeItem::Init(const KnifeData& data) {
    Data = &data;
    const PlayerData* player = Locator::Get<PlayerData>();
    if (player && player->CurrentKnifeId() == data.Id)
        EventHandler::ExecuteEvent<const KnifeData*>(EventID::m_choose_skin_knife, &data);
    // Init may run again to bind another record; the flag keeps each handler from being registered
    // twice, since the delegates depend on the tile and not on the record.
    if (!m_Registered) {
        EventHandler::RegisterEvent(EventID::m_update_knife_data,
                                    Delegate<int>::Bind<&UIKnifeItem::UpdateKnifeData>(this));
        EventHandler::RegisterEvent(EventID::m_update_ChosenSkin,
                                    Delegate<>::Bind<&UIKnifeItem::SetSelect>(this));
        m_Registered = true;
    }
    UpdateUI();
    SetSelect();
}

void UIKnifeItem::Start() {
    if (btnClick) btnClick->OnClick().AddListener([this] { OnClickEvent(); });
}

void UIKnifeItem::OnDestroy() {
    // The delegates carry a bare pointer to this tile, so they must be gone before it dies. A tile
    // that never ran Init has nothing to remove.
    if (!m_Registered) return;
    EventHandler::UnregisterEvent(EventID::m_update_knife_data,
                                  Delegate<int>::Bind<&UIKnifeItem::UpdateKnifeData>(this));
    EventHandler::UnregisterEvent(EventID::m_update_ChosenSkin,
                                  Delegate<>::Bind<&UIKnifeItem::SetSelect>(this));
    m_Registered = false;
}

void UIKnifeItem::OnClickEvent() {
    if (!Data) return;
    SoundManager::PlayClick();
    AnalyticsManager::LogNumberedEvent(AnalyticsManager::weapon_choice_ID, Data->Id);
    const ConfigController* configs = Locator::Get<ConfigController>();
    const UserKnifeData* owned = configs ? configs->UserKnifeConfig.GetKnifeDataById(Data->Id) : nullptr;
    // A missing record and level 0 both mean not owned. UpdateUI does not touch the selection
    // mark; that moves when m_update_ChosenSkin reaches SetSelect.
    if (owned && owned->KnifeLevel > 0) {
        if (PlayerData* player = Locator::Get<PlayerData>()) player->SetCurrentKnifeId(Data->Id);
        UpdateUI();
    }
    // Outside the ownership test, so a locked knife can be previewed too.
    EventHandler::ExecuteEvent<const KnifeData*>(EventID::m_choose_skin_knife, Data);
}

void UIKnifeItem::SetSelect() {
    const PlayerData* player = Locator::Get<PlayerData>();
    SetActive(SelectImg, Data && player && player->CurrentKnifeId() == Data->Id);
}

void UIKnifeItem::UpdateKnifeData(const int id) {
    if (Data && id == Data->Id) UpdateUI();
}

void UIKnifeItem::UpdateUI() {
    const ConfigController* configs = Locator::Get<ConfigController>();
    if (!Data || !configs) return;
    const UserKnifeData* owned = configs->UserKnifeConfig.GetKnifeDataById(Data->Id);
    const int level = owned ? owned->KnifeLevel : 0;
    const int pieces = owned ? owned->piece : 0;
    // A locked knife borrows the record of level 1 for its damage and price: levels 0 and 1 both
    // ask for 1, level 4 asks for 4.
    const KnifeLevelData* record = Data->GetKnifeLevelDataByLevel(level > 1 ? level : 1);
    const int price = record ? record->PieceNumberToUpgrade : 1;
    // 5 pieces at a price of 20 fill 0.25 of the bar. A price of 0 gives a full bar instead of a
    // division by zero.
    const float fill = price > 0 ? static_cast<float>(pieces) / static_cast<float>(price) : 1.0f;

    if (RarityBG)
        RarityBG->SetSprite(
            configs->SpriteKnifeConfig.GetBGSpriteByRarity(static_cast<int>(Data->KNIFE_RARITY)));
    knife_look::Show(PreviewKnife, configs->SpriteKnifeConfig, Data->Id);
    if (dmgText) dmgText->SetText(std::to_string(record ? record->Damage : 0));
    if (PieceText) PieceText->SetText(std::to_string(pieces) + "/" + std::to_string(price));
    if (level <= 0) {
        if (LevelText) LevelText->GetGameObject().SetActive(false);
        if (PieceProgress) {
            // A fill tween left from an earlier repaint would go on overwriting the value set
            // next, so it is stopped first.
            engine::KillTweens(*PieceProgress);
            PieceProgress->SetFillAmount(fill);
        }
        SetActive(LockZone, true);
    } else {
        if (LevelText) {
            LevelText->GetGameObject().SetActive(true);
            // The number of level records is the top level: with 10 records, level 9 reads "Lv. 9"
            // and level 10 reads "Lv. MAX".
            const bool max = level >= static_cast<int>(Data->ListKnifeLevelData.size());
            LevelText->SetText(max ? std::string("Lv. MAX") : "Lv. " + std::to_string(level));
        }
        if (PieceProgress) {
            engine::KillTweens(*PieceProgress);
            engine::TweenFillAmount(*PieceProgress, fill, kFillSeconds);
        }
        SetActive(LockZone, false);
    }
    // A knife at its last level cannot step, whatever it holds, so it gets no arrow.
    SetActive(animatorIconUp ? &animatorIconUp->GetGameObject() : UpArrowIcon,
              owned && owned->CanLevelUp(*Data));
    SetActive(IconHasSkill, Data->hasSkill);
}
