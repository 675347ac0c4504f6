#pragma once

namespace engine {

class ComponentRegistry;

// Registers AudioSource with its authored fields.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
