/*
 * Captures the parts of the game state that a replay compares, and finds the UI objects that
 * recorded clicks name. Read gathers time, random source, game flow, player and monster values
 * into one ReplayState. Hash folds these into a number for the checkpoints, and Describe prints
 * them so that a mismatch can be read. ObjectsAt walks the scene from its roots along a path of
 * names.
 */
#include "app/ReplayState.h"

#include <cstdio>
#include <cstring>

#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameController.h"
#include "gameplay/MonsterController.h"

namespace app {

namespace {
// FNV-1a, 64 bits. Values go in as their raw bytes, so both the order of the Add calls and the
// type of each value affect the result.
class Fnv1a {
public:
    template <typename T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char b : bytes) m_Hash = (m_Hash ^ b) * 0x100000001b3ull;
    }
    std::uint64_t Value() const { return m_Hash; }

private:
    std::uint64_t m_Hash = 0xcbf29ce484222325ull;
};

// The UI objects at or below `object` whose path from the root, `path` from this depth on, matches: the
// path is followed name by name rather than building every object's path.
void AddObjectsAt(engine::GameObject& object, const std::string_view path,
                  std::vector<engine::GameObject*>& out) {
    const std::string& name = object.Name();
    if (!path.starts_with(name)) return;
    if (path.size() == name.size()) {
        for (const auto& c : object.Components())
            if (!c->IsDestroyed() && dynamic_cast<const engine::RectTransform*>(c.get()))
                out.push_back(&object);
        return;
    }
    // The name must end where a path part ends. For "Canvas/Play" an object "Can" passes
    // starts_with, but the next character is "v" and not "/", so its children are not searched.
    if (path[name.size()] != '/') return;
    const std::string_view below = path.substr(name.size() + 1);
    for (engine::GameObject* child : object.Children()) AddObjectsAt(*child, below, out);
}
}  // namespace

ReplayState ReplayState::Read(engine::Runtime& runtime) {
    ReplayState s;
    s.frame = runtime.GetTime().FrameCount();
    s.now = runtime.GetTime().Now();
    // A copy draws without moving the session's own source.
    engine::Random probe = runtime.GetRandom();
    s.randomDraw = probe.NextBits();
    // Without the game flow service the remaining fields keep their defaults, and the hash still
    // covers frame, time and random draw.
    if (!Locator::Get<IGameFlow>()) return s;
    s.state = static_cast<int>(game_flow::State());
    s.mode = static_cast<int>(game_flow::Mode());
    if (const PlayerData* profile = Locator::Get<PlayerData>()) {
        s.level = profile->CurrentLevel();
        s.coins = profile->Coin();
    }
    if (GameController* controller = Locator::Get<GameController>()) {
        s.knives = controller->TimeHits();
        if (const MonsterController* monster = controller->currentMonster) {
            s.monsterId = monster->MonsterData.Id;
            s.monsterHp = monster->MonsterData.HP;
            s.monsterAngle = monster->GetTransform().Rotation();
        }
    }
    return s;
}

// Parents come before children and siblings keep their order. A recorded click counts in this
// order, so changing it would press other objects.
std::vector<engine::GameObject*> ReplayState::ObjectsAt(engine::Runtime& runtime,
                                                        const std::string_view path) {
    std::vector<engine::GameObject*> objects;
    for (engine::GameObject* root : runtime.GetScene().Roots()) AddObjectsAt(*root, path, objects);
    return objects;
}

// Compares bit for bit: a time that differs by less than Describe's four decimals still changes
// the hash. Adding, removing or reordering a field makes the hashes in existing recordings
// mismatch.
std::uint64_t ReplayState::Hash() const {
    Fnv1a h;
    h.Add(frame);
    h.Add(now);
    h.Add(state);
    h.Add(mode);
    h.Add(level);
    h.Add(coins);
    h.Add(knives);
    h.Add(monsterId);
    h.Add(monsterHp);
    h.Add(monsterAngle);
    h.Add(randomDraw);
    return h.Value();
}

std::size_t ReplayState::Describe(char* out, const std::size_t capacity) const {
    const int n =
        std::snprintf(out, capacity,
                      "time=%.4f state=%d mode=%d level=%d coins=%d knives=%d monster=%d hp=%d "
                      "angle=%.3f random=%016llx",
                      now, state, mode, level, coins, knives, monsterId, monsterHp,
                      static_cast<double>(monsterAngle), static_cast<unsigned long long>(randomDraw));
    if (n < 0) return 0;
    // snprintf returns the length the full text would have had. For 300 characters and a capacity
    // of 256 the result is 255, the number really written before the terminator. The capacity must
    // be at least 1.
    return static_cast<std::size_t>(n) < capacity ? static_cast<std::size_t>(n) : capacity - 1;
}

}  // namespace app
