#pragma once

#include "engine/math/Vec.h"

// The effect overlay's hit effects and coin flight (pfb_ShowEffect), as play asks for them. Reach it
// with Locator::Get<IHitEffects>().
class IHitEffects {
public:
    virtual void ShowNormalHitFX(engine::Vec3 position) = 0;
    virtual void ShowCoinHitFX(engine::Vec3 position) = 0;
    virtual void ShowReflectFX(engine::Vec3 position) = 0;
    virtual void ShowCriticalFX() = 0;
    virtual void ShowDeadFX() = 0;
    virtual void ShowBottleBrokenFX(engine::Vec3 position) = 0;
    // Coins flown to the counter; see pfb_ShowEffect for when they are credited.
    virtual void ShowFXCoin(int coin, bool isShowAds) = 0;

protected:
    ~IHitEffects() = default;
};
