#pragma once

namespace engine {

class Runtime;

// Runs every tween, sequence and delayed call of the runtime.
class TweenManager {
public:
    explicit TweenManager(Runtime& runtime) : m_Runtime(runtime) {}
    // The tween phase of the frame: scaled tweens advance by the scaled delta, real-time ones and
    // delayed calls by the unscaled delta.
    void Update(float scaledDelta, float unscaledDelta);

private:
    Runtime& m_Runtime;
};

}  // namespace engine
