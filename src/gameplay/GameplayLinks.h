#pragma once

#include "data/GameEnums.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"

namespace engine {
class GameObject;
}
class ConfigController;
class EffectController;
class GameController;
class GameManager;
class PlayerData;
class pfb_Gameplay;
class pfb_Message;
class pfb_Result;
class pfb_ShowEffect;

// The gameplay's ways to the services and panels it calls, each none when that part is not in the
// running game (a unit test with only the gameplay objects): callers then skip the call.
namespace gameplay {

GameManager* Manager();
GameController* Controller();
PlayerData* Profile();
ConfigController* Config();
pfb_Gameplay* Hud();
pfb_Result* Result();
pfb_Message* Message();
pfb_ShowEffect* ShowEffect();

// The game state; DEFAULT without a GameManager.
GAME_STATE State();
GAME_MODE Mode();

EffectController* Effects();

// The facade's short vibration (when the player's vibration switch is on).
void ShortVibration();

// Back to the template pool (switched off); an object no pool made is only switched off.
void ReturnToPool(engine::GameObject& object);
// Back under the pool's holder without returning it (still shown); an object no pool made moves to
// the scene's root instead.
void ParentToPool(engine::GameObject& object);

// A sound effect (always with isContinue, so it overlaps a sound already playing) and a haptic.
void PlaySound(SoundManager::SoundType type);
void Vibrate(VIBRATION_TYPE type);

}  // namespace gameplay
