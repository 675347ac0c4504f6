#include "app/DemoScene.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace app {

namespace {
// Turns its object at a steady speed.
class Spinner : public engine::Component {
public:
    explicit Spinner(float degreesPerSecond) : m_Speed(degreesPerSecond) {}

protected:
    void Update() override {
        auto& t = GetTransform();
        t.SetLocalRotation(t.LocalRotation() + m_Speed * GetTime().DeltaTime());
    }

private:
    float m_Speed;
};
}  // namespace

void BuildDemoScene(engine::Runtime& runtime) {
    engine::Scene& scene = runtime.GetScene();
    engine::GameObject& root = scene.CreateObject("Demo");
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& shape = scene.CreateObject("Shape" + std::to_string(i), &root);
        shape.GetTransform().SetLocalPosition({-2.0f + static_cast<float>(i), 0.0f, 0.0f});
        shape.AddComponent<Spinner>(90.0f + 45.0f * static_cast<float>(i));
    }
}

}  // namespace app
