#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine::physics_test {

// One contact as a receiver heard it.
struct Heard {
    std::string receiver;
    std::string kind;  // "collision" or "trigger"
    std::string otherTag;
    std::string otherName;
    Vec2 normal{};
    Vec2 relativeVelocity{};
};

// Writes what its object hears into a log owned by the test, so the log outlives the component.
class ContactLog : public Component {
public:
    ContactLog(std::vector<Heard>& log, std::function<void(ContactLog&)> reaction = {})
        : m_Log(log), m_Reaction(std::move(reaction)) {}

    void OnCollisionEnter(const Collision& c) override {
        m_Log.push_back({GetGameObject().Name(), "collision", c.other->Tag(), c.other->Name(), c.normal,
                         c.relativeVelocity});
        if (m_Reaction) m_Reaction(*this);
    }
    void OnTriggerEnter(const TriggerContact& c) override {
        m_Log.push_back({GetGameObject().Name(), "trigger", c.other->Tag(), c.other->Name()});
        if (m_Reaction) m_Reaction(*this);
    }

private:
    std::vector<Heard>& m_Log;
    std::function<void(ContactLog&)> m_Reaction;
};

inline int Count(const std::vector<Heard>& log, const std::string& receiver, const std::string& kind) {
    int n = 0;
    for (const Heard& h : log)
        if (h.receiver == receiver && h.kind == kind) ++n;
    return n;
}

// The first contact a receiver heard, or null.
inline const Heard* First(const std::vector<Heard>& log, const std::string& receiver) {
    for (const Heard& h : log)
        if (h.receiver == receiver) return &h;
    return nullptr;
}

class PhysicsFixture {
protected:
    // One fixed step with its contact dispatch, as the frame loop runs them.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            physics.Step(Time::kFixedDeltaTime);
            physics.DispatchContacts();
        }
    }

    GameObject& Object(const std::string& name, const std::string& tag, Vec2 position,
                       GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        o.SetTag(tag);
        o.GetTransform().SetPosition({position, 0.0f});
        return o;
    }

    // A kinematic circle, as a monster is authored.
    GameObject& Monster(Vec2 position = {0.0f, 3.0f}, float radius = 1.0f) {
        GameObject& o = Object("monster", "Monster", position);
        o.AddComponent<Rigidbody2D>().SetType(BodyType::Kinematic);
        o.AddComponent<CircleCollider2D>().SetRadius(radius);
        return o;
    }

    // A small fast dynamic box without gravity, as a thrown knife.
    GameObject& Knife(const std::string& name, Vec2 position, Vec2 velocity, bool continuous = true) {
        GameObject& o = Object(name, "Knife", position);
        auto& body = o.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0.0f);
        body.SetFreezeRotation(true);
        body.SetContinuous(continuous);
        body.SetMass(1.0f);
        o.AddComponent<BoxCollider2D>().SetSize({0.2f, 0.8f});
        body.SetVelocity(velocity);
        return o;
    }

    Runtime rt{{}};
    Scene& scene = rt.GetScene();
    PhysicsWorld& physics = rt.Physics();
    std::vector<Heard> log;
};

}  // namespace engine::physics_test
