/*
 * Ties two component types to the names the registry knows them by, which are the same as their
 * class names.
 */
#include "ui/effects/UiEffectComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/effects/ShowFXCoin.h"
#include "ui/effects/pfb_ShowEffect.h"

void RegisterUiEffectComponents(engine::ComponentRegistry& registry) {
    registry.Register<pfb_ShowEffect>("pfb_ShowEffect");
    registry.Register<ShowFXCoin>("ShowFXCoin");
}
