/*
 * Checks what the knives' own skills do: extra hits, doubled damage, refunds, a frozen spin, a
 * smashed bottle. A test builds an EffectsWorld, adds the rig and knives it needs, and drives the
 * skill directly or through OnCheckCollision. The recording monster logs its hits for comparison
 * as a list, while its HP shows the net damage after refunds. Skills that draw are repeated
 * thousands of times and judged by their share of lucky draws. No frame runs here, so results are
 * what the calls leave behind at once.
 */
#include <string>
#include <vector>

#include "effects_test_support.h"
#include "gameplay/GameController.h"
#include "gameplay/NormalKnifeController.h"
#include "gameplay/knives/BrokenBottle.h"
#include "gameplay/knives/Chainsaw.h"
#include "gameplay/knives/ElectricKnife.h"
#include "gameplay/knives/GoldenKnife.h"
#include "gameplay/knives/IceSpike.h"
#include "gameplay/knives/KitchenKnife.h"
#include "gameplay/knives/Kunai.h"
#include "gameplay/knives/Masamune.h"
#include "gameplay/knives/Shuriken.h"

namespace {

using effects_test::EffectsWorld;
using effects_test::MakeKnife;
using effects_test::MakeMonster;
using effects_test::MonsterRig;
using effects_test::Touch;
using Hit = effects_test::RecordingMonster::Hit;
using Hits = std::vector<Hit>;

// Enough draws for narrow tolerances: at odds of 1 in 20 the expected count is 300 with a standard
// deviation of about 17, so the allowed 0.012 (72 draws) is over four deviations wide.
constexpr int kDraws = 6000;

// The skills that draw: with a fixed seed, the share of lucky draws over many hits sits near its odds.
TEST(KnifeSkillDrawTest, ChainsawAddsItsDamageAboutOnceInTwenty) {
    EffectsWorld world;
    MonsterRig rig = MakeMonster(world.Scene());
    Chainsaw& saw = MakeKnife<Chainsaw>(world.Scene(), 10);
    int extra = 0;
    for (int i = 0; i < kDraws; ++i) {
        rig.monster->hits.clear();
        saw.DoSkill(*rig.monster);
        ASSERT_LE(rig.monster->hits.size(), 1u);
        if (!rig.monster->hits.empty()) {
            EXPECT_EQ(rig.monster->hits[0], (Hit{10, false}));
            ++extra;
        }
    }
    EXPECT_NEAR(static_cast<double>(extra) / kDraws, 1.0 / 20.0, 0.012);
}

TEST(KnifeSkillDrawTest, KitchenKnifeGivesAKnifeAboutOnceInSixAndNeverAboveTen) {
    EffectsWorld world;
    MonsterRig rig = MakeMonster(world.Scene());
    GameController& level = world.Scene().CreateObject("GameController").AddComponent<GameController>();
    Locator::Bind<GameController>(level, level);
    KitchenKnife& knife = MakeKnife<KitchenKnife>(world.Scene());
    int gained = 0;
    for (int i = 0; i < kDraws; ++i) {
        // Starting from 5 on every pass keeps the count clear of the limit of 10, so a lucky draw
        // shows as a gain. About 1000 gains are expected, with 880 to 1120 accepted.
        level.SetTimeHits(5);
        knife.DoSkill(*rig.monster);
        ASSERT_GE(level.TimeHits(), 5);
        gained += level.TimeHits() - 5;
    }
    EXPECT_NEAR(static_cast<double>(gained) / kDraws, 1.0 / 6.0, 0.02);

    // At the limit, some 33 of these 200 calls should be lucky, so a missing cap would almost
    // surely push the count past 10.
    level.SetTimeHits(10);
    for (int i = 0; i < 200; ++i) knife.DoSkill(*rig.monster);
    EXPECT_EQ(level.TimeHits(), 10);
}

TEST(KnifeSkillDrawTest, MasamuneDoublesAboutTwelveThrowsInAHundredForOneThrowOnly) {
    const int cases[] = {10, 1000};  // a knife's own damage, and the debug damage of the hack mode
    for (const int damage : cases) {
        EffectsWorld world;
        Masamune& blade = MakeKnife<Masamune>(world.Scene(), damage);
        int doubled = 0;
        for (int i = 0; i < kDraws; ++i) {
            blade.Damage = damage;  // the level controller sets it before every reset
            blade.OnReset();
            // Doubling happens in place on Damage. With the value put back before each reset, only
            // 10 or 20 (or 1000 or 2000) can appear; without that, a second lucky draw would give
            // 40.
            ASSERT_TRUE(blade.Damage == damage || blade.Damage == 2 * damage) << blade.Damage;
            if (blade.Damage == 2 * damage) ++doubled;
        }
        EXPECT_NEAR(static_cast<double>(doubled) / kDraws, 0.12, 0.015) << damage;
    }
}

TEST(KnifeSkillDrawTest, MasamuneGivenRatioIsTheChance) {
    EffectsWorld world;
    Masamune& blade = MakeKnife<Masamune>(world.Scene(), 10);
    const std::pair<int, int> cases[] = {{0, 10}, {100, 20}};
    for (const auto& [ratio, damage] : cases) {
        for (int i = 0; i < 50; ++i) {
            // Restored on each try, since SetX2Damage changes Damage itself and a second doubling
            // at ratio 100 would give 40.
            blade.Damage = 10;
            blade.SetX2Damage(ratio);
            ASSERT_EQ(blade.Damage, damage) << ratio;
        }
    }
}

// The electric knife adds Damage for every other knife already stuck; the first adds a hit of 0.
TEST(ElectricKnifeTest, ExtraHitGrowsWithTheKnivesAlreadyStuck) {
    struct Case {
        int stuckBefore;
        Hits hits;
    };
    const Case cases[] = {
        {0, {{10, false}, {0, false}}}, {1, {{10, false}, {10, false}}}, {3, {{10, false}, {30, false}}}};
    for (const Case& c : cases) {
        EffectsWorld world;
        MonsterRig rig = MakeMonster(world.Scene(), TYPE_MONSTER::NORMAL, 1000);
        for (int i = 0; i < c.stuckBefore; ++i) {
            NormalKnifeController& earlier = MakeKnife<NormalKnifeController>(world.Scene());
            earlier.OnCheckCollision(Touch(*rig.body));
        }
        // Drops the earlier knives' hits from the log only; their damage stays in HP and they
        // still count as stuck, which the last two checks rely on.
        rig.monster->hits.clear();
        ElectricKnife& knife = MakeKnife<ElectricKnife>(world.Scene(), 10);
        knife.OnCheckCollision(Touch(*rig.body));
        EXPECT_EQ(rig.monster->hits, c.hits) << c.stuckBefore << " knives before";
        EXPECT_EQ(rig.monster->HittedCount(), c.stuckBefore + 1);
        // The earlier knives' hits, the electric knife's own and its extra one.
        EXPECT_EQ(rig.monster->MonsterData.HP, 1000 - 10 * c.stuckBefore - 10 - 10 * c.stuckBefore);
    }
}

// The parts a knife touches, in order.
enum class Part { Body, Weak, Dead };

engine::GameObject& PartOf(const MonsterRig& rig, const Part part) {
    switch (part) {
        case Part::Weak:
            return *rig.weak;
        case Part::Dead:
            return *rig.dead;
        default:
            return *rig.body;
    }
}

// Takes one knife with Damage 10 through a series of contacts in a world of its own. The hits are
// returned by value because the monster goes away with the world at the end of the call. A null
// netDamage skips the HP result.
template <class Kind>
Hits HitsOf(const TYPE_MONSTER type, const std::vector<Part>& touches, int* netDamage = nullptr) {
    EffectsWorld world;
    MonsterRig rig = MakeMonster(world.Scene(), type, 1000);
    Kind& knife = MakeKnife<Kind>(world.Scene(), 10);
    for (const Part part : touches) knife.OnCheckCollision(Touch(PartOf(rig, part)));
    // The net can be smaller than the sum of the hits, because a refund raises HP without being
    // logged: a boss touched on body then dead point logs 10 + 30 = 40 but loses 30, so 10 came
    // back.
    if (netDamage) *netDamage = 1000 - rig.monster->MonsterData.HP;
    return rig.monster->hits;
}

// Against a chest (BONUS) monster the golden knife doubles every coefficient and every refund; against
// any other it is the shared knife. Its own hits never vibrate.
TEST(GoldenKnifeTest, CoefficientsAndRefundsAgainstChestMonsters) {
    struct Case {
        const char* what;
        TYPE_MONSTER type;
        std::vector<Part> touches;
        Hits hits;
        int net;
    };
    const Case cases[] = {
        {"chest, dead point first", TYPE_MONSTER::BONUS, {Part::Dead}, {{60, true}}, 60},
        {"chest, weak point first", TYPE_MONSTER::BONUS, {Part::Weak}, {{40, true}}, 40},
        {"chest, body", TYPE_MONSTER::BONUS, {Part::Body}, {{20, true}}, 20},
        // 20 in, 30 back, 60 in: 5 x Damage net.
        {"chest, body then dead point",
         TYPE_MONSTER::BONUS,
         {Part::Body, Part::Dead},
         {{20, true}, {60, true}},
         50},
        {"chest, body then weak point",
         TYPE_MONSTER::BONUS,
         {Part::Body, Part::Weak},
         {{20, true}, {40, true}},
         40},
        {"normal, dead point first", TYPE_MONSTER::NORMAL, {Part::Dead}, {{30, true}}, 30},
        {"normal, body", TYPE_MONSTER::NORMAL, {Part::Body}, {{10, false}}, 10},
        {"boss, body then dead point",
         TYPE_MONSTER::BOSS,
         {Part::Body, Part::Dead},
         {{10, false}, {30, true}},
         30},
    };
    for (const Case& c : cases) {
        int net = 0;
        EXPECT_EQ(HitsOf<GoldenKnife>(c.type, c.touches, &net), c.hits) << c.what;
        EXPECT_EQ(net, c.net) << c.what;
    }
}

TEST(GoldenKnifeTest, RulesPlayNoHaptics) {
    EffectsWorld world;
    MonsterRig chest = MakeMonster(world.Scene(), TYPE_MONSTER::BONUS);
    for (const MonsterController* monster : {static_cast<const MonsterController*>(chest.monster),
                                             static_cast<const MonsterController*>(nullptr)})
        EXPECT_FALSE(GoldenKnife::RulesAgainst(monster).haptics);
    // A default-constructed KnifeHitRules holds the shared values, and a null monster must be
    // accepted and get those, not the chest's.
    const KnifeHitRules shared;
    const KnifeHitRules normal = GoldenKnife::RulesAgainst(nullptr);
    EXPECT_EQ(normal.deadPointCoeff, shared.deadPointCoeff);
    EXPECT_EQ(normal.weakPointRefund, shared.weakPointRefund);
    EXPECT_EQ(normal.bodyCoeff, shared.bodyCoeff);
}

// Kunai and shuriken add their extra hit only when the knife's critical flag (isWeakPoint) is set: a weak
// point, or a dead point touched before sticking; never a plain hit, nor a dead point after sticking.
TEST(WeakPointSkillTest, ExtraHitOnlyWithTheCriticalFlag) {
    struct Case {
        const char* what;
        std::vector<Part> touches;
        Hits kunai;
        Hits shuriken;
    };
    // With Damage 10 the kunai's extra hit is 5 and the shuriken's is 20, whether the first hit
    // was 20 or 30, so the extra does not follow the part's coefficient. In the last row the knife
    // has already stuck, so the dead point scores 30 but brings no skill.
    const Case cases[] = {
        {"weak point", {Part::Weak}, {{20, true}, {5, false}}, {{20, true}, {20, false}}},
        {"dead point first", {Part::Dead}, {{30, true}, {5, false}}, {{30, true}, {20, false}}},
        {"body", {Part::Body}, {{10, false}}, {{10, false}}},
        {"body then dead point",
         {Part::Body, Part::Dead},
         {{10, false}, {30, true}},
         {{10, false}, {30, true}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitsOf<Kunai>(TYPE_MONSTER::NORMAL, c.touches), c.kunai) << "kunai, " << c.what;
        EXPECT_EQ(HitsOf<Shuriken>(TYPE_MONSTER::NORMAL, c.touches), c.shuriken) << "shuriken, " << c.what;
    }
}

TEST(WeakPointSkillTest, KunaiExtraDamageIsAuthorable) {
    EffectsWorld world;
    MonsterRig rig = MakeMonster(world.Scene());
    Kunai& kunai = MakeKnife<Kunai>(world.Scene(), 10);
    // The value is used as it stands: 9 is added, not 9 times the weak point's coefficient of 2.
    kunai.WeakPointDamage = 9;
    kunai.OnCheckCollision(Touch(*rig.weak));
    EXPECT_EQ(rig.monster->hits, (Hits{{20, true}, {9, false}}));
}

TEST(IceSpikeTest, FreezesTheSpinOnceALevel) {
    EffectsWorld world;
    MonsterRig rig = MakeMonster(world.Scene());
    rig.monster->SetTimeRotation(3.5f);
    // The first spike takes the rotation time from 3.5 to 4.55, a factor of 1.3. The second is a
    // new knife, so the limit cannot rest on the state of one spike; another factor of 1.3 would
    // give about 5.9.
    MakeKnife<IceSpike>(world.Scene()).OnCheckCollision(Touch(*rig.body));
    EXPECT_TRUE(rig.monster->isFreeze);
    EXPECT_FLOAT_EQ(rig.monster->TimeRotation(), 4.55f);
    MakeKnife<IceSpike>(world.Scene()).OnCheckCollision(Touch(*rig.body));
    EXPECT_FLOAT_EQ(rig.monster->TimeRotation(), 4.55f);
}

// A bottle thrown at a bottle stuck in the monster smashes it and bounces off; the stuck bottle's side
// of the same contact changes nothing.
TEST(BrokenBottleTest, ThrownBottleBreaksAStuckBottleAndBounces) {
    EffectsWorld world;
    MonsterRig rig = MakeMonster(world.Scene());
    BrokenBottle& stuck = MakeKnife<BrokenBottle>(world.Scene());
    stuck.OnCheckCollision(Touch(*rig.body));
    ASSERT_TRUE(stuck.isHitted);
    BrokenBottle& thrown = MakeKnife<BrokenBottle>(world.Scene());

    // Both bottles get a callback for the same contact. The stuck one's runs first here, and a
    // bottle that has already hit must ignore it, leaving both bottles as they were.
    stuck.OnCheckCollision(Touch(thrown.GetGameObject()));
    EXPECT_TRUE(stuck.GetGameObject().ActiveSelf());
    EXPECT_FALSE(thrown.isHitted);

    // The thrown bottle's callback does the work: it switches the stuck one off, marks itself as
    // having hit and disables its own hit box, so that box makes no further contact.
    thrown.OnCheckCollision(Touch(stuck.GetGameObject()));
    EXPECT_FALSE(stuck.GetGameObject().ActiveSelf());
    EXPECT_TRUE(thrown.isHitted);
    EXPECT_FALSE(thrown.HitBox->Enabled());
    // The broken bottle stays listed among the monster's knives.
    EXPECT_EQ(rig.monster->HittedCount(), 1);
    // Still the stuck bottle's own hit: the thrown one bounced without damaging the monster or
    // joining its knives.
    EXPECT_EQ(rig.monster->hits.size(), 1u);
}

TEST(BrokenBottleTest, AnOrdinaryStuckKnifeIsOnlyBouncedOff) {
    EffectsWorld world;
    MonsterRig rig = MakeMonster(world.Scene());
    NormalKnifeController& stuck = MakeKnife<NormalKnifeController>(world.Scene());
    stuck.OnCheckCollision(Touch(*rig.body));
    BrokenBottle& thrown = MakeKnife<BrokenBottle>(world.Scene());
    thrown.OnCheckCollision(Touch(stuck.GetGameObject()));
    EXPECT_TRUE(stuck.GetGameObject().ActiveSelf());
    EXPECT_TRUE(thrown.isHitted);
}

}  // namespace
