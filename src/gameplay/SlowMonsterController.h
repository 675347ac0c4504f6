#pragma once

#include <cstddef>

#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}
class MonsterController;

// The tutorial monster's slowing hazard: while it is active it watches a part of the monster and,
// when that part's up direction points within 2 degrees of screen-left (the weak point then faces the
// knife), stops the monster's steady spin and shows the tutorial hand. Switched off, it hides the hand
// and the spin starts again from where it stopped.
//
// A knife that sticks while the monster stands still lets it turn on (the hand hidden) until the part
// has left the stopping angle: kept still for good, the next knife could only land on the one that
// stuck, and the tutorial level could not be won.
//
// Authored: MonsterController (the monster whose spin is stopped), TargetCompare (the watched part).
class SlowMonsterController : public engine::Component {
public:
    static constexpr float kCheckSeconds = 0.05f;
    static constexpr float kStopWithinDegrees = 2.0f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("MonsterController", &SlowMonsterController::MonsterController)
            .Add("TargetCompare", &SlowMonsterController::TargetCompare);
    }

    // The angle in degrees between screen-left and the 2D up direction of `up`; 0 for a zero vector.
    static float AngleToLeft(engine::Vec2 up);

    ::MonsterController* MonsterController = nullptr;
    engine::Transform* TargetCompare = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CheckRoutine();
    void ShowHand(bool active) const;

    bool m_Stopped = false;
    // Knives stuck when the spin stopped; the spin is released when the count grows.
    std::size_t m_KnivesAtStop = 0;
    // Released: no new stop until the part has turned away from screen-left.
    bool m_Released = false;
};
