#pragma once

#include <memory>

namespace engine {

class Component;
class GameObject;
class Runtime;
class Transform;
struct ObjectLife;

// What a tween animates, for kill-by-target and lifetime: a tween whose target is destroyed dies with
// it, without completing. A transform, a component and a game object are three different targets
// (killing the tweens of an object's transform leaves those of its sprite running), but a transform
// lives and dies with its object. The runtime is the one the target belongs to.
struct TweenTarget {
    TweenTarget() = default;
    TweenTarget(Transform& transform);  // NOLINT: implicit on purpose, targets are passed as they are
    TweenTarget(Component& component);  // NOLINT
    TweenTarget(GameObject& object);    // NOLINT

    bool Empty() const { return id == nullptr; }
    bool Alive() const;

    const void* id = nullptr;
    std::shared_ptr<ObjectLife> life;
    Runtime* runtime = nullptr;
};

}  // namespace engine
