#pragma once

#include <cstdint>

#include "gameplay/NormalKnifeController.h"

// At every reset, a `ratio` percent chance (12) that this throw deals double damage. The level
// controller sets Damage before the reset, so the doubling lasts for one throw.
class Masamune : public NormalKnifeController {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        NormalKnifeController::DeclareFields(f);
        f.Add("ratio", &Masamune::ratio);
    }

    void OnReset() override;
    // Draws 1..100; at most `chance`, Damage doubles.
    void SetX2Damage(int chance);

    std::int32_t ratio = 12;
};
