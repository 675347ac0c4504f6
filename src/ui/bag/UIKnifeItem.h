#pragma once

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
struct KnifeData;

// One knife tile of the bag: rarity background, picture, level, damage, piece progress, the lock, the
// up arrow of an affordable step, the skill icon and the mark of the equipped knife. Tapping previews
// the knife and equips it when owned.
class UIKnifeItem : public engine::Component {
public:
    static constexpr float kFillSeconds = 0.5f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("RarityBG", &UIKnifeItem::RarityBG)
            .Add("PreviewKnife", &UIKnifeItem::PreviewKnife)
            .Add("IconHasSkill", &UIKnifeItem::IconHasSkill)
            .Add("dmgText", &UIKnifeItem::dmgText)
            .Add("LevelText", &UIKnifeItem::LevelText)
            .Add("PieceText", &UIKnifeItem::PieceText)
            .Add("SelectImg", &UIKnifeItem::SelectImg)
            .Add("LockZone", &UIKnifeItem::LockZone)
            .Add("UpArrowIcon", &UIKnifeItem::UpArrowIcon)
            .Add("PieceProgress", &UIKnifeItem::PieceProgress)
            .Add("btnClick", &UIKnifeItem::btnClick)
            .Add("animatorIconUp", &UIKnifeItem::animatorIconUp);
    }

    // Binds the tile to its catalogue record (which lives for the run); the equipped knife's tile also
    // starts the preview on it.
    void Init(const KnifeData& data);
    void UpdateUI();
    // The selection mark, shown exactly on the equipped knife.
    void SetSelect();
    // "update_knife_data": refreshes when it names this tile's knife.
    void UpdateKnifeData(int id);
    void OnClickEvent();

    const KnifeData* Data = nullptr;
    engine::Image* RarityBG = nullptr;
    engine::Image* PreviewKnife = nullptr;
    engine::GameObject* IconHasSkill = nullptr;
    engine::Text* dmgText = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Text* PieceText = nullptr;
    engine::GameObject* SelectImg = nullptr;
    engine::GameObject* LockZone = nullptr;
    engine::GameObject* UpArrowIcon = nullptr;
    engine::Image* PieceProgress = nullptr;
    engine::Button* btnClick = nullptr;
    engine::Animator* animatorIconUp = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_Registered = false;
};
