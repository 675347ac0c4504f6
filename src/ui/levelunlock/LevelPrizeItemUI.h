#pragma once

#include "data/LevelPrizeData.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One level prize as a tile: "Level" + its level, the prize (coins or a knife on its rarity), the
// amount and the receive button once the level is reached. Used by the prize list, its preview and the
// HUD's next-prize button. `BigData` points at the table's own record (the table never grows or
// shrinks while the game runs), or at a record the preview owns.
class LevelPrizeItemUI : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("NameTxt", &LevelPrizeItemUI::NameTxt)
            .Add("LevelTxt", &LevelPrizeItemUI::LevelTxt)
            .Add("ReceiveText", &LevelPrizeItemUI::ReceiveText)
            .Add("NumberTxt", &LevelPrizeItemUI::NumberTxt)
            .Add("PreviewWeapon", &LevelPrizeItemUI::PreviewWeapon)
            .Add("RarityBg", &LevelPrizeItemUI::RarityBg)
            .Add("BgReceiveButton", &LevelPrizeItemUI::BgReceiveButton)
            .Add("btnReceive", &LevelPrizeItemUI::btnReceive);
    }

    void UpdateUI();
    // Claims the prize: coins or pieces (a locked knife unlocked outright and equipped), the prize marked
    // received, all saved as one step; then the coins fly and the screens are told.
    void OnReceive();
    void LoadData(const LevelPrizeData* data);
    // "levelup" and "UARGL": refresh when the level is this tile's.
    void CheckUpdate(int level);
    void UpdateAfterReceivingGift(int level);

    const LevelPrizeData* BigData = nullptr;
    engine::Text* NameTxt = nullptr;
    engine::Text* LevelTxt = nullptr;
    engine::Text* ReceiveText = nullptr;
    engine::Text* NumberTxt = nullptr;
    engine::Image* PreviewWeapon = nullptr;
    engine::Image* RarityBg = nullptr;
    engine::Image* BgReceiveButton = nullptr;
    engine::Button* btnReceive = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_Registered = false;
};
