#pragma once

#include <cstddef>
#include <cstdint>

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace app {

// What a session has reached at one frame, reduced to what tells two runs apart: the frame and game
// clock, the game flow, the profile's level and coins, the knives left, the monster in play (id, hit
// points, angle) and the random source's position.
struct ReplayState {
    std::uint64_t frame = 0;
    double now = 0.0;
    int state = 0;
    int mode = 0;
    std::int32_t level = 0;
    std::int32_t coins = 0;
    std::int32_t knives = 0;
    std::int32_t monsterId = 0;
    std::int32_t monsterHp = 0;
    float monsterAngle = 0.0f;
    std::uint64_t randomDraw = 0;

    static ReplayState Read(engine::Runtime& runtime);
    // FNV-1a over the fields, exact to the bit.
    std::uint64_t Hash() const;
    // The hash folded to 32 bits: the per-frame digest.
    std::uint32_t Digest() const {
        const std::uint64_t h = Hash();
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }
    // The fields as one line of text, for a divergence report. Returns the length written (no heap).
    std::size_t Describe(char* out, std::size_t capacity) const;

    // The UI objects at a path, active or not, in scene order: several can share one (two copies of a
    // prefab), and a recorded press names which.
    static std::vector<engine::GameObject*> ObjectsAt(engine::Runtime& runtime, std::string_view path);
};

}  // namespace app
