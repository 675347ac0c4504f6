/*
 * Gives gameplay code short, null-tolerant access to the managers, panels and services it calls.
 * Each accessor asks the owning singleton's Live() again on every call and keeps no pointer, so a
 * result reflects what is running at that moment. Panels and data objects are reached in two
 * steps, with the owner checked before its field is read. The action helpers either do nothing or
 * fall back to a plain scene operation when their service is absent.
 */
#include "gameplay/GameplayLinks.h"

#include "core/Facade.h"
#include "core/GameManager.h"
#include "core/PoolIdentify.h"
#include "core/SmartPool.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameController.h"
#include "gameplay/effects/EffectController.h"
#include "ui/UIManager.h"
#include "ui/effects/pfb_ShowEffect.h"
#include "ui/pfb_Gameplay.h"
#include "ui/popups/pfb_Message.h"
#include "ui/popups/pfb_Result.h"

namespace gameplay {

GameManager* Manager() {
    return GameManager::Live();
}

GameController* Controller() {
    GameManager* manager = Manager();
    return manager ? manager->GameController : nullptr;
}

PlayerData* Profile() {
    Facade* facade = Facade::Live();
    return facade ? facade->PlayerData : nullptr;
}

ConfigController* Config() {
    Facade* facade = Facade::Live();
    return facade ? facade->ConfigController : nullptr;
}

pfb_Gameplay* Hud() {
    UIManager* ui = UIManager::Live();
    return ui ? ui->pfb_Gameplay.Get() : nullptr;
}

pfb_Result* Result() {
    UIManager* ui = UIManager::Live();
    return ui ? ui->pfb_Result.Get() : nullptr;
}

pfb_Message* Message() {
    UIManager* ui = UIManager::Live();
    return ui ? ui->pfb_Message.Get() : nullptr;
}

pfb_ShowEffect* ShowEffect() {
    UIManager* ui = UIManager::Live();
    return ui ? ui->pfb_ShowEffect.Get() : nullptr;
}

GAME_STATE State() {
    const GameManager* manager = Manager();
    return manager ? manager->GAME_STATE() : GAME_STATE::DEFAULT;
}

// Without a GameManager the mode reads as NORMAL_MODE, so callers can compare it without a null
// check of their own.
GAME_MODE Mode() {
    const GameManager* manager = Manager();
    return manager ? manager->GAME_MODE() : GAME_MODE::NORMAL_MODE;
}

EffectController* Effects() {
    return EffectController::Live();
}

void ShortVibration() {
    if (const Facade* facade = Facade::Live()) facade->Vibrate();
}

void ReturnToPool(engine::GameObject& object) {
    if (SmartPool* pools = SmartPool::Live())
        pools->Despawn(object);
    else
        object.SetActive(false);
}

void ParentToPool(engine::GameObject& object) {
    SmartPool* pools = SmartPool::Live();
    // PoolIdentify serves as the mark of a pooled object; both it and a live SmartPool are needed
    // before the object can go under a holder.
    if (pools && object.GetComponent<PoolIdentify>())
        pools->SetParentToPool(object);
    else
        object.SetParent(nullptr);
}

void PlaySound(const SoundManager::SoundType type) {
    if (SoundManager* sound = SoundManager::Live()) sound->PlayAudioClip(type, true);
}

void Vibrate(const VIBRATION_TYPE type) {
    if (VibrationManager* vibration = VibrationManager::Live()) vibration->PlayVibrationByType(type);
}

}  // namespace gameplay
