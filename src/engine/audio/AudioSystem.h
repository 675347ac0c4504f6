#pragma once

namespace engine {

class Runtime;

// Sound effects and music; a silent backend keeps every call working without an audio device.
class AudioSystem {
public:
    explicit AudioSystem(Runtime& runtime) : m_Runtime(runtime) {}

private:
    [[maybe_unused]] Runtime& m_Runtime;
};

}  // namespace engine
