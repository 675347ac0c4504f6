#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

// Scene::FindByPath for a reader that asks for the same few dozen paths every frame (the bot): each
// answer is kept until the scene's hierarchy next changes.
class ScenePaths {
public:
    explicit ScenePaths(const engine::Scene& scene) : m_Scene(scene) {}

    engine::GameObject* Find(std::string_view path) const;

private:
    struct Found {
        engine::GameObject* object = nullptr;
        std::uint64_t version = 0;
    };
    const engine::Scene& m_Scene;
    mutable std::map<std::string, Found, std::less<>> m_Found;
};

}  // namespace app
