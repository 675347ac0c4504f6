/*
 * Shows one level prize and pays it out when claimed. LoadData points the tile at a record and
 * UpdateUI draws it; after that, events carrying a level number redraw the tile whose LevelUnlock
 * matches. OnReceive takes one of three routes: a coin gift held outside the config table, a coin
 * prize in the table, or knife pieces. BigData is a borrowed pointer, so the record has to stay in
 * place while the tile uses it.
 */
#include "ui/levelunlock/LevelPrizeItemUI.h"

#include <string>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "data/PurchaseLedger.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/bag/KnifeLook.h"
#include "ui/popups/PopupSupport.h"

void LevelPrizeItemUI::Start() {
    if (btnReceive) btnReceive->OnClick().AddListener([this] { OnReceive(); });
    // Both delegates are bound to this object, so OnDestroy has to remove the same two pairs;
    // m_Registered limits that to tiles whose Start ran.
    EventHandler::RegisterEvent(EventID::m_levelup,
                                Delegate<int>::Bind<&LevelPrizeItemUI::CheckUpdate>(this));
    EventHandler::RegisterEvent(EventID::m_Update_After_Receiving_Gift_LevelUnLock,
                                Delegate<int>::Bind<&LevelPrizeItemUI::UpdateAfterReceivingGift>(this));
    m_Registered = true;
}

void LevelPrizeItemUI::OnDestroy() {
    if (!m_Registered) return;
    EventHandler::UnregisterEvent(EventID::m_levelup,
                                  Delegate<int>::Bind<&LevelPrizeItemUI::CheckUpdate>(this));
    EventHandler::UnregisterEvent(EventID::m_Update_After_Receiving_Gift_LevelUnLock,
                                  Delegate<int>::Bind<&LevelPrizeItemUI::UpdateAfterReceivingGift>(this));
    m_Registered = false;
}

void LevelPrizeItemUI::LoadData(const LevelPrizeData* data) {
    BigData = data;
    UpdateUI();
}

void LevelPrizeItemUI::CheckUpdate(const int level) {
    if (BigData && level == BigData->LevelUnlock) UpdateUI();
}

void LevelPrizeItemUI::UpdateAfterReceivingGift(const int level) {
    if (BigData && level == BigData->LevelUnlock) UpdateUI();
}

void LevelPrizeItemUI::UpdateUI() {
    const ConfigController* configs = Locator::Get<ConfigController>();
    const PlayerData* player = Locator::Get<PlayerData>();
    if (!BigData || !configs || !player) return;
    const LevelPrizeData& prize = *BigData;
    if (LevelTxt) LevelTxt->SetText("Level" + std::to_string(prize.LevelUnlock));
    if (btnReceive) {
        // For a prize at level 5, a player at level 4 sees no button and one at level 5 can claim.
        // Once received, the button stays visible but cannot be pressed.
        btnReceive->GetGameObject().SetActive(player->CurrentLevel() >= prize.LevelUnlock);
        btnReceive->SetInteractable(!prize.IsReceived);
    }
    if (ReceiveText) ReceiveText->SetText(prize.IsReceived ? "Received" : "Receive");
    if (NumberTxt) NumberTxt->SetText(std::to_string(prize.NumberPrize));
    if (prize.IsCoinPrize()) {
        if (NameTxt) NameTxt->SetText("Gold");
        // Coin prizes stop here, because IdPrize is read as a knife id below.
        return;
    }
    const KnifeData* knife = configs->KnifeConfig.GetKnifeDataById(prize.IdPrize);
    if (!knife) return;
    if (NameTxt) NameTxt->SetText(knife->Name);
    if (RarityBg)
        RarityBg->SetSprite(
            configs->SpriteKnifeConfig.GetBGSpriteByRarity(static_cast<int>(knife->KNIFE_RARITY)));
    knife_look::Show(PreviewWeapon, configs->SpriteKnifeConfig, knife->Id);
}

void LevelPrizeItemUI::OnReceive() {
    ConfigController* configs = Locator::Get<ConfigController>();
    PlayerData* player = Locator::Get<PlayerData>();
    // IsReceived is checked here as well as in the button's state, so a record already marked is
    // not paid again.
    if (!BigData || !configs || !player || BigData->IsReceived) return;
    SoundManager::PlayClick();
    // Copied, so later reads do not go through BigData while the claim works on the table it
    // points into.
    const LevelPrizeData prize = *BigData;
    AnalyticsManager::LogNumberedEvent(AnalyticsManager::level_unlock_claim, prize.LevelUnlock);
    auto& list = configs->LevelPrizeConfig.LevelPrizeList;
    // The record's address decides: only one stored inside the list has an index that ClaimPrize
    // can be given.
    const bool inTable = BigData >= list.data() && BigData < list.data() + list.size();
    if (!inTable) {
        // The every-level coin gift of the preview is no table record: coins only.
        popup_support::PayCoinsWithFlight(prize.NumberPrize, true);
        return;
    }
    // Valid only after the range check above; a pointer to list.data() + 3 gives 3.
    const auto index = static_cast<std::size_t>(BigData - list.data());
    if (prize.IsCoinPrize()) {
        PurchaseLedger::ClaimPrize(*player, configs->UserKnifeConfig, configs->LevelPrizeConfig, index,
                                   prize.NumberPrize, nullptr, false);
        // The claim was already given the coin amount, so only the flight is left to show; paying
        // here too would credit the prize twice.
        popup_support::FlyCreditedCoins(prize.NumberPrize, true);
    } else {
        const RewardItem pieces{REWARD_TYPE::NONE, prize.IdPrize, prize.NumberPrize};
        PurchaseLedger::ClaimPrize(*player, configs->UserKnifeConfig, configs->LevelPrizeConfig, index, 0,
                                   &pieces, true);
        // The knife becomes the current one before the events go out, so listeners that read the
        // current knife find the new one, and the save request follows the change.
        player->SetCurrentKnifeId(prize.IdPrize);
        if (const KnifeData* knife = configs->KnifeConfig.GetKnifeDataById(prize.IdPrize))
            EventHandler::ExecuteEvent<const KnifeData*>(EventID::m_choose_skin_knife, knife);
        EventHandler::ExecuteEvent(EventID::m_save_data);
        EventHandler::ExecuteEvent(EventID::m_update_knife_data, static_cast<int>(prize.IdPrize));
    }
    UpdateUI();
}
