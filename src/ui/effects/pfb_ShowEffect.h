#pragma once

#include <string_view>
#include <vector>

#include "gameplay/IHitEffects.h"
#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "ui/UIBehavior.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
}  // namespace engine
class ShowFXCoin;

// The effect overlay over the play area: hit sparks, coin sparks, the bounce flash, the critical and
// deadly bursts, the broken bottle and the monster's death break-up, each a pooled effect returned to
// its pool 3 s (real time) after it was shown; and the coin flight to the HUD's counter.
class pfb_ShowEffect : public UIBehavior, public IHitEffects {
public:
    static constexpr float kReturnSeconds = 3.0f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("BreakFX", &pfb_ShowEffect::BreakFX)
            .Add("BreakImgList", &pfb_ShowEffect::BreakImgList)
            .Add("ShowFXCoin", &pfb_ShowEffect::m_ShowFXCoin)
            .Add("EffectRoot", &pfb_ShowEffect::EffectRoot);
    }

    // Positions are world positions.
    void ShowNormalHitFX(engine::Vec3 position) override;
    void ShowCoinHitFX(engine::Vec3 position) override;
    void ShowReflectFX(engine::Vec3 position) override;
    // At the current monster, under this panel, particles started.
    void ShowCriticalFX() override;
    // At the current monster, under this panel, particles started; plus the death break-up.
    void ShowDeadFX() override;
    void ShowBottleBrokenFX(engine::Vec3 position) override;

    // The coin flight (forwards to the ShowFXCoin component).
    void ShowFXCoin(int coin, bool isShowAds) override;
    ::ShowFXCoin* GetShowFXCoin() const { return m_ShowFXCoin; }

    // The death break-up: an animated object whose images show pieces of the monster.
    engine::GameObject* BreakFX = nullptr;
    std::vector<engine::Image*> BreakImgList;
    // Where effects shown "under this panel" go: a child kept at world scale 1 (the canvas itself is
    // scaled to canvas units), so world-sized effects keep their size. The panel itself when unset.
    engine::GameObject* EffectRoot = nullptr;

private:
    // Takes the named effect from the pools, places it, switches it on and schedules its return.
    engine::GameObject* Spawn(std::string_view name, engine::Vec3 position, bool underPanel);
    void ReturnLater(engine::GameObject& effect);
    static void ReturnToPool(engine::GameObject& effect);
    engine::GameObject& PanelRoot();
    void PlayBreakUp();
    bool CurrentMonsterPosition(engine::Vec3& out) const;

    ::ShowFXCoin* m_ShowFXCoin = nullptr;
    std::vector<engine::ParticleSystem*> m_Particles;
};
