#include <algorithm>
#include <cmath>

#include "gameplay/RotateSelf.h"
#include "gameplay/SlowMonsterController.h"
#include "gameplay_test_support.h"

namespace {

using gameplay_test::PrefabWorld;

TEST(SlowHazardTest, AngleBetweenScreenLeftAndAnUpDirection) {
    struct Case {
        engine::Vec2 up;
        float degrees;
    };
    for (const Case c : {Case{{-1, 0}, 0}, Case{{0, 1}, 90}, Case{{1, 0}, 180}, Case{{0, -3}, 90},
                         Case{{-1, 1}, 45}, Case{{0, 0}, 0}})
        EXPECT_NEAR(SlowMonsterController::AngleToLeft(c.up), c.degrees, 1e-3f) << c.up.x << "," << c.up.y;
}

// The tutorial monster's snail points left when its weak point faces the knife: the steady spin stops
// there, and starts again from that angle when the hazard is switched off.
TEST(SlowHazardTest, StopsTheSteadySpinWhenTheWeakPointFacesTheKnife) {
    PrefabWorld world;
    MonsterController& monster = world.Monster("Monster1041", 100, 4001);
    auto* hazard = monster.GetGameObject().GetComponentInChildren<SlowMonsterController>();
    ASSERT_NE(hazard, nullptr);
    ASSERT_EQ(hazard->MonsterController, &monster);
    // Checked every 0.05 s: the first look comes when it has turned past the window, so it stops a
    // turn (3.5 s) later.
    world.Seconds(1.0);
    EXPECT_TRUE(monster.TWRotation.IsActive());
    world.Seconds(3.0);
    EXPECT_FALSE(monster.TWRotation.IsActive());
    const float angle = std::fmod(monster.GetTransform().LocalRotation(), 360.0f);
    EXPECT_LT(std::min(angle, 360.0f - angle), 2.0f) << angle;
    const engine::GameObject* weak = monster.GetGameObject().FindChild("Weakpoint1");
    EXPECT_LT(weak->GetTransform().Position().y, monster.GetTransform().Position().y - 1.5f);
    // Switched off, the spin goes on from there; switched on again, it stops a turn later.
    hazard->GetGameObject().SetActive(false);
    EXPECT_TRUE(monster.TWRotation.IsActive());
    world.Seconds(1.0);
    EXPECT_GT(std::fmod(monster.GetTransform().LocalRotation(), 360.0f), 90.0f);
    hazard->GetGameObject().SetActive(true);
    world.Seconds(3.0);
    EXPECT_FALSE(monster.TWRotation.IsActive());
}

// A knife that sticks while the monster stands still lets it turn on: kept still, the next knife could
// only meet the stuck one. It stops again when the weak point comes round the next time.
TEST(SlowHazardTest, AKnifeStuckDuringTheStopLetsTheMonsterTurnOn) {
    PrefabWorld world;
    MonsterController& monster = world.Monster("Monster1041", 100, 4001);
    world.Seconds(4.0);
    ASSERT_FALSE(monster.TWRotation.IsActive());
    KnifeController stuck;
    monster.ListKnivesHit.push_back(&stuck);
    world.Seconds(0.1);
    EXPECT_TRUE(monster.TWRotation.IsActive());
    world.Seconds(1.0);
    const float angle = std::fmod(monster.GetTransform().LocalRotation(), 360.0f);
    EXPECT_GT(std::min(angle, 360.0f - angle), 10.0f) << "turned away from the stop";
    monster.ListKnivesHit.clear();
    world.Seconds(3.5);
    EXPECT_FALSE(monster.TWRotation.IsActive()) << "stopped again a turn later";
}

TEST(RotateSelfTest, TurnsUntilItsKnifeSticks) {
    PrefabWorld world;
    KnifeController& knife = world.Knife("Knife3002");
    engine::GameObject& star = world.Scene().CreateObject("Star", &knife.GetGameObject());
    auto& spin = star.AddComponent<RotateSelf>();
    spin.Speed = 9;
    world.Seconds(1.0);
    EXPECT_EQ(spin.KnifeController, &knife);
    EXPECT_NEAR(star.GetTransform().LocalRotation(), -90.0f, 2.0f) << "clockwise, 10 degrees a second a unit";
    knife.isHitted = true;
    const float stopped = star.GetTransform().LocalRotation();
    world.Seconds(0.5);
    EXPECT_EQ(star.GetTransform().LocalRotation(), stopped);
}

}  // namespace
