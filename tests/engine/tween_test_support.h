#pragma once

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// A headless runtime with one object, driven in frames of 1/60 s (or a chosen step).
class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Runs whole frames until `seconds` of real time have passed.
    void Run(float seconds, float step = kFrame) {
        const int frames = static_cast<int>(seconds / step + 0.5f);
        for (int i = 0; i < frames; ++i) rt.Frame(step);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kFrame);
    }
    TweenManager& Tweens() { return rt.Tweens(); }

    Runtime rt{{}};
    GameObject& object = rt.GetScene().CreateObject("Tweened");
    Transform& tf = object.GetTransform();
};

}  // namespace engine
