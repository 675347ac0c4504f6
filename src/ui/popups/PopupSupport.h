#pragma once

#include <string_view>

#include "services/SoundManager.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine
class ConfigController;
class GameController;
class GameManager;
class PlayerData;
class UIManager;

// What the popups reach of the rest of the game, in one place. Each accessor gives none when that part
// is not running (a popup tried on its own).
namespace popup_support {

PlayerData* Profile();
ConfigController* Configs();
GameManager* Flow();
GameController* Level();
UIManager* Screens();

// Fires a sound effect (isContinue true, as every popup plays them).
void PlaySound(SoundManager::SoundType type);
void PlayClick();
// Starts the animator's clip from its beginning; nothing when either is missing.
void PlayClip(engine::Animator* animator, std::string_view clip);
// The "Ads Not Ready!" toast at the button.
void ShowAdsNotReady(const engine::Button* button);
// Flies `coins` to the HUD's counter, crediting them as they land (ShowFXCoin); without the effect
// overlay they are credited at once.
void PayCoinsWithFlight(int coins, bool isShowAds);

}  // namespace popup_support
