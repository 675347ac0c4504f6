/*
 * Starts the authored clip on each enable, unless its name is empty or it is already playing,
 * which avoids a restart.
 */
#include "gameplay/effects/GlitchVFX.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"

void GlitchVFX::OnEnable() {
    engine::Animator* animator = GetGameObject().GetComponent<engine::Animator>();
    if (animator && !Glitch_PD.empty() && !animator->IsPlaying(Glitch_PD)) animator->Play(Glitch_PD);
}
