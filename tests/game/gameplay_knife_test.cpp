/*
 * Checks what a thrown knife does when it touches something, by feeding hand-made contacts to its
 * collision handler and reading back hit points, flags, parent, body type and hit box. Most knife
 * tests share a rig holding two monsters and one knife that is already thrown, since a knife that
 * was not thrown ignores its contacts. The satellite tests follow damage from the knife into the
 * satellite and wait a frame before looking at whether it survived. The arrow test hands over
 * trigger contacts in the same manual way. The flight test at the end lets the physics find the
 * hit and measures frames and depth.
 */
#include <string>
#include <vector>

#include "core/EventID.h"
#include "core/ObjectPooling.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/DeadPointArrowGuide.h"
#include "gameplay/NormalKnifeController.h"
#include "gameplay/SatelliteController.h"
#include "gameplay/WeakPoint.h"
#include "gameplay_test_support.h"

namespace {

using gameplay_test::PrefabWorld;
using gameplay_test::Touch;

// A still monster with a weak point, a dead point and a shield around its rim (2112's layout has a
// weak point at the bottom and a dead point at the top; the shields come from 1046).
struct Rig {
    // Members are set up in the order they are declared, not in the order of this list. The
    // monsters must therefore stay declared above the parts, which are looked up among their
    // children.
    explicit Rig(PrefabWorld& world, const int hp = 1000)
        : monster(world.Monster("Monster2112", hp)),
          shieldMonster(world.Monster("Monster1046", hp)),
          weak(*monster.GetGameObject().FindChild("Weakpoint1")),
          dead(*monster.GetGameObject().FindChild("Deadpoint1")),
          shield(*shieldMonster.GetGameObject().FindChild("Shield1")),
          knife(world.Knife("Knife3002", 10)) {
        world.Frames(1);  // first frames: the weak points find their monster
        // Thrown here so that a test can send contacts at once; without it the handler would drop
        // them.
        knife.Throw();
    }
    MonsterController& monster;
    MonsterController& shieldMonster;
    engine::GameObject& weak;
    engine::GameObject& dead;
    engine::GameObject& shield;
    KnifeController& knife;
};

// One row: the contacts sent to a single knife of damage 10, and the state expected after the last
// of them.
struct ContactCase {
    std::string name;
    std::vector<std::string> contacts;  // "body", "weak", "dead", in order
    int damage;                         // net hit points taken
    bool weakFlag;
    bool deadFlag;
    int stuck;  // entries in the monster's list of stuck knives
};

// A weak point costs twice the knife's damage and a dead point three times. After a plain hit a
// critical one replaces it: 10 taken, 10 given back, 20 taken leaves 20, not 30. The stuck list
// still gets a second entry for the same knife, so it counts 2 there. The dead point flag is set
// only in the row where a plain hit came first; a dead point met first sets the weak point flag
// instead, though the damage is 30 both times.
TEST(KnifeContactTest, EachRuleInItsOrderWithItsGuards) {
    const ContactCase cases[] = {
        {"plain hit", {"body"}, 10, false, false, 1},
        {"weak point", {"weak"}, 20, true, false, 1},
        {"dead point first marks a weak-point hit", {"dead"}, 30, true, false, 1},
        {"plain then weak point: the plain hit is given back", {"body", "weak"}, 20, true, false, 2},
        {"plain then dead point", {"body", "dead"}, 30, false, true, 2},
        {"a second critical contact is ignored", {"weak", "dead"}, 20, true, false, 1},
        {"a plain contact after a critical one is ignored", {"dead", "body"}, 30, true, false, 1},
        {"a second plain contact is ignored", {"body", "body"}, 10, false, false, 1},
    };
    for (const ContactCase& c : cases) {
        // A new world for every row, because hit points, flags and the stuck list carry over from
        // contact to contact.
        PrefabWorld world;
        Rig rig(world);
        for (const std::string& part : c.contacts) {
            // A name other than "weak" or "dead" falls through to the monster's body, so a
            // misspelt part would quietly be tested as a plain hit.
            engine::GameObject& other = part == "weak"   ? rig.weak
                                        : part == "dead" ? rig.dead
                                                         : rig.monster.GetGameObject();
            rig.knife.OnCheckCollision(Touch(other));
        }
        // The difference from the maximum is the net loss, so a hit that was given back does not
        // show.
        EXPECT_EQ(rig.monster.MaxHp - rig.monster.MonsterData.HP, c.damage) << c.name;
        EXPECT_EQ(rig.knife.isWeakPoint, c.weakFlag) << c.name;
        EXPECT_EQ(rig.knife.isDeadPoint, c.deadFlag) << c.name;
        EXPECT_TRUE(rig.knife.isHitted) << c.name;
        EXPECT_EQ(rig.monster.HittedCount(), c.stuck) << c.name;
        // The knife hangs under the monster and its body is kinematic, so it follows the monster's
        // turn instead of falling.
        EXPECT_EQ(rig.knife.GetGameObject().Parent(), &rig.monster.GetGameObject()) << c.name;
        EXPECT_EQ(rig.knife.rb->Type(), engine::BodyType::Kinematic) << c.name;
    }
}

TEST(KnifeContactTest, ARestingKnifeIgnoresEveryContact) {
    PrefabWorld world;
    Rig rig(world);
    // This knife is made but not thrown, unlike the rig's own. It meets the body, a weak point and
    // a shield in turn and must come out of all three unchanged.
    KnifeController& resting = world.Knife("Knife3002", 10);
    for (engine::GameObject* other : {&rig.monster.GetGameObject(), &rig.weak, &rig.shield})
        resting.OnCheckCollision(Touch(*other));
    EXPECT_EQ(rig.monster.MonsterData.HP, rig.monster.MaxHp);
    EXPECT_FALSE(resting.isHitted);
    EXPECT_TRUE(resting.HitBox->Enabled());
}

TEST(KnifeContactTest, AShieldBouncesTheKnifeOffSpent) {
    PrefabWorld world;
    Rig rig(world);
    rig.knife.OnCheckCollision(Touch(rig.shield));
    EXPECT_TRUE(rig.knife.isHitted);
    // Being marked as hit and having its box off are both part of a bounce, while the body stays
    // dynamic so that the knife can fall away.
    EXPECT_FALSE(rig.knife.HitBox->Enabled());
    EXPECT_TRUE(rig.knife.HitBox->IsTrigger());
    EXPECT_EQ(rig.knife.rb->Type(), engine::BodyType::Dynamic);
    EXPECT_LT(rig.knife.rb->Velocity().y, -20.0f) << "dropped away";
    // The spin may go either way, so its size is compared: at least 20 x 25 = 500, less 1 for
    // rounding.
    EXPECT_GE(std::abs(rig.knife.rb->AngularVelocity()), 20.0f * 25.0f - 1.0f) << "spinning";
    // The shield hangs on the second monster, so that is the one to check for lost hit points and
    // stuck knives.
    EXPECT_EQ(rig.shieldMonster.MonsterData.HP, rig.shieldMonster.MaxHp);
    EXPECT_EQ(rig.shieldMonster.HittedCount(), 0);
    // Its own body afterwards: ignored, the knife is spent.
    rig.knife.OnCheckCollision(Touch(rig.monster.GetGameObject()));
    EXPECT_EQ(rig.monster.MonsterData.HP, rig.monster.MaxHp);
    world.Seconds(2.1);
    EXPECT_FALSE(rig.knife.GetGameObject().ActiveSelf()) << "faded out and back to the pool";
}

TEST(KnifeContactTest, AKnifeBouncesOffAThrownKnifeButNotOffOneAtRest) {
    PrefabWorld world;
    Rig rig(world);
    KnifeController& resting = world.Knife("Knife3002", 10);
    // Passing the knife at rest must leave this one unspent, because the same knife goes on to hit
    // the body in the next step.
    rig.knife.OnCheckCollision(Touch(resting.GetGameObject()));
    EXPECT_FALSE(rig.knife.isHitted) << "a knife at rest is no obstacle";
    rig.knife.OnCheckCollision(Touch(rig.monster.GetGameObject()));
    KnifeController& second = world.Knife("Knife3002", 10);
    second.Throw();
    second.OnCheckCollision(Touch(rig.knife.GetGameObject()));
    EXPECT_TRUE(second.isHitted);
    EXPECT_FALSE(second.HitBox->Enabled());
    // The 10 points come from the first knife, which is stuck by now; the second adds neither
    // damage nor an entry in the list.
    EXPECT_EQ(rig.monster.MaxHp - rig.monster.MonsterData.HP, 10) << "the bounce deals nothing";
    EXPECT_EQ(rig.monster.HittedCount(), 1);
}

// The satellite takes the damage in the monster's place: the monster keeps its 100 points and
// lists no stuck knife, and the knife becomes a child of the satellite.
TEST(KnifeContactTest, ASatelliteCatchesTheKnifeAndTakesItsDamage) {
    PrefabWorld world;
    MonsterController& monster = world.Monster("Monster1044", 100);
    world.Frames(1);
    SatelliteController& satellite = *monster.ListSatellite.at(0);
    KnifeController& knife = world.Knife("Knife3002", 1);
    knife.Throw();
    knife.OnCheckCollision(Touch(satellite.GetGameObject()));
    // One hit point less one damage is 0, which does not destroy it yet. It goes below zero, at -1
    // after the second knife.
    EXPECT_EQ(satellite.Hp, 0);
    EXPECT_EQ(knife.GetGameObject().Parent(), &satellite.GetGameObject());
    EXPECT_TRUE(knife.isHitted);
    EXPECT_EQ(monster.MonsterData.HP, 100);
    EXPECT_EQ(monster.HittedCount(), 0);
    world.Frames(1);
    EXPECT_TRUE(satellite.GetGameObject().ActiveSelf()) << "0 hit points: it stays";
    KnifeController& second = world.Knife("Knife3002", 1);
    second.Throw();
    second.OnCheckCollision(Touch(satellite.GetGameObject()));
    EXPECT_EQ(satellite.Hp, -1);
    world.Frames(1);
    EXPECT_FALSE(satellite.GetGameObject().ActiveSelf()) << "the second damage-1 hit destroys it";
    for (const KnifeController* caught : {&knife, &second}) {
        EXPECT_EQ(caught->rb->Type(), engine::BodyType::Dynamic) << "its knives fly off";
        // Active in the hierarchy means that no parent is switched off, so the knives must have
        // been taken off the satellite before it was hidden.
        EXPECT_TRUE(caught->GetGameObject().ActiveInHierarchy());
        EXPECT_FALSE(caught->HitBox->Enabled());
    }
}

TEST(SatelliteTest, HitPointsAndTheOrbitDelay) {
    struct Case {
        std::vector<int> hits;
        bool stays;
    };
    // Starting from 1 hit point: 5 leaves -4 and 2 leaves -1, both gone; a single 1 leaves 0 and
    // stays; two of them leave -1; hits of 0 change nothing.
    const Case cases[] = {{{5}, false}, {{1}, true}, {{1, 1}, false}, {{0, 0, 0}, true}, {{2}, false}};
    for (const Case& c : cases) {
        PrefabWorld world;
        MonsterController& monster = world.Monster("Monster1044", 100);
        SatelliteController& satellite = *monster.ListSatellite.at(0);
        for (const int damage : c.hits) satellite.OnDamage(damage, false);
        world.Frames(1);
        EXPECT_EQ(satellite.GetGameObject().ActiveSelf(), c.stays) << c.hits.size() << " hits";
    }
    for (const auto& [prefab, delay] : {std::pair{"Monster1044", 2.0}, std::pair{"Monster2003", 3.0}}) {
        PrefabWorld world;
        engine::GameObject& object = world.Build(prefab);
        // Built by hand rather than through the Monster helper, so that the monster type is in the
        // data before the object is switched on.
        auto& monster = *object.GetComponent<MonsterController>();
        MonsterData data;
        data.HP = 100;
        data.TYPE_MONSTER = std::string(prefab) == "Monster2003" ? TYPE_MONSTER::BOSS : TYPE_MONSTER::NORMAL;
        monster.LoadData(LevelData{}, data);
        object.SetActive(true);
        SatelliteController& satellite = *monster.ListSatellite.at(0);
        const engine::Vec3 start = satellite.GetTransform().Position();
        // Looks 0.1 s before and 0.1 s after the delay: at 1.9 s and 2.1 s for the normal monster,
        // at 2.9 s and 3.1 s for the boss.
        world.Seconds(delay - 0.1);
        EXPECT_FALSE(satellite.isAllowedToRotate) << prefab;
        EXPECT_EQ(satellite.GetTransform().Position().XY(), start.XY()) << prefab;
        world.Seconds(0.2);
        EXPECT_TRUE(satellite.isAllowedToRotate) << prefab;
        world.Seconds(1.0);
        const engine::Vec2 centre = monster.GetTransform().Position().XY();
        const engine::Vec2 moved = satellite.GetTransform().Position().XY();
        EXPECT_NE(moved, start.XY()) << prefab;
        // The distance to the monster's centre must equal the one at the start, so the satellite
        // moves along a circle.
        EXPECT_NEAR((moved - centre).Length(), (start.XY() - centre).Length(), 1e-3f)
            << prefab << ": it keeps its distance";
    }
}

TEST(DeadPointArrowTest, HiddenByAFlyingKnifeNotByABouncedOne) {
    PrefabWorld world;
    MonsterController& monster = world.Monster("Monster1043", 100);
    DeadPointArrowGuide& arrow = *monster.ListDeadPointArrow.at(0);
    KnifeController& bounced = world.Knife("Knife3002");
    bounced.Throw();
    // Called directly, so that this knife counts as bounced without a shield in the scene.
    bounced.Reflect();
    engine::TriggerContact pass;
    pass.other = &bounced.GetGameObject();
    pass.otherCollider = bounced.HitBox;
    arrow.OnTriggerEnter(pass);
    EXPECT_TRUE(arrow.GetGameObject().ActiveSelf());
    KnifeController& flying = world.Knife("Knife3002");
    flying.Throw();
    // The contact is used again, so both the object and its collider have to be replaced;
    // otherwise it would describe two knives at once.
    pass.other = &flying.GetGameObject();
    pass.otherCollider = flying.HitBox;
    arrow.OnTriggerEnter(pass);
    EXPECT_FALSE(arrow.GetGameObject().ActiveSelf());
    // The monster's next reset shows it again, pulsing and blinking.
    monster.GetGameObject().SetActive(false);
    // Switching the monster off and on is what runs its reset.
    monster.GetGameObject().SetActive(true);
    EXPECT_TRUE(arrow.GetGameObject().ActiveSelf());
    world.Seconds(0.3);
    EXPECT_LT(arrow.SpriteView->Alpha(), 1.0f);
    EXPECT_TRUE(arrow.tempSequence.IsActive());
}

// The damage number of a plain hit goes when a critical hit replaces it.
TEST(KnifeContactTest, TheRefundHidesOneDamageNumber) {
    PrefabWorld world;
    // Created inactive so that the list of items is filled before the pool is switched on.
    engine::GameObject& pool = world.Scene().CreateObject("ObjectPooling", nullptr, false);
    auto& texts = pool.AddComponent<ObjectPooling>();
    texts.itemsToPool.push_back({"PopupText", 2, "PopupText", true});
    pool.SetActive(true);
    engine::GameObject* shown = texts.GetPooledObject("PopupText");
    ASSERT_NE(shown, nullptr);
    // Shown by hand to stand for the number of the plain hit; the refund has to find an active one
    // to hide.
    shown->SetActive(true);
    Rig rig(world);
    rig.knife.OnCheckCollision(Touch(rig.monster.GetGameObject()));
    EXPECT_TRUE(shown->ActiveSelf()) << "a plain hit keeps its number";
    rig.knife.OnCheckCollision(Touch(rig.weak));
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_EQ(rig.monster.MaxHp - rig.monster.MonsterData.HP, 20);
}

// With real physics: a throw from the spawn point reaches a still monster in about a tenth of a
// second and its tip sinks into the rim.
TEST(KnifeFlightTest, AThrowIsCrispAndTheTipSinksIn) {
    struct Case {
        const char* monster;
        int damage;
        float sink;  // how deep the tip is inside the disc
    };
    // The knife's damage is 10, so 20 on the second monster is what a weak point costs, and the
    // tip sinks less deep there.
    for (const Case& c : {Case{"Monster1049", 10, 0.28f}, Case{"Monster1001", 20, 0.20f}}) {
        PrefabWorld world;
        MonsterController& monster = world.Monster(c.monster, 1000);
        KnifeController& knife = world.Knife("Knife3002", 10);
        world.Frames(1);
        knife.Throw();
        int frames = 0;
        // The limit of 60 frames ends the loop when a throw misses; the checks below then fail
        // instead of the test hanging.
        while (!knife.isHitted && frames < 60) {
            world.Frames(1);
            ++frames;
        }
        EXPECT_LE(frames, 8) << c.monster << ": frames to the hit";
        EXPECT_GE(frames, 5) << c.monster;
        EXPECT_EQ(monster.MaxHp - monster.MonsterData.HP, c.damage) << c.monster;
        // In the monster's own frame, so that its hit shake does not count.
        const engine::Vec2 tip =
            monster.GetTransform().InverseTransformPoint(knife.GetTransform().TransformPoint({0.0f, 0.65f}));
        EXPECT_NEAR(tip.x, 0.0f, 1e-3f);
        EXPECT_NEAR(tip.y, -(1.6f - c.sink), 0.03f) << c.monster << ": the tip inside the rim";
    }
}

}  // namespace
