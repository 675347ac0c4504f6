/*
 * Ties each effect component's type to the string under which the prefab factory knows it, so a
 * renamed class must keep the string its authored data uses.
 */
#include "gameplay/effects/EffectComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "gameplay/effects/AnimatorEventController.h"
#include "gameplay/effects/EffectController.h"
#include "gameplay/effects/GlitchVFX.h"

void RegisterEffectComponents(engine::ComponentRegistry& registry) {
    registry.Register<EffectController>("EffectController");
    registry.Register<GlitchVFX>("GlitchVFX");
    registry.Register<AnimatorEventController>("AnimatorEventController");
}
