#pragma once

#include <cstdint>

#include "engine/tween/Tween.h"
#include "gameplay/NormalKnifeController.h"

namespace engine {
class GameObject;
}

// The ghost knife. At every arming, a Ratio percent chance (30) that its collider is a trigger: it then
// passes through the monster's parts, damaging the first one it touches (one hit per arming), and half a
// second (real time) after its last contact it re-arms: flipped, solid again, with a new chance to
// pierce. While it waits at the spawn point it shows only through the glitch overlay's masks.
class GhostKnife : public NormalKnifeController {
public:
    static constexpr float kRearmSeconds = 0.5f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        NormalKnifeController::DeclareFields(f);
        f.Add("Ratio", &GhostKnife::Ratio);
    }

    // The shared reset (solid collider, sprite ignoring masks), then a chance to pierce. A re-arm still
    // pending from the last use is dropped first: it would flip the knife waiting at the spawn point.
    void OnReset() override;
    // The shared slide; at its end (if not thrown meanwhile) the sprite shows only inside masks and the
    // glitch overlay comes up.
    void MoveToSpawn(engine::Vec3 spawnPos) override;
    // Leaving the spawn point: the sprite ignores masks again and the glitch overlay goes; then the
    // shared throw.
    void Throw() override;
    // A knife sent home while it still waits at the spawn point takes the glitch overlay with it; then
    // the shared return to the pool.
    void IDeactive() override;
    // Contacts while piercing, by the other object's tag.
    void OnTriggerEnter(const engine::TriggerContact& contact) override;

    // Draws 1..100; at most `chance`, the collider becomes a trigger (else it is left as it is).
    void SetPiercing(int chance);
    // (Re)starts the 0.5 s re-arm: flags cleared, flipped vertically, solid, a new pierce draw.
    void ReactiveHitBox();
    bool IsPiercing() const;

    std::int32_t Ratio = 30;
    engine::Tween tempTw;

private:
    // The monster's body, a weak or dead point: one hit per arming; false for any other part.
    bool HitMonsterPart(const engine::GameObject& other);
    void Rearm();
};
