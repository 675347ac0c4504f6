#pragma once

namespace engine {

class Runtime;

// Pointer and key input, queued by the driver and delivered at the start of the frame.
class InputSystem {
public:
    explicit InputSystem(Runtime& runtime) : m_Runtime(runtime) {}
    // The input phase of the frame.
    void DispatchPending();

private:
    Runtime& m_Runtime;
};

}  // namespace engine
