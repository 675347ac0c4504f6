/*
 * Builds a small showcase from the EngineDemo prefab and three components that animate it. Each
 * component starts one endlessly looping tween when it is enabled and does nothing per frame
 * itself. BuildDemoScene registers the component types, instantiates the prefab and hooks a log
 * line to its button.
 */
#include "app/DemoScene.h"

#include <spdlog/spdlog.h>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace app {

namespace {

// Turns its object at a steady speed, as the game's monsters do.
class DemoSpinner : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("degreesPerSecond", &DemoSpinner::m_Speed);
    }

protected:
    void OnEnable() override {
        auto& t = GetTransform();
        // One loop is a full turn, so its length is 360 / speed: 4 seconds at 90 degrees per
        // second. Incremental loops carry on from where the last one ended, and linear easing
        // keeps the speed even across the joins.
        engine::TweenLocalRotation(t, t.LocalRotation() + 360.0f, 360.0f / m_Speed)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }

private:
    float m_Speed = 90.0f;
};

// Bobs up and down, as a knife waiting to be thrown.
class DemoBob : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("height", &DemoBob::m_Height).Add("seconds", &DemoBob::m_Seconds);
    }

protected:
    void OnEnable() override {
        auto& t = GetTransform();
        // Yoyo plays the tween forwards, then backwards: with the defaults, 0.2 up in half a
        // second and 0.2 down in the next.
        engine::TweenLocalPositionY(t, t.LocalPosition().y + m_Height, m_Seconds)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }

private:
    float m_Height = 0.2f;
    float m_Seconds = 0.5f;
};

// Swings a bar between almost empty and full.
class DemoFillPulse : public engine::Component {
protected:
    void OnEnable() override {
        // An object without an Image is left alone. The target is a full bar; the low end is not
        // set here.
        if (auto* image = GetGameObject().GetComponent<engine::Image>())
            engine::TweenFillAmount(*image, 1.0f, 1.6f)
                .SetEase(engine::Ease::InOutQuad)
                .SetLoops(-1, engine::LoopType::Yoyo);
    }
};

}  // namespace

void BuildDemoScene(engine::Runtime& runtime) {
    auto& registry = runtime.Components();
    // Registered before the prefab is instantiated, so that these names can be resolved while it
    // is built.
    registry.Register<DemoSpinner>("DemoSpinner");
    registry.Register<DemoBob>("DemoBob");
    registry.Register<DemoFillPulse>("DemoFillPulse");
    engine::GameObject* demo = runtime.GetResources().Instantiate("EngineDemo");
    if (!demo) return;
    // A missing child or button skips the listener and leaves the rest of the demo running.
    if (engine::GameObject* play = demo->FindChild("Canvas/btnPlay"))
        if (auto* button = play->GetComponent<engine::Button>())
            button->OnClick().AddListener([] { spdlog::info("Play pressed"); });
}

}  // namespace app
