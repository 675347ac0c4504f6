// The message layer: a plain damage number pops at the monster at three times its size, rises half a
// unit and is gone within 0.6 s; a critical one slams at the panel's fixed place tilted by -11 degrees;
// toasts are white at the pressed button. The texts come from the name pool and go back to it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "popups_test_support.h"
#include "ui/popups/PopupText.h"
#include "ui/popups/pfb_Message.h"

namespace {

using popups_test::BootToStart;
using popups_test::GameWorld;

// A finished text is switched off and kept for reuse, so the filter drops every copy whose object,
// or a parent of it, is inactive. What remains is what a player could see, and the counts below
// rely on that.
std::vector<PopupText*> ActiveTexts(GameWorld& world) {
    std::vector<PopupText*> texts;
    world.rt.GetScene().FindAllOfType<PopupText>(texts);
    std::erase_if(texts, [](PopupText* t) { return !t->GetGameObject().ActiveInHierarchy(); });
    return texts;
}

// The checks follow one number along its timeline: at 0.3 s it has finished rising and is still
// opaque, at 0.45 s it is fading, and at 0.62 s its object is off.
TEST(MessageTest, APlainHitPopsAtTheMonsterRisesHalfAUnitAndIsGoneWithinSixTenths) {
    GameWorld world;
    BootToStart(world);
    pfb_Message& messages = *world.Ui().pfb_Message.Get();
    const engine::Vec3 monster{0.4f, 2.0f, 0.0f};
    messages.ShowDamage("25", monster, false);
    std::vector<PopupText*> texts = ActiveTexts(world);
    ASSERT_EQ(texts.size(), 1u);
    PopupText& number = *texts[0];
    // The number belongs to the message layer even though it is placed at the monster's world
    // position.
    EXPECT_EQ(number.GetGameObject().Parent(), &messages.GetGameObject());
    EXPECT_EQ(number.txt->GetText(), "25");
    EXPECT_EQ(number.GetTransform().LocalRotation(), 0.0f);
    // An enabled animator and a hidden background mark a damage number; the toasts further down
    // expect the reverse of both.
    EXPECT_TRUE(number.animator->Enabled());
    EXPECT_FALSE(number.background->GetGameObject().ActiveSelf());

    world.Seconds(0.3);
    const engine::Vec3 risen = number.GetTransform().Position();
    EXPECT_NEAR(risen.x, monster.x, 1e-3f);
    // With the monster at y 2.0 and a rise of half a unit, the number has to stand at about 2.5,
    // while x stays at 0.4.
    EXPECT_NEAR(risen.y, monster.y + PopupText::kRise, 1e-3f);
    EXPECT_NEAR(number.GetTransform().LocalScale().x, pfb_Message::kDamageScale, 1e-3f);
    EXPECT_NEAR(number.txt->GetColor().a, 1.0f, 0.05f);
    world.Seconds(0.15);
    EXPECT_LT(number.txt->GetColor().a, 0.9f);
    world.Seconds(0.17);
    EXPECT_FALSE(number.GetGameObject().ActiveSelf());
    // The number must be switched off itself, and no second text may have been left showing by the
    // same call.
    EXPECT_TRUE(ActiveTexts(world).empty());
}

TEST(MessageTest, ACriticalHitShowsAtTheFixedPlaceTiltedAndLeavesAtItsEnd) {
    GameWorld world;
    BootToStart(world);
    pfb_Message& messages = *world.Ui().pfb_Message.Get();
    // The position passed here differs from the fixed place on purpose: the checks below pass only
    // if a critical number ignores it.
    messages.ShowDamage("60", {1.0f, 2.0f, 0.0f}, true);
    std::vector<PopupText*> texts = ActiveTexts(world);
    ASSERT_EQ(texts.size(), 1u);
    PopupText& number = *texts[0];
    // The reference stays bound to the live transform, so the later checks read the current scale
    // and position without fetching it again.
    const engine::Transform& transform = number.GetTransform();
    // No time has run since the call, so tilt and place must be set by ShowDamage itself and not
    // by the first step of the animation.
    EXPECT_EQ(transform.LocalRotation(), PopupText::kCritRotation);
    EXPECT_EQ(transform.LocalPosition().x, PopupText::kCritPosition.x);
    EXPECT_EQ(transform.LocalPosition().y, PopupText::kCritPosition.y);
    EXPECT_TRUE(number.animator->Enabled());
    world.Seconds(PopupText::kCritPopSeconds);
    EXPECT_NEAR(transform.LocalScale().x, PopupText::kCritScale, 1e-3f);
    world.Seconds(PopupText::kCritExitSeconds);
    EXPECT_NEAR(transform.LocalPosition().x, PopupText::kCritExitPosition.x, 1e-2f);
    EXPECT_NEAR(transform.LocalPosition().y, PopupText::kCritExitPosition.y, 1e-2f);
    // The exit move and the shrink both start when the pop ends. The exit time has already been
    // spent, so it is subtracted, and the total wait is the pop plus the shrink plus a margin of
    // 0.05 s.
    world.Seconds(PopupText::kCritShrinkSeconds - PopupText::kCritExitSeconds + 0.05);
    EXPECT_FALSE(number.GetGameObject().ActiveSelf());
}

TEST(MessageTest, ToastsAreWhiteAtTheButtonWithoutTheDamageAnimation) {
    GameWorld world;
    BootToStart(world);
    pfb_Message& messages = *world.Ui().pfb_Message.Get();
    // A damage number leaves its colour and animator behind in the pooled copy.
    messages.ShowDamage("60", {0.0f, 2.0f, 0.0f}, true);
    world.Seconds(1.2);
    // A leftover number would be counted together with the toast below, so the test stops here if
    // one is still active.
    ASSERT_TRUE(ActiveTexts(world).empty());

    struct Case {
        bool adsNotReady;
        const char* text;
    };
    // Both toasts go through the same checks, and the second also shows that the first left
    // nothing behind that changes its look.
    for (const Case c : {Case{true, "Ads Not Ready!"}, Case{false, "Not Enough Gold!"}}) {
        const engine::Vec3 button{-1.5f, -3.0f, 0.0f};
        if (c.adsNotReady)
            messages.ShowTextAdsNotReady(button);
        else
            messages.ShowTextNotEnoughGold(button);
        std::vector<PopupText*> texts = ActiveTexts(world);
        ASSERT_EQ(texts.size(), 1u);
        PopupText& toast = *texts[0];
        EXPECT_EQ(toast.txt->GetText(), c.text);
        EXPECT_EQ(toast.txt->GetColor(), engine::Color::White());
        // The critical number needed the animator, so a toast that reuses its copy has to switch
        // it off, and also has to undo the tilt and the colour.
        EXPECT_FALSE(toast.animator->Enabled());
        EXPECT_TRUE(toast.background->GetGameObject().ActiveSelf());
        EXPECT_EQ(toast.GetTransform().LocalRotation(), 0.0f);
        world.Seconds(0.3);
        // Toasts settle at their natural size, unlike damage numbers, which end at kDamageScale.
        EXPECT_NEAR(toast.GetTransform().LocalScale().x, 1.0f, 1e-3f);
        EXPECT_NEAR(toast.GetTransform().Position().x, button.x, 1e-3f);
        EXPECT_NEAR(toast.GetTransform().Position().y, button.y + PopupText::kRise, 1e-3f);
        world.Seconds(0.35);
        // The toast is gone by 0.65 s. The next pass depends on this, because it expects exactly
        // one active text.
        EXPECT_TRUE(ActiveTexts(world).empty());
    }
}

TEST(MessageTest, TextsInFlightTogetherEachTakeTheirOwnPooledCopy) {
    GameWorld world;
    BootToStart(world);
    pfb_Message& messages = *world.Ui().pfb_Message.Get();
    // The numbers "10" to "23" are requested with no time between them, so none can finish first.
    // If a copy still in use were handed out again, fewer than 14 would be active.
    for (int i = 0; i < 14; ++i) messages.ShowDamage(std::to_string(10 + i), {0.0f, 2.0f, 0.0f}, false);
    std::vector<PopupText*> texts = ActiveTexts(world);
    EXPECT_EQ(texts.size(), 14u);
    world.Seconds(0.7);
    EXPECT_TRUE(ActiveTexts(world).empty());
}

}  // namespace
