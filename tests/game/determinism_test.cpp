#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "app/GameSession.h"
#include "engine/scene/Scene.h"

namespace app {
namespace {

// A fingerprint of everything that moves: every object's world pose, depth first, plus the next draw.
std::uint64_t Fingerprint(engine::Runtime& runtime) {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& object) {
        const engine::Vec3 p = object.GetTransform().Position();
        mix(p.x);
        mix(p.y);
        mix(object.GetTransform().Rotation());
        mix(object.ActiveInHierarchy() ? 1.0f : 0.0f);
        for (engine::GameObject* child : object.Children()) visit(*child);
    };
    for (engine::GameObject* root : runtime.GetScene().Roots()) visit(*root);
    return hash ^ runtime.GetRandom().NextBits();
}

std::uint64_t RunFrames(std::uint64_t seed, int frames) {
    SessionConfig config;
    config.seed = seed;
    config.assetsDir = BLADESPIN_ASSETS;
    GameSession session(config);
    // Normal levels, whose monsters and spins draw from the seeded source (the tutorial draws nothing).
    session.GetRuntime().Platform().preferences->SetInt("LevelTutorialMode", 0);
    session.Boot();
    for (int i = 0; i < frames; ++i) session.Frame();
    return Fingerprint(session.GetRuntime());
}

TEST(DeterminismTest, SameSeedSameStateAfterAThousandHeadlessFrames) {
    const std::uint64_t first = RunFrames(7, 1000);
    EXPECT_EQ(first, RunFrames(7, 1000));
    EXPECT_NE(first, RunFrames(8, 1000));
}

}  // namespace
}  // namespace app
