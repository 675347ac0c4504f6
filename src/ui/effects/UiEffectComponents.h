#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the effect overlay (pfb_ShowEffect) and the coin flight (ShowFXCoin) with the prefab factory.
void RegisterUiEffectComponents(engine::ComponentRegistry& registry);
