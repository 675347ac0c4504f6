/*
 * Checks the tween bookkeeping of TweenHandler and the small helpers in Utils against a running
 * engine. TweenHandler files tweens in lists under a text key or a type; its tables belong to the
 * process, and CoreWorld empties them around each test. Forgetting a key and killing its tweens
 * are separate operations: the first drops the list while the tweens run on, the second stops the
 * tweens and keeps the list. The tests tell them apart by stepping simulated time and reading a
 * Tweened's value and completion count.
 */
#include "core/TweenHandler.h"
#include "core/Utils.h"
#include "core_test_support.h"
#include "core/GameEnums.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using core_test::CoreWorld;

// A float tweened from 0 to 1 over `seconds`, noting its completion.
struct Tweened {
    float value = 0.0f;
    int completions = 0;
    // The callbacks keep a pointer to this object, so it must not move or be destroyed while the
    // runtime can still step the tween.
    engine::Tween Start(engine::Runtime& rt, float seconds) {
        return rt.Tweens()
            .To([this] { return value; }, [this](float v) { value = v; }, 1.0f, seconds)
            .OnComplete([this] { ++completions; });
    }
};

TEST(TweenHandlerTest, FilesATweenOncePerKey) {
    CoreWorld world;
    Tweened a, b;
    const engine::Tween ta = a.Start(world.rt, 1.0f);
    const engine::Tween tb = b.Start(world.rt, 1.0f);
    TweenHandler::AddTween(ta, "k");
    TweenHandler::AddTweener("k", ta);
    TweenHandler::AddTween(tb, "k");
    ASSERT_NE(TweenHandler::Find("k"), nullptr);
    // Three calls leave two entries: AddTween and AddTweener share one list per key, and filing ta
    // again adds nothing. The order of filing is kept.
    EXPECT_EQ(TweenHandler::Find("k")->ListTween, (std::vector<engine::Tween>{ta, tb}));
    EXPECT_EQ(TweenHandler::Find("other"), nullptr);
}

TEST(TweenHandlerTest, ForgettingAKeyStopsNothing) {
    CoreWorld world;
    TweenHandler::DeleteTweener("never filed");
    EXPECT_EQ(TweenHandler::Find("never filed"), nullptr);

    // The usual pattern: forget, then file the new one; the first runs on beside it.
    Tweened first, second;
    TweenHandler::AddTween(first.Start(world.rt, 0.5f), "spawn");
    world.Seconds(0.2);
    TweenHandler::DeleteTweener("spawn");
    EXPECT_EQ(TweenHandler::Find("spawn"), nullptr);
    TweenHandler::AddTween(second.Start(world.rt, 0.5f), "spawn");
    world.Seconds(0.4);  // the first ends at 0.5 s, the second at 0.7 s
    EXPECT_FLOAT_EQ(first.value, 1.0f);
    EXPECT_EQ(first.completions, 1);
    EXPECT_EQ(second.completions, 0);
    // The old list went with the key, so what is left is the second tween alone.
    EXPECT_EQ(TweenHandler::Find("spawn")->ListTween.size(), 1u);
}

TEST(TweenHandlerTest, KillAllStopsWithoutCompletingAndKeepsTheList) {
    CoreWorld world;
    Tweened shaking, other;
    TweenHandler::AddTween(shaking.Start(world.rt, 1.0f), "shake");
    TweenHandler::AddTween(other.Start(world.rt, 1.0f), "spawn");
    world.Seconds(0.5);
    TweenHandler::KillAllTween("shake");
    TweenHandler::KillAllTween("never filed");
    // Read straight after the kill. The further second would carry a live tween from about 0.5 to
    // 1, so an equal value afterwards proves that it stopped.
    const float stoppedAt = shaking.value;
    world.Seconds(1.0);
    EXPECT_GT(stoppedAt, 0.0f);
    EXPECT_LT(stoppedAt, 1.0f);
    EXPECT_FLOAT_EQ(shaking.value, stoppedAt);
    EXPECT_EQ(shaking.completions, 0);
    EXPECT_EQ(other.completions, 1);
    ASSERT_NE(TweenHandler::Find("shake"), nullptr);
    // The killed tween stays filed as an inactive entry, so a list found under a key may hold
    // tweens that have ended.
    EXPECT_FALSE(TweenHandler::Find("shake")->ListTween.front().IsActive());
}

TEST(TweenHandlerTest, TypeKeysAreSeparateFromTextKeys) {
    CoreWorld world;
    Tweened byType;
    TweenHandler::AddTween<int>(byType.Start(world.rt, 1.0f));
    world.Seconds(0.25);
    // The text "int" is a different key from the type int, so this must not touch the tween filed
    // above.
    TweenHandler::KillAllTween("int");
    TweenHandler::DeleteTweener<int>();
    world.Seconds(1.0);
    EXPECT_EQ(byType.completions, 1);  // forgetting stopped nothing
    Tweened killed;
    TweenHandler::AddTween<int>(killed.Start(world.rt, 1.0f));
    world.Seconds(0.25);
    TweenHandler::KillAllTween<int>();
    world.Seconds(1.0);
    EXPECT_EQ(killed.completions, 0);
}

TEST(UtilsTest, DOFillAmountClampsItsEnd) {
    const std::pair<float, float> cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.6f, 0.6f}};
    for (const auto& [end, reached] : cases) {
        CoreWorld world;
        engine::Image& image = world.Scene().CreateObject("Bar").AddComponent<engine::Image>();
        image.SetFillAmount(0.3f);
        // The delay comes before the run, so the end falls at 0.1 + 0.5 = 0.6 s: still active at
        // 0.3 s, finished at 0.7 s.
        engine::Tween tween = Utils::DOFillAmount(image, end, 0.5f).SetDelay(0.1f);
        world.Seconds(0.3);
        EXPECT_TRUE(tween.IsActive()) << end;
        world.Seconds(0.4);
        EXPECT_FLOAT_EQ(image.FillAmount(), reached) << end;
    }
}

TEST(UtilsTest, DOFillAmountTargetsTheImage) {
    CoreWorld world;
    engine::Image& image = world.Scene().CreateObject("Bar").AddComponent<engine::Image>();
    image.SetFillAmount(0.0f);
    Utils::DOFillAmount(image, 1.0f, 1.0f);
    world.Seconds(0.5);
    const float midway = image.FillAmount();
    // The helper ties its tween to the image, so the tween can be killed through the image without
    // keeping a handle; the result is the number stopped.
    EXPECT_EQ(world.rt.Tweens().KillTarget(engine::TweenTarget(image)), 1);
    world.Seconds(1.0);
    EXPECT_FLOAT_EQ(image.FillAmount(), midway);
}

TEST(UtilsTest, SetAlphaMakesWhiteChangeAlphaKeepsTheColour) {
    CoreWorld world;
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    engine::SpriteRenderer& sprite =
        world.Scene().CreateObject("Knife").AddComponent<engine::SpriteRenderer>();
    sprite.SetColor(red);
    // Replaces the whole colour: red at alpha 1 becomes white at 0.5. ChangeAlpha below sets the
    // alpha alone and returns the same object, so calls can be chained.
    Utils::SetAlpha(sprite, 0.5f);
    EXPECT_EQ(sprite.GetColor(), (engine::Color{1.0f, 1.0f, 1.0f, 0.5f}));

    engine::Text& text = world.Scene().CreateObject("Caption").AddComponent<engine::Text>();
    text.SetColor(red);
    engine::Text& same = Utils::ChangeAlpha(text, 0.5f);
    EXPECT_EQ(&same, &text);
    EXPECT_EQ(text.GetColor(), (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
}

TEST(UtilsTest, IsOneOf) {
    const GAME_MODE challenges[] = {GAME_MODE::BONUS_MODE, GAME_MODE::GHOST_MODE, GAME_MODE::ORC_MODE,
                                    GAME_MODE::SOLAR_SYSTEM_MODE, GAME_MODE::SLIME_MODE};
    const std::pair<GAME_MODE, bool> cases[] = {{GAME_MODE::NORMAL_MODE, false},
                                                {GAME_MODE::TUTORIAL_MODE, false},
                                                {GAME_MODE::ORC_MODE, true},
                                                {GAME_MODE::SLIME_MODE, true}};
    for (const auto& [mode, inSet] : cases) {
        // Checks both ways of passing the set, a span over an array and a braced list, which must
        // agree.
        EXPECT_EQ(Utils::IsOneOf(mode, std::span<const GAME_MODE>(challenges)), inSet)
            << static_cast<int>(mode);
        EXPECT_EQ(Utils::IsOneOf(mode, {GAME_MODE::BONUS_MODE, GAME_MODE::GHOST_MODE, GAME_MODE::ORC_MODE,
                                        GAME_MODE::SOLAR_SYSTEM_MODE, GAME_MODE::SLIME_MODE}),
                  inSet);
    }
    // An empty set contains nothing, so the answer is false and not an error.
    EXPECT_FALSE(Utils::IsOneOf(3, std::span<const int>()));
}

}  // namespace
