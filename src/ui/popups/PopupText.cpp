/*
 * Animates one pooled text through tweens. Show and ShowCrit each clear old tweens, set the look
 * and start a chain that ends in Finish. Finish switches the object off, which brings OnDisable
 * and its clean-up. SetScale must come before Show, which takes the current scale as its target.
 */
#include "ui/popups/PopupText.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

void PopupText::Show(const bool isNoAnim) {
    StopTweens();
    if (txt) txt->SetColor(isNoAnim ? engine::Color::White() : damageColor);
    if (background) background->GetGameObject().SetActive(isNoAnim);
    SetAnimator(!isNoAnim);

    engine::Transform& transform = GetTransform();
    const engine::Vec3 start = transform.Position();
    // An earlier showing ended faded to 0, so alpha is restored, after the colour because that
    // carries an alpha too.
    SetAlpha(1.0f);
    engine::TweenScale(transform, transform.LocalScale(), kPopSeconds).From(0.0f);
    // The rise is in world units: a start at y 2.0 ends at 2.5 after 0.3 s.
    engine::TweenPosition(transform, {start.x, start.y + kRise, start.z}, kPopSeconds).OnComplete([this] {
        // The text's fade alone ends the showing, so Finish runs once; without a text there is no
        // fade to wait for.
        if (txt) engine::TweenAlpha(*txt, 0.0f, kFadeSeconds).OnComplete([this] { Finish(); });
        if (background) engine::TweenAlpha(*background, 0.0f, kFadeSeconds);
        if (!txt) Finish();
    });
}

void PopupText::ShowCrit() {
    StopTweens();
    if (txt) txt->SetColor(critColor);
    if (background) background->GetGameObject().SetActive(false);
    SetAnimator(true);

    engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(kCritRotation);
    transform.SetLocalPosition(kCritPosition);
    SetAlpha(1.0f);
    engine::TweenScale(transform, engine::Vec3{kCritScale, kCritScale, kCritScale}, kCritPopSeconds)
        .From(engine::Vec3{1.0f, 1.0f, 0.0f})
        .OnComplete([this] {
            engine::Transform& tf = GetTransform();
            // Finish hangs on the 0.7 s shrink because it outlasts the 0.35 s move; with the 0.35
            // s swell the showing takes 1.05 s.
            engine::TweenScale(tf, 0.0f, kCritShrinkSeconds).OnComplete([this] { Finish(); });
            engine::TweenLocalPosition(tf, kCritExitPosition, kCritExitSeconds);
        });
}

void PopupText::SetText(const std::string_view text) {
    if (txt) txt->SetText(text);
}

void PopupText::SetScale(const engine::Vec3 scale) {
    GetTransform().SetLocalScale(scale);
}

void PopupText::SetAnimator(const bool active) {
    if (animator) animator->SetEnabled(active);
}

// Back in the pool: nothing of this showing may run on into the next one.
void PopupText::OnDisable() {
    StopTweens();
    SetAnimator(false);
}

void PopupText::SetAlpha(const float alpha) {
    if (txt) txt->SetAlpha(alpha);
    if (background) background->SetAlpha(alpha);
}

void PopupText::StopTweens() {
    // Tweens are killed per target: scale and position belong to the transform, the fades to the
    // text and the background.
    engine::KillTweens(GetTransform());
    if (txt) engine::KillTweens(*txt);
    if (background) engine::KillTweens(*background);
}

void PopupText::Finish() {
    GetGameObject().SetActive(false);
}
