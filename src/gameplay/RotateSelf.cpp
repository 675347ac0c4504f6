/*
 * Turns a decoration in its local space every frame until its knife has hit; with no knife among
 * the parents it keeps turning.
 */
#include "gameplay/RotateSelf.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "gameplay/KnifeController.h"

void RotateSelf::Start() {
    KnifeController = GetGameObject().GetComponentInParent<::KnifeController>(true);
}

void RotateSelf::Update() {
    if (KnifeController && KnifeController->isHitted) return;
    // Speed 9 with Clockwise 1 gives -90 degrees per second.
    const float degrees = -GetTime().DeltaTime() * static_cast<float>(Speed * Clockwise) * kDegreesPerSpeed;
    engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() + degrees);
}
