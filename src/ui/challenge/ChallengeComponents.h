#pragma once

namespace engine {
class ComponentRegistry;
}

// The challenge screen, its mode entries and the challenge-end popup with its tiles.
void RegisterChallengeComponents(engine::ComponentRegistry& registry);
