#pragma once

class UIManager;

// Binds the screens to the interfaces the lower layers call them through: the HUD (ILevelHud, the
// profile's IChallengeNotice, the tutorial table's ITutorialBanner), the result panel (ILevelResult),
// the effect overlay (IHitEffects) and the floating messages (IDamageText). Each is bound for as long
// as its panel lives; a panel that is not in the game leaves its interface unbound.
void BindScreens(const UIManager& screens);
