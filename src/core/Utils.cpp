/*
 * Looks up prefabs in a runtime's resources and changes sprite colour and image fill through the
 * engine.
 */
#include "core/Utils.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

const engine::Prefab* Utils::ResourcesLoad(const std::string_view path) {
    engine::Runtime* runtime = engine::Runtime::Current();
    // Without a running engine the answer is none, and nothing is logged, as no catalogue is
    // reached.
    return runtime ? ResourcesLoad(*runtime, path) : nullptr;
}

const engine::Prefab* Utils::ResourcesLoad(engine::Runtime& runtime, const std::string_view path) {
    return runtime.GetResources().LoadPrefab(path);
}

void Utils::SetAlpha(engine::SpriteRenderer& spriteRenderer, const float alpha) {
    spriteRenderer.SetColor(engine::Color{1.0f, 1.0f, 1.0f, alpha});
}

engine::Tween Utils::DOFillAmount(engine::Image& image, const float endValue, const float duration) {
    // A ratio outside the range still gives a valid target: 1.25 tweens to 1.0, -0.1 to 0.0.
    return engine::TweenFillAmount(image, std::clamp(endValue, 0.0f, 1.0f), duration);
}
