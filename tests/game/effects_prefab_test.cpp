#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "core/DespawnPooledObject.h"
#include "effects_test_support.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace {

using effects_test::EffectsWorld;

// Pixels of the last frame that differ clearly from the empty frame.
int LitPixels(engine::Renderer& renderer, const std::vector<Uint32>& empty) {
    SDL_Surface* s = renderer.OffscreenSurface();
    SDL_LockSurface(s);
    int lit = 0;
    const auto* pixels = static_cast<const Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, r0, g0, b0;
            SDL_GetRGB(pixels[y * s->pitch / 4 + x], s->format, &r, &g, &b);
            SDL_GetRGB(empty[static_cast<std::size_t>(y * s->w + x)], s->format, &r0, &g0, &b0);
            if (std::abs(r - r0) + std::abs(g - g0) + std::abs(b - b0) > 24) ++lit;
        }
    SDL_UnlockSurface(s);
    return lit;
}

std::vector<Uint32> Snapshot(engine::Renderer& renderer) {
    SDL_Surface* s = renderer.OffscreenSurface();
    std::vector<Uint32> copy(static_cast<std::size_t>(s->w * s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            copy[static_cast<std::size_t>(y * s->w + x)] =
                static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    SDL_UnlockSurface(s);
    return copy;
}

void StartParticles(engine::GameObject& effect) {
    std::vector<engine::ParticleSystem*> systems;
    effect.GetComponentsInChildren<engine::ParticleSystem>(systems);
    for (engine::ParticleSystem* p : systems)
        if (!p->IsEmitting()) p->Play();
}

struct EffectCase {
    const char* prefab;
    // The overlay starts the particles of the monster bursts itself.
    bool startParticles;
    // Hits play at a knife stuck under the monster (its centre 2.25 below the monster's), bursts on the
    // monster itself.
    float y;
};

// The play area behind the effects: the background and a monster at the origin.
void AddPlayArea(engine::Scene& scene) {
    scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    auto& bg = scene.CreateObject("Background").AddComponent<engine::SpriteRenderer>();
    bg.SetSprite({"bg_normal"});
    bg.SetSortingLayer("Background");
    auto& monster = scene.CreateObject("Monster").AddComponent<engine::SpriteRenderer>();
    monster.SetSprite({"monster_1001"});
    monster.SetSortingLayer("Monster");
    engine::GameObject& knife = scene.CreateObject("Knife");
    knife.GetTransform().SetPosition({0.0f, -2.25f, 0.0f});
    auto& blade = knife.AddComponent<engine::SpriteRenderer>();
    blade.SetSprite({"knife_3002"});
    blade.SetSortingLayer("Knife");
}

// Every pooled effect shows clearly a few frames in, is gone again within 0.85 s, and goes back to its
// pool by itself whenever it is switched off.
TEST(EffectPrefabTest, EveryEffectIsVisibleThenGoneWithinItsShortLife) {
    const EffectCase cases[] = {{"Fx_Hit", false, -2.25f},        {"Fx_Hit_Coin", false, -2.25f},
                                {"Fx_Reflect", false, -2.25f},    {"Fx_Bottle_Broken", false, -2.25f},
                                {"Fx_Hit_Critical", true, 0.0f},  {"Fx_Hit_Deadly", true, 0.0f},
                                {"Fx_Excalibur_Hit", false, 0.0f}};
    for (const EffectCase& c : cases) {
        EffectsWorld world;
        engine::Renderer& renderer = world.Render();
        AddPlayArea(world.Scene());
        // Past the moment the sprite cache swaps in exact-size rasters, so the baseline stays put.
        world.Seconds(0.6);
        const std::vector<Uint32> empty = Snapshot(renderer);

        engine::GameObject* effect = world.InstantiateInactive(c.prefab);
        ASSERT_NE(effect, nullptr) << c.prefab;
        effect->GetTransform().SetPosition({0.0f, c.y, 0.0f});
        effect->SetActive(true);
        EXPECT_NE(effect->GetComponent<DespawnPooledObject>(), nullptr) << c.prefab;
        if (c.startParticles) StartParticles(*effect);
        world.Seconds(0.1);
        const int midway = LitPixels(renderer, empty);
        if (const auto folder = effects_test::ShotsFolder(); !folder.empty())
            renderer.SaveScreenshot(folder / (std::string(c.prefab) + ".png"));
        EXPECT_GT(midway, 400) << c.prefab << " shows too little at 0.1 s";

        world.Seconds(0.75);
        EXPECT_EQ(LitPixels(renderer, empty), 0) << c.prefab << " still shows at 0.85 s";
    }
}

TEST(EffectPrefabTest, ExcaliburBurstSwitchesItselfOffAtTheEndOfItsClip) {
    EffectsWorld world;
    engine::GameObject* burst = world.Instantiate("Fx_Excalibur_Hit");
    ASSERT_NE(burst, nullptr);
    world.Seconds(0.7);
    EXPECT_TRUE(burst->ActiveSelf());
    world.Seconds(0.2);
    EXPECT_FALSE(burst->ActiveSelf());
}

}  // namespace
