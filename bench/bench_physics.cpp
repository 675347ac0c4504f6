// One steady fixed step of the physics world as a level plays it: a turning kinematic monster with two
// child shapes and four knives stuck in it, and five knives thrown at it over and over (each one is put
// back under the monster and thrown again by its contact handler). Ten bodies, contacts every few steps.
//
// Heap use is counted while the timed steps run, after a warm-up: `new_per_step` counts calls of the
// global operator new (the engine's counting replacement), `heap_allocs_per_step` counts every C heap
// allocation (bench/HeapCounter replaces malloc), which also catches Box2D's own allocator: it calls malloc
// directly. Both must be 0.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "HeapCounter.h"

#include "engine/diagnostics/AllocationCounter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// Throws its knife again from the start as soon as it touches anything.
class Rethrow : public Component {
public:
    Rethrow(Vec2 start, int& contacts) : m_Start(start), m_Contacts(contacts) {}

    void OnCollisionEnter(const Collision& /*collision*/) override {
        ++m_Contacts;
        GetTransform().SetPosition({m_Start, 0.0f});
        GetTransform().SetRotation(0.0f);
        GetGameObject().GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 30.0f});
    }

private:
    Vec2 m_Start;
    int& m_Contacts;
};

GameObject& AddKnife(Scene& scene, Vec2 position, GameObject* parent) {
    GameObject& knife = scene.CreateObject("knife", parent);
    knife.SetTag("Knife");
    knife.GetTransform().SetPosition({position, 0.0f});
    auto& body = knife.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetFreezeRotation(true);
    body.SetContinuous(true);
    body.SetMass(1.0f);
    knife.AddComponent<BoxCollider2D>().SetSize({0.2f, 0.8f});
    return knife;
}

void BM_PhysicsStep(benchmark::State& state) {
    Runtime rt{{}};
    Scene& scene = rt.GetScene();
    PhysicsWorld& physics = rt.Physics();

    GameObject& monster = scene.CreateObject("monster");
    monster.SetTag("Monster");
    monster.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    monster.AddComponent<Rigidbody2D>().SetType(BodyType::Kinematic);
    monster.AddComponent<CircleCollider2D>().SetRadius(1.2f);
    for (float angle : {30.0f, 210.0f}) {
        GameObject& part = scene.CreateObject("point", &monster);
        part.SetTag(angle < 100.0f ? "Weakpoint" : "Shieldpoint");
        part.GetTransform().SetLocalPosition({Rotate({0.0f, -1.25f}, angle), 0.0f});
        part.GetTransform().SetLocalRotation(angle);
        part.AddComponent<BoxCollider2D>().SetSize({0.6f, 0.2f});
    }
    for (float angle : {60.0f, 120.0f, 240.0f, 300.0f}) {
        GameObject& stuck = AddKnife(scene, {0.0f, 0.0f}, &monster);
        stuck.GetTransform().SetLocalPosition({Rotate({0.0f, -1.6f}, angle), 0.0f});
        stuck.GetTransform().SetLocalRotation(angle);
        stuck.GetComponent<Rigidbody2D>()->SetType(BodyType::Kinematic);
    }
    int contacts = 0;
    for (int i = 0; i < 5; ++i) {
        const Vec2 start{-0.8f + 0.4f * static_cast<float>(i), -2.0f - 0.7f * static_cast<float>(i)};
        GameObject& knife = AddKnife(scene, start, nullptr);
        knife.AddComponent<Rethrow>(start, contacts);
        knife.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 30.0f});
    }

    float angle = 0.0f;
    auto step = [&] {
        angle += 3.0f;
        monster.GetTransform().SetLocalRotation(angle);
        physics.Step(Time::kFixedDeltaTime);
        physics.DispatchContacts();
    };
    // Warm-up: Box2D's pools, the broad phase's buffers and the contact list reach their working size.
    for (int i = 0; i < 500; ++i) step();

    const int contactsBefore = contacts;
    const std::uint64_t newBefore = HeapAllocationCount();
    const std::size_t heapBefore = bench::CHeapAllocationCount();
    for (auto _ : state) step();
    const std::uint64_t newCalls = HeapAllocationCount() - newBefore;
    const std::size_t heapAllocations = bench::CHeapAllocationCount() - heapBefore;

    const auto steps = static_cast<double>(state.iterations());
    state.counters["bodies"] = physics.BodyCount();
    state.counters["contacts_per_step"] = static_cast<double>(contacts - contactsBefore) / steps;
    state.counters["new_per_step"] = static_cast<double>(newCalls) / steps;
    state.counters["heap_allocs_per_step"] = static_cast<double>(heapAllocations) / steps;
    if (newCalls != 0 || heapAllocations != 0)
        state.SkipWithError("a steady physics step allocated on the heap");
}

BENCHMARK(BM_PhysicsStep);

}  // namespace

BENCHMARK_MAIN();
