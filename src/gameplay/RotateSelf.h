#pragma once

#include <cstdint>

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

class KnifeController;

// A small spinning decoration on a knife (the shuriken's star): turns about its own position by
// 10 degrees per second per unit of Speed (Clockwise 1 clockwise, -1 the other way) until its knife
// sticks or bounces.
class RotateSelf : public engine::Component {
public:
    static constexpr float kDegreesPerSpeed = 10.0f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("Speed", &RotateSelf::Speed).Add("Clockwise", &RotateSelf::Clockwise);
    }

    std::int32_t Speed = 1;
    std::int32_t Clockwise = 1;
    ::KnifeController* KnifeController = nullptr;

protected:
    // Finds the knife among the parents.
    void Start() override;
    void Update() override;
};
