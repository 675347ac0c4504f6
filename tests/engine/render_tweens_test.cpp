/*
 * Checks that tweens started on a sprite change its colour values as frames pass, and that they
 * end with the sprite.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "render_test_support.h"

namespace engine {
namespace {

TEST(RenderTweens, ShortcutsDriveColourAlphaAndFlash) {
    render_test::RenderFixture fx(32, 32);
    GameObject& object = fx.GetScene().CreateObject("Monster");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetMaterial({MaterialKind::Flash, Color::White(), 0.0f});
    TweenFlashAmount(sprite, 0.5f, 0.5f).SetEase(Ease::Linear);
    TweenAlpha(sprite, 0.0f, 1.0f).SetEase(Ease::Linear);
    // 15 frames are 0.25 s: half of the 0.5 s flash tween gives 0.25, a quarter of the 1 s fade
    // leaves alpha 0.75. The 50 frames after that pass both ends.
    for (int i = 0; i < 15; ++i) fx.Frame();
    EXPECT_NEAR(sprite.FlashAmount(), 0.25f, 0.02f);
    EXPECT_NEAR(sprite.Alpha(), 0.75f, 0.02f);
    for (int i = 0; i < 50; ++i) fx.Frame();
    EXPECT_FLOAT_EQ(sprite.FlashAmount(), 0.5f);
    EXPECT_FLOAT_EQ(sprite.Alpha(), 0.0f);

    TweenColor(sprite, Color(1, 0, 0, 1), 1.0f);
    EXPECT_TRUE(IsTweening(sprite));
    // Counts the colour tween alone, as the two finished ones are no longer attached.
    EXPECT_EQ(KillTweens(sprite), 1);
}

TEST(RenderTweens, TweensDieWithTheirSprite) {
    render_test::RenderFixture fx(32, 32);
    GameObject& object = fx.GetScene().CreateObject("Monster");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    // The handle is kept to ask about the tween after its sprite is gone.
    Tween fade = TweenAlpha(sprite, 0.0f, 1.0f);
    fx.GetScene().Destroy(object);
    fx.Frame();
    fx.Frame();
    EXPECT_FALSE(fade.IsActive());
}

}  // namespace
}  // namespace engine
