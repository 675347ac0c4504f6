/*
 * Sets component fields from JSON through the ComponentRegistry and checks both outcomes: good
 * values reach the component's getters, and bad ones are refused with a message. Both tests
 * register the render and animation components first, since an entry can be found by name only
 * after that. Errors collect in a Ctx, which stands in for the loader's context.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationComponents.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
namespace {

// No scene stands behind this context: every object lookup gives null, deferred work runs at once
// because no later stage would run it, and errors are stored for the tests to read.
struct Ctx final : FieldContext {
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
    void Defer(std::function<void()> f) override { f(); }
    void Error(std::string message) override { errors.push_back(std::move(message)); }
    std::vector<std::string> errors;
};

// Builds a registered component and sets its authored fields from JSON, as the prefab loader does.
template <class T>
std::unique_ptr<T> Author(const ComponentRegistry& registry, const char* type, const char* json, Ctx& ctx) {
    const auto* entry = registry.Find(type);
    EXPECT_NE(entry, nullptr) << type;
    // EXPECT_NE records a failure but lets the function go on, so this return keeps the null entry
    // from being dereferenced below.
    if (!entry) return nullptr;
    std::unique_ptr<Component> component = entry->create();
    const nlohmann::json fields = nlohmann::json::parse(json);
    // nlohmann::json keeps object keys sorted by default, so fields are set in alphabetical order
    // and not in the order written.
    for (const auto& [field, value] : fields.items())
        EXPECT_TRUE(entry->SetField(*component, field, value, ctx))
            << type << "." << field << ": " << (ctx.errors.empty() ? "" : ctx.errors.back());
    // The cast is unchecked: T must be the class registered under the given type name. Ownership
    // passes from the base pointer to the returned one.
    return std::unique_ptr<T>(static_cast<T*>(component.release()));
}

TEST(RenderFields, ComponentsAreAuthoredByName) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    RegisterAnimationComponents(registry);
    Ctx ctx;

    auto sprite = Author<SpriteRenderer>(registry, "SpriteRenderer", R"({
        "sprite": "monster_1001", "color": "#FF000080", "flipX": true, "sortingLayer": "Monster",
        "sortingOrder": 3, "size": [3.2, 3.2], "pivot": [0.5, 0], "maskInteraction": "VisibleInsideMask",
        "material": {"kind": "Flash", "color": "#FFFFFF", "blend": 0.5}})",
                                         ctx);
    EXPECT_EQ(sprite->Sprite().name, "monster_1001");
    // The last two hex digits are alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(sprite->Alpha(), 128 / 255.0f, 1e-3f);
    EXPECT_TRUE(sprite->FlipX());
    EXPECT_EQ(sprite->SortingLayer(), "Monster");
    EXPECT_EQ(sprite->SortingOrder(), 3);
    EXPECT_EQ(sprite->Pivot(), (Vec2{0.5f, 0}));
    EXPECT_EQ(sprite->MaskInteraction(), SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_EQ(sprite->GetMaterial().kind, MaterialKind::Flash);
    EXPECT_FLOAT_EQ(sprite->FlashAmount(), 0.5f);

    auto camera =
        Author<Camera>(registry, "Camera", R"({"viewHeight": 10, "backgroundColor": "#000000"})", ctx);
    EXPECT_FLOAT_EQ(camera->ViewHeight(), 10);

    // The offset is not read back; for it, the test relies on SetField returning true inside
    // Author.
    auto mask = Author<SpriteMask>(registry, "SpriteMask", R"({"size": [1, 0.5], "offset": [0, 0.2]})", ctx);
    EXPECT_EQ(mask->Size(), (Vec2{1, 0.5f}));

    auto sparks = Author<ParticleSystem>(registry, "ParticleSystem", R"({
        "sprite": "fx_spark", "capacity": 30, "burstCount": 12, "lifetime": [0.3, 0.6], "gravity": 4,
        "colorOverLife": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FF800000"}]})",
                                         ctx);
    EXPECT_EQ(sparks->Capacity(), 30);
    // The key at time 1 is #FF800000, whose alpha digits are 00.
    EXPECT_FLOAT_EQ(sparks->ColorAt(1).a, 0);

    auto animator = Author<Animator>(registry, "Animator", R"({"playOnEnable": false, "clips": [
        {"name": "Break", "disableAtEnd": true,
         "tracks": [{"path": "Piece", "property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 0.4, "v": [1, 2]}]}]}]})",
                                     ctx);
    EXPECT_NE(animator->FindClip("Break"), nullptr);
    // One Ctx served every component above, so this covers them all. The streamed front() is
    // evaluated only when the check fails, when the list has an entry.
    EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
}

TEST(RenderFields, BadValuesAreRefusedWithAMessage) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    RegisterAnimationComponents(registry);
    const auto* entry = registry.Find("SpriteRenderer");
    ASSERT_NE(entry, nullptr);
    struct Case {
        const char* field;
        const char* json;
        // A part of the expected message: an accepted name or the form the value must have, so
        // that an author can correct the JSON from it.
        const char* message;
    };
    const Case cases[] = {
        {"maskInteraction", R"("Sometimes")", "VisibleInsideMask"},
        {"material", R"({"kind": "Glow"})", "Flash"},
        {"sortingOrder", "1.5", "whole number"},
        {"size", "[1]", "[x, y]"},
    };
    for (const auto& c : cases) {
        // A new context per case, so that front() is this case's own error.
        Ctx ctx;
        auto component = entry->create();
        EXPECT_FALSE(entry->SetField(*component, c.field, nlohmann::json::parse(c.json), ctx)) << c.field;
        // ASSERT stops the test here, since front() on an empty vector is undefined.
        ASSERT_FALSE(ctx.errors.empty()) << c.field;
        EXPECT_NE(ctx.errors.front().find(c.message), std::string::npos) << ctx.errors.front();
    }
    Ctx ctx;
    auto animator = registry.Find("Animator")->create();
    EXPECT_FALSE(registry.Find("Animator")
                     ->SetField(*animator, "clips",
                                nlohmann::json::parse(R"([{"tracks": [{"property": "alpha", "keys": []}]}])"),
                                ctx));
    // Only the refusal and the presence of some message are checked. The clip has no name and its
    // track no keys, and the test does not pin down which is reported.
    EXPECT_FALSE(ctx.errors.empty());
}

}  // namespace
}  // namespace engine
