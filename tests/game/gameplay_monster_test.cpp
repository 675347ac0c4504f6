/*
 * Checks a monster from loading to death: its hit points, the speed and shape of its spin, the
 * knives stuck in it and its return to the pool. Loading turns the level's bonus and spin type
 * into a maximum and a cycle time, and the spin tests then run the clock and compare angles at
 * chosen fractions of that cycle. Deactivating and activating the object runs the reset that thaws
 * the monster, empties its knife list and shows its parts again. A kill hides the monster shortly
 * after the damage, so the tests let a few frames pass before they look.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/EventID.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/SatelliteController.h"
#include "gameplay/ShieldController.h"
#include "gameplay_test_support.h"

namespace {

using gameplay_test::PrefabWorld;

// Input and result of one bonus calculation; both ratios are percentages.
struct HpCase {
    std::int32_t hp;
    std::int32_t ratioBonusHp;
    bool challengeMode;
    std::int32_t highestLevelRatio;
    std::int32_t expected;
};

// Bonus hit points in single precision, then truncated toward zero.
TEST(MonsterHitPointsTest, BonusRatioOfTheLevelAndOfTheChallengeModes) {
    // In a challenge the bonus is also scaled by the highest level ratio: 100 x 0.2 x 0.5 = 10, so
    // the ratio 0 removes it entirely. Outside a challenge that last factor is left out.
    const HpCase cases[] = {
        {100, 20, false, 0, 120},   // 100 + 20 %
        {3, 33, false, 0, 3},       // 3.99 truncates
        {80, 90, false, 0, 152},    // the ratio generated levels start from
        {60, -50, false, 0, 30},    // a negative ratio takes off
        {100, 20, true, 50, 110},   // 100 + 0.5 x 100 x 0.2
        {100, 20, true, 0, 100},    // no bonus ratio at the highest level
        {55, 100, true, 90, 104},   // 55 + 0.9 x 55 = 104.5
        {100, 20, false, 50, 120},  // outside a challenge the highest level plays no part
    };
    for (const HpCase& c : cases) {
        const float bonus =
            MonsterController::BonusHp(c.hp, c.ratioBonusHp, c.challengeMode, c.highestLevelRatio);
        // The base is added before the cut, so the fraction is dropped once, from the sum: 3 +
        // 0.99 = 3.99 becomes 3.
        EXPECT_EQ(MonsterController::TruncateHp(bonus + static_cast<float>(c.hp)), c.expected)
            << c.hp << " with " << c.ratioBonusHp << "% " << (c.challengeMode ? "in a challenge" : "");
    }
}

TEST(MonsterHitPointsTest, ANumberBeyondThirtyTwoBitsIsTheSmallestInteger) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(MonsterController::TruncateHp(std::numeric_limits<float>::infinity()), kMin);
    EXPECT_EQ(MonsterController::TruncateHp(-std::numeric_limits<float>::infinity()), kMin);
    EXPECT_EQ(MonsterController::TruncateHp(std::nanf("")), kMin);
    EXPECT_EQ(MonsterController::TruncateHp(3.0e9f), kMin);
    // Cut toward zero: -5.7 becomes -5, where rounding down would give -6.
    EXPECT_EQ(MonsterController::TruncateHp(-5.7f), -5);
    // The largest float below 2^31, as floats there are 128 apart. It must still pass through
    // unchanged.
    EXPECT_EQ(MonsterController::TruncateHp(2147483520.0f), 2147483520);
}

TEST(MonsterHitPointsTest, LoadingCopiesTheRecordsAndSetsTheMaximum) {
    PrefabWorld world;
    MonsterController& monster = world.Monster("Monster1001", 100);
    EXPECT_EQ(monster.MonsterData.HP, 100);
    EXPECT_EQ(monster.MaxHp, 100);
    LevelData level;
    level.RatioBonusHp = 33;
    MonsterData data;
    data.HP = 3;
    // Loading again replaces the first values: 3 with 33 % more is 3.99, so the maximum is 3 and
    // no longer 100.
    monster.LoadData(level, data);
    EXPECT_EQ(monster.MaxHp, 3);
    monster.OnDamage(5, false);
    // Damage is not stopped at zero: 3 - 5 = -2.
    EXPECT_EQ(monster.MonsterData.HP, -2);
    EXPECT_EQ(data.HP, 3) << "the table's record stays as it was";
}

// A spin type, the speed-up in percent and the seconds one cycle then takes.
struct CycleCase {
    int spinType;
    int speedIncrease;
    float cycle;
};

// The percentage is taken off the cycle time: 3.5 s less 20 % is 2.8 s, and -50 % makes it longer,
// 5.25 s. The types 1234 and 0 give 2 s, and a speed-up of 40 does not change that.
TEST(MonsterSpinTest, CycleTimesWithSpeedUps) {
    const CycleCase cases[] = {
        {4001, 0, 3.5f}, {4001, 20, 2.8f}, {4001, -50, 5.25f}, {4002, 0, 4.0f},  {4002, 25, 3.0f},
        {4003, 0, 6.5f}, {4004, 0, 7.0f},  {4004, 15, 5.95f},  {1234, 40, 2.0f}, {0, 0, 2.0f},
    };
    for (const CycleCase& c : cases) {
        PrefabWorld world;
        MonsterController& monster = world.Monster("Monster1001", 100, c.spinType, c.speedIncrease);
        EXPECT_NEAR(monster.TimeRotation(), c.cycle, 1e-5f) << c.spinType << " " << c.speedIncrease;
        EXPECT_EQ(monster.CurrentSpinType, c.spinType);
    }
}

TEST(MonsterSpinTest, TheRandomPatternsDrawWithinTheirRanges) {
    // Indexed by the cycle in seconds and by the last digit of the spin type, so the sizes must be
    // one more than the largest values, 7 and 5.
    std::vector<int> cycles(8, 0);
    std::vector<int> types(6, 0);
    // The seeds are fixed, so the same 60 draws come every time and the coverage check at the end
    // cannot fail by chance.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        PrefabWorld world(seed);
        MonsterController& random = world.Monster("Monster1001", 100, 4005);
        const float cycle = random.TimeRotation();
        ASSERT_EQ(cycle, std::floor(cycle));
        ASSERT_GE(cycle, 3.0f);
        ASSERT_LE(cycle, 7.0f);
        ++cycles[static_cast<int>(cycle)];
        // Type 9998 is replaced on loading by one of 4001 to 4005, so CurrentSpinType holds the
        // pattern drawn and not the number asked for.
        MonsterController& surprise = world.Monster("Monster1002", 100, 9998);
        ASSERT_GE(surprise.CurrentSpinType, 4001);
        ASSERT_LE(surprise.CurrentSpinType, 4005);
        ++types[surprise.CurrentSpinType - 4000];
    }
    // Every value has to appear at least once, which shows that both ends of the ranges can be
    // drawn.
    for (int cycle = 3; cycle <= 7; ++cycle) EXPECT_GT(cycles[cycle], 0) << cycle;
    for (int type = 1; type <= 5; ++type) EXPECT_GT(types[type], 0) << 4000 + type;
}

TEST(MonsterSpinTest, EachPatternTurnsTheFullAngle) {
    PrefabWorld world;
    MonsterController& steady = world.Monster("Monster1001", 100, 4001);
    MonsterController& yoyo = world.Monster("Monster1002", 100, 4002);
    MonsterController& still = world.Monster("Monster1004", 100, 0);
    // Half of the steady 3.5 s cycle, hence 180 degrees.
    world.Seconds(1.75);
    EXPECT_NEAR(steady.GetTransform().LocalRotation(), 180.0f, 2.0f);
    world.Seconds(3.25);  // 5 s: the back-and-forth turn is a quarter of its way back
    // The way out takes 4 s, so at 5 s it has come back for one second: 360 - 90 = 270 degrees.
    EXPECT_NEAR(yoyo.GetTransform().LocalRotation(), 270.0f, 3.0f);
    EXPECT_EQ(still.GetTransform().LocalRotation(), 0.0f);
}

TEST(MonsterSpinTest, TheEasedTripleTurnIsSlowAtItsEndsAndFastInTheMiddle) {
    PrefabWorld world;
    MonsterController& triple = world.Monster("Monster1003", 100, 4003);
    world.Seconds(0.65);  // the first tenth of the 6.5 s cycle
    const float start = triple.GetTransform().LocalRotation();
    world.Seconds(2.6);  // to 0.5 of the cycle
    const float middle = triple.GetTransform().LocalRotation();
    // Under 54 degrees after a tenth of the time; an even turn would already be at 108.
    EXPECT_LT(start, 1080.0f * 0.05f);
    // Half of the three turns, 1080 / 2 = 540, at half of the cycle, 0.65 + 2.6 = 3.25 s.
    EXPECT_NEAR(middle, 540.0f, 8.0f);
}

TEST(MonsterSpinTest, TheSequencePatternWaitsThenTurnsFiveTimes) {
    PrefabWorld world;
    MonsterController& sequence = world.Monster("Monster1001", 100, 4004);
    world.Seconds(0.15);
    EXPECT_EQ(sequence.GetTransform().LocalRotation(), 0.0f) << "the start delay";
    // The first 0.05 s uses up the rest of a 0.2 s delay. Half of the turn is then 900 of 5 x 360
    // = 1800 degrees.
    world.Seconds(0.05 + 3.5);  // half of the 7 s turn: in-out quart is half way
    EXPECT_NEAR(sequence.GetTransform().LocalRotation(), 900.0f, 10.0f);
    EXPECT_TRUE(sequence.tempSequence.IsActive());
}

TEST(MonsterSpinTest, FreezeLengthensTheCycleOncePerLevel) {
    PrefabWorld world;
    MonsterController& monster = world.Monster("Monster1001", 100, 4001);
    ASSERT_FLOAT_EQ(monster.TimeRotation(), 3.5f);
    monster.Freeze(0.3f);
    // The cycle grows by the given share: 3.5 x 1.3 = 4.55 s. A second freeze that counted would
    // make it 5.915 s.
    EXPECT_NEAR(monster.TimeRotation(), 4.55f, 1e-5f);
    EXPECT_TRUE(monster.isFreeze);
    monster.Freeze(0.3f);
    EXPECT_NEAR(monster.TimeRotation(), 4.55f, 1e-5f) << "a second ice hit changes nothing";
    // The next reset (a new level) thaws it.
    monster.GetGameObject().SetActive(false);
    monster.GetGameObject().SetActive(true);
    EXPECT_FALSE(monster.isFreeze);
    EXPECT_FLOAT_EQ(monster.TimeRotation(), 3.5f);
}

TEST(MonsterSpinTest, FrozenTurnGoesOnFromWhereItWas) {
    PrefabWorld world;
    MonsterController& monster = world.Monster("Monster1001", 100, 4001);
    world.Seconds(0.875);  // a quarter turn
    const float angle = monster.GetTransform().LocalRotation();
    monster.Freeze(0.3f);
    // A quarter of the frozen cycle of 4.55 s, so another 90 degrees. A turn begun again from zero
    // would end near 90 instead of 180.
    world.Seconds(4.55 / 4.0);
    EXPECT_NEAR(monster.GetTransform().LocalRotation(), angle + 90.0f, 2.5f);
}

TEST(MonsterKnifeTest, AStuckKnifeTurnsWithTheMonsterAndShakesIt) {
    PrefabWorld world;
    MonsterController& monster = world.Monster("Monster1049", 100, 4001);
    KnifeController& knife = world.Knife("Knife3002");
    // The centre is at 1.9 and the radius 1.6, so the rim's lowest point is at 0.3. Taking off the
    // 0.65 from origin to tip and adding a sink of 0.28 puts the knife where a real hit would
    // leave it.
    knife.GetTransform().SetPosition({0.0f, 0.3f - 0.65f + 0.28f, 0.0f});
    knife.isFire = true;
    monster.OnKnifeHit(knife);
    EXPECT_TRUE(knife.isHitted);
    EXPECT_EQ(knife.GetGameObject().Parent(), &monster.GetGameObject());
    EXPECT_EQ(knife.rb->Type(), engine::BodyType::Kinematic);
    EXPECT_EQ(monster.HittedCount(), 1);
    world.Frames(1);
    EXPECT_NE(monster.GetTransform().LocalPosition().XY(), (engine::Vec2{0.0f, 1.9f})) << "the hit shake";
    // Half of the 3.5 s cycle carries the knife from the bottom to the top.
    world.Seconds(1.75);
    const engine::Vec2 tip = knife.GetTransform().TransformPoint({0.0f, 0.65f});
    EXPECT_NEAR(tip.x, 0.0f, 0.05f);
    EXPECT_NEAR(tip.y, 1.9f + 1.6f - 0.28f, 0.05f) << "half a turn later the knife is at the top";
    EXPECT_NEAR(monster.GetTransform().LocalPosition().y, 1.9f, 1e-4f) << "the shake ended where it began";
}

TEST(MonsterDeathTest, TheKillHidesTheMonsterAndThrowsTheKnivesOff) {
    PrefabWorld world;
    MonsterController& monster = world.Monster("Monster2007", 30, 4001);
    std::vector<KnifeController*> knives;
    for (int i = 0; i < 3; ++i) {
        KnifeController& knife = world.Knife("Knife3002");
        knife.isFire = true;
        monster.OnKnifeHit(knife);
        knives.push_back(&knife);
        // The monster turns about 20 degrees between hits, so the knives stick at different
        // angles.
        world.Seconds(0.2);
    }
    // Stops here when the prefab has no parts; the loops below would otherwise pass without
    // checking anything.
    ASSERT_EQ(monster.ListShield.size(), 2u);
    ASSERT_EQ(monster.ListSatellite.size(), 2u);
    monster.OnDamage(10, false);
    // Sticking the knives cost no hit points, so 10 + 20 brings the 30 to exactly 0. Unlike a
    // satellite, a monster dies at 0.
    monster.OnDamage(20, true);
    EXPECT_EQ(monster.MonsterData.HP, 0);
    EXPECT_TRUE(monster.SpriteView->Enabled()) << "hidden 0.02 s later";
    world.Frames(2);
    EXPECT_FALSE(monster.SpriteView->Enabled());
    for (const ShieldController* shield : monster.ListShield)
        EXPECT_FALSE(shield->GetGameObject().ActiveSelf());
    for (const SatelliteController* satellite : monster.ListSatellite)
        EXPECT_FALSE(satellite->GetGameObject().ActiveSelf());
    for (const engine::GameObject* child : monster.GetGameObject().Children())
        EXPECT_FALSE(child->ActiveInHierarchy()) << child->Name() << ": every rim part is hidden";
    for (const KnifeController* knife : knives) {
        // The knives must leave the monster, or they would be hidden along with its parts. With
        // their boxes off they hit nothing as they fall.
        EXPECT_NE(knife->GetGameObject().Parent(), &monster.GetGameObject());
        EXPECT_EQ(knife->rb->Type(), engine::BodyType::Dynamic);
        EXPECT_FLOAT_EQ(knife->rb->GravityScale(), 2.5f);
        EXPECT_FALSE(knife->HitBox->Enabled());
        EXPECT_TRUE(knife->HitBox->IsTrigger());
        // One step above the monster's own order, so the knives are drawn in front of it.
        EXPECT_EQ(knife->SpriteView->SortingOrder(), monster.SpriteView->SortingOrder() + 1);
    }
    const float startY = knives[0]->GetTransform().Position().y;
    EXPECT_GT(knives[0]->rb->Velocity().y, 2.5f) << "thrown upward first";
    world.Seconds(1.0);
    EXPECT_LT(knives[0]->GetTransform().Position().y, startY) << "then falling";
    world.Seconds(1.1);
    for (const KnifeController* knife : knives) {
        EXPECT_FALSE(knife->GetGameObject().ActiveSelf()) << "faded out in 2 s and gone back";
        EXPECT_FLOAT_EQ(knife->SpriteView->Alpha(), 0.0f);
    }
    EXPECT_EQ(monster.HittedCount(), 3) << "the list keeps its knives until the next reset";
    monster.GetGameObject().SetActive(false);
    // The reset empties the list and shows the sprite and the shields again, so the object can
    // serve for another level.
    monster.GetGameObject().SetActive(true);
    EXPECT_EQ(monster.HittedCount(), 0);
    EXPECT_TRUE(monster.SpriteView->Enabled());
    for (const ShieldController* shield : monster.ListShield)
        EXPECT_TRUE(shield->GetGameObject().ActiveSelf());
}

TEST(MonsterDeathTest, OverkillAndRepeatedDeathRunTheReleaseAgain) {
    PrefabWorld world;
    MonsterController& monster = world.Monster("Monster1049", 10, 0);
    KnifeController& knife = world.Knife("Knife3002");
    knife.isFire = true;
    monster.OnKnifeHit(knife);
    monster.OnDamage(15, false);
    // More damage than hit points is kept as it is, 10 - 15 = -5.
    EXPECT_EQ(monster.MonsterData.HP, -5);
    world.Seconds(0.5);
    ASSERT_EQ(knife.rb->Type(), engine::BodyType::Dynamic);
    const float falling = knife.rb->Velocity().y;
    // The monster is dead, but its list still holds the knife, so any further damage releases that
    // knife again. The upward throw shows as a jump in its vertical speed.
    monster.OnDamage(1, false);
    world.Frames(2);
    EXPECT_GT(knife.rb->Velocity().y, falling + 2.0f) << "the flying knife is thrown off once more";
}

TEST(MonsterPoolTest, DeactiveSendsTheMonsterAndItsPartsHome) {
    PrefabWorld world;
    MonsterController& monster = world.Monster("Monster1045", 50, 4001);
    // Without this frame the monster would not be listening yet, and the event would pass it by.
    world.Frames(1);  // the first frame registers for "deactive"
    EventHandler::ExecuteEvent(EventID::m_deactive);
    EXPECT_FALSE(monster.GetGameObject().ActiveSelf());
    for (const SatelliteController* satellite : monster.ListSatellite)
        EXPECT_FALSE(satellite->GetGameObject().ActiveSelf());
    // Its next activation brings the satellites back, reset.
    monster.GetGameObject().SetActive(true);
    for (const SatelliteController* satellite : monster.ListSatellite) {
        EXPECT_TRUE(satellite->GetGameObject().ActiveSelf());
        // Back at the full 1 hit point, whatever happened to them before.
        EXPECT_EQ(satellite->Hp, 1);
    }
}

TEST(MonsterEditorTest, CheckEditorChangeListsTheActiveParts) {
    PrefabWorld world;
    MonsterController& monster = world.Monster("Monster2008", 50, 0);
    // Taken before a shield is switched off, as the call below builds the list anew from the parts
    // that are active.
    const std::size_t shields = monster.ListShield.size();
    monster.ListShield[0]->GetGameObject().SetActive(false);
    monster.CheckEditorChange();
    EXPECT_EQ(monster.ListShield.size(), shields - 1);
    EXPECT_EQ(monster.ListSatellite.size(), 2u);
    EXPECT_TRUE(monster.ListDeadPointArrow.empty());
}

}  // namespace
