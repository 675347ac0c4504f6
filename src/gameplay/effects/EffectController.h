#pragma once

#include "core/MonoSingleton.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/tween/Sequence.h"
#include "gameplay/effects/EffectMaterials.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class MonsterController;
struct KnifeData;

// Switches the looks of play: the monster's normal, frozen and flashed materials, the Excalibur burst on
// the monster, and the glitch overlay shown while the ghost knife waits at the spawn point.
class EffectController : public MonoSingleton<EffectController> {
public:
    // The knife whose waiting look is the glitch overlay.
    static constexpr int kGhostKnifeId = 3017;
    // The pooled burst of the Excalibur skill.
    static constexpr const char* kExcaliburFx = "Fx_Excalibur_Hit";
    // One flash: blend 0 -> 0.5 -> 0, twice, 0.07 s per step.
    static constexpr float kBlinkStep = 0.07f;
    static constexpr float kBlinkPeak = 0.5f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("NormalMat", &EffectController::NormalMat)
            .Add("IceMat", &EffectController::IceMat)
            .Add("BlinkMat", &EffectController::BlinkMat)
            .Add("GlitchFX", &EffectController::GlitchFX);
    }

    // The monster sprite's material = NormalMat (the monster's reset).
    void DoNormal(MonsterController* monster);
    // The monster sprite's material = IceMat.
    void DoFreeze(MonsterController* monster);
    // Two white flashes in 0.28 s, ending on NormalMat; a new hit restarts the flash.
    void DoBlinkFX(MonsterController* monster);
    // The pooled "Fx_Excalibur_Hit" at the monster's position, switched on.
    void DoExcalibur(MonsterController* monster);
    // On with the ghost knife equipped: show the glitch overlay. Otherwise the waiting knife's sprite
    // ignores masks again and the overlay hides.
    void DoGlitchVFX(bool active);
    // "choose_skin_knife": any knife but the ghost knife clears the glitch look at once.
    void OnChangeWeapon(const KnifeData* data);

    engine::Material NormalMat = EffectMaterials::Normal();
    engine::Material IceMat = EffectMaterials::Ice();
    engine::Material BlinkMat = EffectMaterials::Flash();
    engine::GameObject* GlitchFX = nullptr;
    // The running flash.
    engine::Sequence tempSq;
    // The sprite whose flash blend the running flash drives (the engine keeps a material per renderer).
    engine::ObjectRef<engine::SpriteRenderer> MonsterMaterial;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::SpriteRenderer* SpriteOf(MonsterController* monster);
    void PlaceGlitchOverKnife();

    bool m_Registered = false;
};
