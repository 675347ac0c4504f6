/*
 * Gives scenarios read-only probes into the UI: each lambda looks up an object by its path,
 * fetches the component it needs and answers with a string. A missing object or component gives
 * std::nullopt rather than an empty string, so a blank label stays distinct from an absent one.
 * Nothing is kept between calls: the lookup goes through the runner's session whenever a probe
 * runs.
 */
#include "app/UiScenarioCommands.h"

#include "app/ScenarioRunner.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

// Needs a session in the runner, as its pointer is dereferenced here. The result can be null, so
// callers check it before asking for a component.
engine::GameObject* Find(ScenarioRunner& runner, const std::string& path) {
    return runner.Session()->GetRuntime().GetScene().FindByPath(path);
}

}  // namespace

void RegisterUiScenarioCommands(ScenarioRunner& runner) {
    runner.AddProbe("text", {1, [](ScenarioRunner& r, auto args, std::string&) -> std::optional<std::string> {
                                 const engine::GameObject* object = Find(r, args[0]);
                                 const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
                                 if (!text) return std::nullopt;
                                 return text->GetText();
                             }});
    runner.AddProbe("sprite",
                    {1, [](ScenarioRunner& r, auto args, std::string&) -> std::optional<std::string> {
                         const engine::GameObject* object = Find(r, args[0]);
                         const auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
                         if (!image) return std::nullopt;
                         return image->Sprite().name;
                     }});
    runner.AddProbe("interactable",
                    {1, [](ScenarioRunner& r, auto args, std::string&) -> std::optional<std::string> {
                         const engine::GameObject* object = Find(r, args[0]);
                         const auto* control = object ? object->GetComponent<engine::Selectable>() : nullptr;
                         if (!control) return std::nullopt;
                         return control->IsInteractable() ? "true" : "false";
                     }});
    // The object's own scale (x), as a decimal number.
    runner.AddProbe("scale", {1, [](ScenarioRunner& r, auto args, std::string&) -> std::optional<std::string> {
                                  const engine::GameObject* object = Find(r, args[0]);
                                  if (!object) return std::nullopt;
                                  // std::to_string writes six decimals: a scale of 1.5 reads as
                                  // 1.500000.
                                  return std::to_string(object->GetTransform().LocalScale().x);
                              }});
}

}  // namespace app
