/*
 * Draws after the shared reset; a win turns a Damage of 10 into 20.
 */
#include "gameplay/knives/Masamune.h"

#include "engine/core/Random.h"

void Masamune::OnReset() {
    NormalKnifeController::OnReset();
    SetX2Damage(ratio);
}

void Masamune::SetX2Damage(const int chance) {
    if (GetRandom().Range(1, 101) <= chance) Damage *= 2;
}
