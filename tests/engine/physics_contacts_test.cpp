/*
 * Sends knives at monsters, posts and walls and checks which contacts the ContactLog listeners
 * hear, on which side, how often and with what data. The listeners write to a shared log during
 * Step, so a test arranges its objects first, steps past the expected moment of contact and then
 * counts entries by receiver and kind. Most throws go upwards at 40 units per second, 0.8 per
 * step. Other tests change colliders, parents or scale before or between steps, or from inside a
 * handler, to pin down when such a change takes effect.
 */
#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace engine::physics_test {
namespace {

class PhysicsContactsTest : public ::testing::Test, public PhysicsFixture {};

// The counts are per side: a solid hit gives one collision to the monster's listener and one to
// the knife's. arrange is a plain function pointer, so the lambdas in the table cannot capture
// anything.
struct ThrowCase {
    const char* name;
    void (*arrange)(GameObject& monster, GameObject& knife);
    int collisionsPerSide;
    int triggersPerSide;
};

class ThrowAtMonsterTest : public ::testing::TestWithParam<ThrowCase>, public PhysicsFixture {};

TEST_P(ThrowAtMonsterTest, ReportsTheContactOnBothSidesOnce) {
    const ThrowCase& c = GetParam();
    GameObject& monster = Monster();
    monster.AddComponent<ContactLog>(log);
    GameObject& knife = Knife("knife", {0.0f, 0.0f}, {0.0f, 40.0f});
    knife.AddComponent<ContactLog>(log);
    // Runs after both objects and their listeners exist and before the first step, so each case
    // starts from the same throw and changes one thing.
    c.arrange(monster, knife);

    // 0.8 s at 40 units/s: far past the monster unless it stops the knife.
    Step(40);

    EXPECT_EQ(Count(log, "monster", "collision"), c.collisionsPerSide);
    EXPECT_EQ(Count(log, "knife", "collision"), c.collisionsPerSide);
    EXPECT_EQ(Count(log, "monster", "trigger"), c.triggersPerSide);
    EXPECT_EQ(Count(log, "knife", "trigger"), c.triggersPerSide);
    // Each side must name the other, not itself. With an empty log this passes, and the counts
    // above carry the test.
    for (const Heard& h : log) EXPECT_EQ(h.otherTag, h.receiver == "knife" ? "Monster" : "Knife");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThrowAtMonsterTest,
    ::testing::Values(
        ThrowCase{"Solid", [](GameObject&, GameObject&) {}, 1, 0},
        ThrowCase{"MonsterColliderOff",
                  [](GameObject& m, GameObject&) { m.GetComponent<Collider2D>()->SetEnabled(false); }, 0, 0},
        ThrowCase{"MonsterColliderOffThenOn",
                  [](GameObject& m, GameObject&) {
                      // Off and on again before any step: the collider must come back as a working
                      // shape and still report only one contact.
                      m.GetComponent<Collider2D>()->SetEnabled(false);
                      m.GetComponent<Collider2D>()->SetEnabled(true);
                  },
                  1, 0},
        ThrowCase{"MonsterInactive", [](GameObject& m, GameObject&) { m.SetActive(false); }, 0, 0},
        ThrowCase{"MonsterIsTrigger",
                  [](GameObject& m, GameObject&) { m.GetComponent<Collider2D>()->SetIsTrigger(true); }, 0, 1},
        ThrowCase{"KnifeIsTrigger",
                  [](GameObject&, GameObject& k) { k.GetComponent<Collider2D>()->SetIsTrigger(true); }, 0, 1},
        ThrowCase{"ThrownByImpulse",
                  [](GameObject&, GameObject& k) {
                      auto* body = k.GetComponent<Rigidbody2D>();
                      // Clears the speed the throw began with, so that the impulse alone has to
                      // carry the knife to the monster.
                      body->SetVelocity({});
                      body->AddImpulse({0.0f, 40.0f});
                  },
                  1, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PhysicsContactsTest, CollisionCarriesNormalAndRelativeVelocityPerSide) {
    Monster().AddComponent<ContactLog>(log);
    Knife("knife", {0.0f, 0.0f}, {0.0f, 40.0f}).AddComponent<ContactLog>(log);
    Step(40);
    // One entry per side, so the loop below checks the knife's view and the monster's once each.
    ASSERT_EQ(log.size(), 2u);
    for (const Heard& h : log) {
        // The normal points from the other side towards the receiver; the knife sees the monster
        // coming down at it, the monster sees the knife coming up.
        const float up = h.receiver == "knife" ? -1.0f : 1.0f;
        EXPECT_NEAR(h.normal.y, up, 1e-3f) << h.receiver;
        // Relative velocity is the other side's minus the receiver's: 0 - 40 for the knife, 40 - 0
        // for the monster. It has to be the speed before the impact, since the hit itself stops
        // the knife.
        EXPECT_NEAR(h.relativeVelocity.y, 40.0f * up, 0.5f) << h.receiver;
    }
}

TEST_F(PhysicsContactsTest, ContactsArriveThroughTheFrameLoop) {
    Monster().AddComponent<ContactLog>(log);
    Knife("knife", {0.0f, 0.0f}, {0.0f, 40.0f});
    // Sixty frames of 1/60 s make one second, about fifty fixed steps of 0.02 s, with the frame
    // loop deciding when to step instead of a direct call.
    for (int i = 0; i < 60; ++i) rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(Count(log, "monster", "collision"), 1);
}

// Both directions are covered because the collider already has a shape in the simulation when the
// flag flips, and the change must reach it there.
struct SwitchCase {
    bool startsAsTrigger;
    bool switchesTo;
    const char* expectedKind;
};

class TriggerSwitchTest : public ::testing::TestWithParam<SwitchCase>, public PhysicsFixture {};

TEST_P(TriggerSwitchTest, KindFollowsTheColliderAtContactTime) {
    const SwitchCase& c = GetParam();
    Monster();
    GameObject& knife = Knife("knife", {0.0f, -2.0f}, {0.0f, 40.0f});
    knife.AddComponent<ContactLog>(log);
    auto* collider = knife.GetComponent<Collider2D>();
    collider->SetIsTrigger(c.startsAsTrigger);
    // Two steps take the knife from y = -2 to -0.4, well short of the monster's rim at y = 2.
    Step(2);  // in flight, not there yet
    ASSERT_TRUE(log.empty());
    collider->SetIsTrigger(c.switchesTo);
    Step(20);
    // Exactly one entry: the switch must neither repeat the contact nor report it as both kinds.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, c.expectedKind);
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerSwitchTest,
                         ::testing::Values(SwitchCase{false, true, "trigger"},
                                           SwitchCase{true, false, "collision"}),
                         [](const auto& testInfo) {
                             return std::string(testInfo.param.switchesTo ? "ToTrigger" : "ToSolid");
                         });

// A knife that touches two targets in the same step, reacting to the first contact it hears.
enum class Reaction { None, Deactivate, DestroyImmediately, SwitchOffCollider };

class HandlerReactionTest : public ::testing::TestWithParam<Reaction>, public PhysicsFixture {};

TEST_P(HandlerReactionTest, LaterEventsOfTheStepRespectWhatAHandlerDid) {
    const Reaction reaction = GetParam();
    for (const char* name : {"left", "right"}) {
        // The boxes span x from -1.1 to -0.1 and from 0.1 to 1.1, and the knife from -1 to 1, so
        // it overlaps each by 0.9 in the same step.
        GameObject& target = Object(name, "Shieldpoint", {name[0] == 'l' ? -0.6f : 0.6f, 0.0f});
        target.AddComponent<BoxCollider2D>().SetSize({1.0f, 1.0f});
        target.AddComponent<ContactLog>(log);
    }
    // Wide enough to overlap both from its first step on.
    GameObject& knife = Object("knife", "Knife", {0.0f, 0.0f});
    knife.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
    knife.AddComponent<BoxCollider2D>().SetSize({2.0f, 0.5f});
    Scene& s = scene;
    knife.AddComponent<ContactLog>(log, [reaction, &s](ContactLog& self) {
        GameObject& o = self.GetGameObject();
        if (reaction == Reaction::Deactivate) o.SetActive(false);
        if (reaction == Reaction::DestroyImmediately) s.DestroyImmediate(o);
        if (reaction == Reaction::SwitchOffCollider) o.GetComponent<Collider2D>()->SetEnabled(false);
    });
    // A second listener on the same object, after the one that reacts.
    knife.AddComponent<ContactLog>(log);

    Step();

    const int knifeHeard = Count(log, "knife", "collision");
    if (reaction == Reaction::None) {
        // Two contacts, each heard by both listeners on the knife.
        EXPECT_EQ(knifeHeard, 4);
        EXPECT_EQ(Count(log, "left", "collision"), 1);
        EXPECT_EQ(Count(log, "right", "collision"), 1);
        return;
    }
    // Only the first listener's first event counts. After its reaction neither the second listener
    // nor the second contact may reach the knife.
    ASSERT_EQ(knifeHeard, 1);
    // The target of the second event hears nothing either: its partner left the contact.
    const std::string first = First(log, "knife")->otherName;
    // Which target comes first is not fixed, so it is read from the log. Whether that first target
    // still hears its own side is left open here.
    EXPECT_EQ(Count(log, first == "left" ? "right" : "left", "collision"), 0);
    // The reaction has to last: further steps must not bring the contact back.
    Step(5);
    EXPECT_EQ(Count(log, "knife", "collision"), 1);
}

std::string ReactionName(const ::testing::TestParamInfo<Reaction>& info) {
    // Indexed by the enum's value, so the order must match Reaction; a new enumerator needs a name
    // here too.
    constexpr const char* names[] = {"None", "Deactivate", "DestroyImmediately", "SwitchOffCollider"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Cases, HandlerReactionTest,
                         ::testing::Values(Reaction::None, Reaction::Deactivate, Reaction::DestroyImmediately,
                                           Reaction::SwitchOffCollider),
                         ReactionName);

TEST_F(PhysicsContactsTest, ChildShapeOfACompoundBodyReportsItsOwnTagAndReachesTheBodyObject) {
    GameObject& monster = Monster();
    monster.AddComponent<ContactLog>(log);
    // A weak point standing out of the rim, facing the knife.
    GameObject& weak = Object("weak", "Weakpoint", {0.0f, 1.9f}, &monster);
    // Spans y from 1.75 to 2.05, while the monster's rim is at 2, so a knife from below reaches
    // this box first.
    weak.AddComponent<BoxCollider2D>().SetSize({0.6f, 0.3f});
    weak.AddComponent<ContactLog>(log);
    GameObject& knife = Knife("knife", {0.0f, 0.0f}, {0.0f, 40.0f});
    knife.AddComponent<ContactLog>(log);
    // Monster and knife: the child shape lives on the monster's body.
    EXPECT_EQ(physics.BodyCount(), 2);
    EXPECT_EQ(weak.GetComponent<Collider2D>()->AttachedBody(), monster.GetComponent<Rigidbody2D>());

    Step(40);

    EXPECT_EQ(Count(log, "knife", "collision"), 1);
    EXPECT_EQ(Count(log, "weak", "collision"), 1);
    // The monster hears the hit as well, because the struck shape belongs to its body.
    EXPECT_EQ(Count(log, "monster", "collision"), 1);
    // The knife sees the tag of the shape it hit, Weakpoint, and not that of the object that owns
    // the body.
    for (const Heard& h : log) EXPECT_EQ(h.otherTag, h.receiver == "knife" ? "Weakpoint" : "Knife");
}

TEST_F(PhysicsContactsTest, ChildShapeTurnsWithItsBody) {
    GameObject& monster = Monster();
    GameObject& weak = Object("weak", "Weakpoint", {0.0f, 1.9f}, &monster);
    weak.AddComponent<BoxCollider2D>().SetSize({0.6f, 0.3f});
    // Half a turn: the weak point is now on the far side, and the knife meets the body instead.
    monster.GetTransform().SetLocalRotation(180.0f);
    // The half turn moves the weak point from y = 1.9 to 4.1, behind the monster's centre at 3.
    GameObject& knife = Knife("knife", {0.0f, 0.0f}, {0.0f, 40.0f});
    knife.AddComponent<ContactLog>(log);
    Step(40);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].otherTag, "Monster");
}

TEST_F(PhysicsContactsTest, ColliderWithoutBodyGetsAStaticBodyThatFollowsItsTransform) {
    GameObject& post = Object("post", "Shieldpoint", {0.0f, 3.0f});
    post.AddComponent<BoxCollider2D>().SetSize({1.0f, 1.0f});
    EXPECT_EQ(physics.BodyCount(), 1);
    // Moved before the first step. The box now spans x from 2.5 to 3.5, so a shape left at its
    // first place would stop the wrong knife.
    post.GetTransform().SetPosition({3.0f, 3.0f, 0.0f});
    Knife("missing", {0.0f, 0.0f}, {0.0f, 40.0f}).AddComponent<ContactLog>(log);
    Knife("hitting", {3.0f, 0.0f}, {0.0f, 40.0f}).AddComponent<ContactLog>(log);
    Step(40);
    EXPECT_EQ(Count(log, "missing", "collision"), 0);
    EXPECT_EQ(Count(log, "hitting", "collision"), 1);
}

struct ScaleCase {
    float scale;
    int expected;
};

class ColliderScaleTest : public ::testing::TestWithParam<ScaleCase>, public PhysicsFixture {};

TEST_P(ColliderScaleTest, GeometryFollowsTheWorldScaleOfItsObject) {
    // A parent scales the monster; a knife 1.5 units off centre hits only a radius of 2.
    GameObject& holder = Object("holder", "Untagged", {0.0f, 0.0f});
    GameObject& monster = Monster({0.0f, 3.0f}, 1.0f);
    // Parented before the scale is set, so the scale reaches the collider only through its parent.
    monster.SetParent(&holder);
    holder.GetTransform().SetLocalScale({GetParam().scale, GetParam().scale, 1.0f});
    // Scaling the holder also shifts its child, so the position is set last. At scale 2 the radius
    // is 2, and at x = 1.5 the circle's lower edge is near y = 2.68, in the knife's way.
    monster.GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
    Knife("knife", {1.5f, 0.0f}, {0.0f, 40.0f}).AddComponent<ContactLog>(log);
    Step(40);
    EXPECT_EQ(Count(log, "knife", "collision"), GetParam().expected);
    // A scale of 0 leaves no area to build a shape from, so the collider must report none.
    EXPECT_EQ(monster.GetComponent<Collider2D>()->HasShape(), GetParam().scale > 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColliderScaleTest,
                         ::testing::Values(ScaleCase{0.0f, 0}, ScaleCase{1.0f, 0}, ScaleCase{2.0f, 1}),
                         [](const auto& testInfo) {
                             return "Scale" + std::to_string(static_cast<int>(testInfo.param.scale));
                         });

TEST_F(PhysicsContactsTest, ShapeScaledUpFromZeroJoinsContacts) {
    GameObject& monster = Monster();
    monster.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    // The step lets the collider notice the zero scale and drop its shape; only then does scaling
    // up test that it is built again.
    Step();
    EXPECT_FALSE(monster.GetComponent<Collider2D>()->HasShape());
    monster.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Knife("knife", {0.0f, 0.0f}, {0.0f, 40.0f}).AddComponent<ContactLog>(log);
    Step(40);
    EXPECT_TRUE(monster.GetComponent<Collider2D>()->HasShape());
    EXPECT_EQ(Count(log, "knife", "collision"), 1);
}

// Wall type and the knife's continuous flag decide together: static and kinematic walls stop it
// without the flag, while a dynamic wall needs it.
struct TunnelCase {
    const char* name;
    BodyType wall;
    bool continuous;
    int expected;
};

class TunnellingTest : public ::testing::TestWithParam<TunnelCase>, public PhysicsFixture {};

TEST_P(TunnellingTest, FastKnifeMeetsAThinWall) {
    const TunnelCase& c = GetParam();
    GameObject& wall = Object("wall", "Shieldpoint", {0.0f, 2.0f});
    auto& body = wall.AddComponent<Rigidbody2D>();
    body.SetType(c.wall);
    // Keeps the dynamic wall from falling, so all cases have it at the same height.
    body.SetGravityScale(0.0f);
    wall.AddComponent<BoxCollider2D>().SetSize({3.0f, 0.05f});
    // 0.8 units per step; the knife's discrete positions (0, 0.8, 1.6, 2.4) never overlap the wall.
    GameObject& knife = Object("knife", "Knife", {0.0f, 0.0f});
    auto& k = knife.AddComponent<Rigidbody2D>();
    k.SetGravityScale(0.0f);
    k.SetContinuous(c.continuous);
    // The wall spans y from 1.975 to 2.025. With a height of 0.3 the knife's top is at 1.75 in one
    // step and its bottom at 2.25 in the next, so it can jump clean over.
    knife.AddComponent<BoxCollider2D>().SetSize({0.2f, 0.3f});
    k.SetVelocity({0.0f, 40.0f});
    knife.AddComponent<ContactLog>(log);
    Step(10);
    EXPECT_EQ(Count(log, "knife", "collision"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TunnellingTest,
                         ::testing::Values(TunnelCase{"StaticWall", BodyType::Static, false, 1},
                                           TunnelCase{"KinematicWall", BodyType::Kinematic, false, 1},
                                           TunnelCase{"DynamicWallContinuous", BodyType::Dynamic, true, 1},
                                           TunnelCase{"DynamicWallDiscrete", BodyType::Dynamic, false, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace engine::physics_test
