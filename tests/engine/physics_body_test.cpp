/*
 * Builds small scenes of bodies and colliders, advances them by fixed steps and compares
 * velocities, poses and body counts with values worked out by hand. Data flows both ways: tests
 * write to components and Transforms, Step carries this through the simulation, and the result is
 * read back from both the Rigidbody2D and the Transform, which have to agree. Some changes are
 * checked at once and others only after a Step, and that difference is part of what is tested. The
 * last test needs no stepping and sets component fields from JSON through the registry.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "physics_test_support.h"

namespace engine::physics_test {
namespace {

// GoogleTest constructs a new fixture object for each test, and the PhysicsFixture base is
// constructed with it.
class PhysicsBodyTest : public ::testing::Test, public PhysicsFixture {};

// gravity is the world's and gravityScale the body's own factor; the expected fall uses their
// product. underTurnedParent puts the box below a moved, turned and scaled parent, where world and
// local poses differ.
struct FallCase {
    const char* name;
    Vec2 gravity;
    float gravityScale;
    bool underTurnedParent;
};

class FallTest : public ::testing::TestWithParam<FallCase>, public PhysicsFixture {};

TEST_P(FallTest, DynamicBodyFallsAndItsPoseIsPulledIntoItsTransform) {
    const FallCase& c = GetParam();
    physics.SetGravity(c.gravity);
    GameObject* parent = nullptr;
    if (c.underTurnedParent) {
        parent = &Object("parent", "Untagged", {5.0f, 5.0f});
        parent->GetTransform().SetLocalRotation(90.0f);
        // Position, rotation and scale all differ from the identity, so a world pose written
        // straight into the local one would show up in the checks below.
        parent->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    }
    GameObject& box = Object("box", "Untagged", {1.0f, 2.0f}, parent);
    auto& body = box.AddComponent<Rigidbody2D>();
    body.SetGravityScale(c.gravityScale);
    box.AddComponent<BoxCollider2D>().SetSize({0.25f, 0.25f});

    const int steps = 50;
    Step(steps);

    // Box2D integrates velocity first, then position: after n steps the drop is g h^2 n(n+1)/2.
    const float h = Time::kFixedDeltaTime;
    // With h = 0.02 and 50 steps, h * h * 50 * 51 / 2 is 0.51. At scale 1 and gravity -9.81 the
    // box drops 5.003, from y = 2 to about -3.003; at scale 2.5 it drops 12.508.
    const float factor = c.gravityScale * h * h * steps * (steps + 1) / 2.0f;
    const Vec2 expected{1.0f + c.gravity.x * factor, 2.0f + c.gravity.y * factor};
    const Vec3 world = box.GetTransform().Position();
    EXPECT_NEAR(world.x, expected.x, 1e-3f);
    EXPECT_NEAR(world.y, expected.y, 1e-3f);
    EXPECT_NEAR(body.Position().x, expected.x, 1e-3f);
    EXPECT_NEAR(body.Position().y, expected.y, 1e-3f);
    if (parent) {
        // The world pose must hold whatever the parent is, and the local one has to be converted.
        // For the world point (1, -10.508), taking off (5, 5), turning back by 90 degrees and
        // halving gives about (-7.754, 2).
        const Vec2 local = parent->GetTransform().InverseTransformPoint(expected);
        EXPECT_NEAR(box.GetTransform().LocalPosition().x, local.x, 1e-3f);
        EXPECT_NEAR(box.GetTransform().LocalPosition().y, local.y, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FallTest,
                         ::testing::Values(FallCase{"NoGravityScale", {0.0f, -9.81f}, 0.0f, false},
                                           FallCase{"Earth", {0.0f, -9.81f}, 1.0f, false},
                                           FallCase{"ThrownOffKnife", {0.0f, -9.81f}, 2.5f, false},
                                           FallCase{"UnderTurnedScaledParent", {0.0f, -9.81f}, 2.5f, true},
                                           FallCase{"SidewaysWorldGravity", {3.0f, 0.0f}, 1.0f, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// 90 degrees per second over 50 steps of 0.02 s is one second, hence 90 degrees when free and 0
// when frozen.
struct SpinCase {
    bool frozen;
    float expectedDegrees;
};

class SpinTest : public ::testing::TestWithParam<SpinCase>, public PhysicsFixture {};

TEST_P(SpinTest, AngularVelocityIsInDegreesPerSecondUnlessRotationIsFrozen) {
    GameObject& box = Object("box", "Untagged", {0.0f, 0.0f});
    auto& body = box.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    box.AddComponent<BoxCollider2D>();
    // Frozen before the velocity is set, so the frozen case also shows that a later
    // SetAngularVelocity has no effect and reads back as 0.
    body.SetFreezeRotation(GetParam().frozen);
    body.SetAngularVelocity(90.0f);
    Step(50);
    EXPECT_NEAR(box.GetTransform().Rotation(), GetParam().expectedDegrees, 0.01f);
    EXPECT_NEAR(body.AngularVelocity(), GetParam().frozen ? 0.0f : 90.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinTest, ::testing::Values(SpinCase{false, 90.0f}, SpinCase{true, 0.0f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.frozen ? "Frozen" : "Free"); });

// An authoredMass of 0 means the mass comes from the shape, area times density. The box is 1 by 2,
// so density 2 gives mass 4 and an impulse of 10 gives speed 2.5.
struct MassCase {
    float authoredMass;
    float density;
    float expectedVelocity;
};

class ImpulseTest : public ::testing::TestWithParam<MassCase>, public PhysicsFixture {};

TEST_P(ImpulseTest, ImpulseDividedByTheAuthoredOrTheShapesMass) {
    const MassCase& c = GetParam();
    GameObject& box = Object("box", "Untagged", {0.0f, 0.0f});
    auto& body = box.AddComponent<Rigidbody2D>();
    body.SetMass(c.authoredMass);
    auto& shape = box.AddComponent<BoxCollider2D>();
    shape.SetSize({1.0f, 2.0f});
    shape.SetDensity(c.density);
    body.AddImpulse({0.0f, 10.0f});
    // Read without a Step in between: an impulse changes the velocity at once.
    EXPECT_NEAR(body.Velocity().y, c.expectedVelocity, 1e-4f);
    // A body made dynamic again (a knife thrown a second time) keeps the authored mass.
    body.SetType(BodyType::Kinematic);
    body.SetType(BodyType::Dynamic);
    // Back to rest first, otherwise the second impulse would add to the first and the same
    // expected value could not be reused.
    body.SetVelocity({});
    body.AddImpulse({0.0f, 10.0f});
    EXPECT_NEAR(body.Velocity().y, c.expectedVelocity, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImpulseTest,
                         ::testing::Values(MassCase{0.0f, 1.0f, 5.0f}, MassCase{0.0f, 2.0f, 2.5f},
                                           MassCase{1.0f, 1.0f, 10.0f}, MassCase{4.0f, 3.0f, 2.5f}),
                         [](const auto& testInfo) {
                             // Test names must be unique, and the casts drop fractions, so two
                             // cases that differ only after the decimal point would clash.
                             return "Mass" + std::to_string(static_cast<int>(testInfo.param.authoredMass)) +
                                    "Density" + std::to_string(static_cast<int>(testInfo.param.density));
                         });

// SetMass is not called here, which differs from the authored 0 of the cases above: the default is
// 1 and ignores the shape. A mass of 0.3 * 1.2 = 0.36, taken from the area at density 1, would
// give a speed of about 27.8 instead of 10.
TEST_F(PhysicsBodyTest, UnauthoredMassIsOneWithOrWithoutShapes) {
    GameObject& box = Object("box", "Untagged", {0.0f, 0.0f});
    auto& body = box.AddComponent<Rigidbody2D>();
    auto& shape = box.AddComponent<BoxCollider2D>();
    shape.SetSize({0.3f, 1.2f});
    body.AddImpulse({0.0f, 10.0f});
    EXPECT_NEAR(body.Velocity().y, 10.0f, 1e-4f);
    // A bounced knife: collider off, then kicked away.
    shape.SetEnabled(false);
    // With the collider off the body has no shape to take a mass from, so getting the impulse back
    // unchanged as velocity shows that the mass of 1 does not depend on one.
    body.SetVelocity({});
    body.AddImpulse({-5.0f, -30.0f});
    EXPECT_NEAR(body.Velocity().x, -5.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, -30.0f, 1e-4f);
}

TEST_F(PhysicsBodyTest, ImpulseIsIgnoredByKinematicBodies) {
    GameObject& box = Object("box", "Untagged", {0.0f, 0.0f});
    auto& body = box.AddComponent<Rigidbody2D>();
    body.SetType(BodyType::Kinematic);
    box.AddComponent<BoxCollider2D>();
    body.AddImpulse({0.0f, 10.0f});
    body.AddForce({0.0f, 10.0f});
    Step(5);
    // Compared exactly, because a kinematic body should receive nothing at all from the impulse,
    // the force or gravity, not merely very little.
    EXPECT_EQ(body.Velocity().y, 0.0f);
    EXPECT_EQ(box.GetTransform().Position().y, 0.0f);
}

TEST_F(PhysicsBodyTest, KinematicBodyMovedByItsVelocityIsPulledIntoItsTransform) {
    GameObject& box = Object("box", "Untagged", {0.0f, 0.0f});
    auto& body = box.AddComponent<Rigidbody2D>();
    body.SetType(BodyType::Kinematic);
    body.SetVelocity({1.0f, 0.0f});
    // One unit per second for 50 steps of 0.02 s is one unit. The body has no collider, so motion
    // must not depend on having a shape.
    Step(50);
    EXPECT_NEAR(box.GetTransform().Position().x, 1.0f, 1e-4f);
}

// The knife's sticking reaction: kinematic, still, frozen, child of what it hit.
void StickInto(ContactLog& self, GameObject& target) {
    auto* body = self.GetGameObject().GetComponent<Rigidbody2D>();
    body->SetType(BodyType::Kinematic);
    // A kinematic body goes on moving by its velocity, so without this the knife would fly on
    // through the target.
    body->SetVelocity({});
    body->SetFreezeRotation(true);
    // The knife must keep its world pose when it gets its new parent; the test below expects it
    // still at the rim right after this.
    self.GetGameObject().SetParent(&target);
}

TEST_F(PhysicsBodyTest, KnifeStuckInATurningMonsterTurnsWithItInTheSimulation) {
    GameObject& monster = Monster();
    GameObject& knife = Knife("knife", {0.0f, 0.0f}, {0.0f, 40.0f});
    // The reaction runs inside the contact callback, so type, velocity and parent all change while
    // the step's contacts are being delivered.
    knife.AddComponent<ContactLog>(log, [&monster](ContactLog& self) { StickInto(self, monster); });
    auto& body = *knife.GetComponent<Rigidbody2D>();
    Step(10);
    // Ten steps at 0.8 units cover 8, far more than the way to the monster. If the knife had not
    // stuck, the checks below would mean nothing, so the test ends here.
    ASSERT_EQ(knife.Parent(), &monster);
    const Vec2 centre{0.0f, 3.0f};
    const Vec2 stuckAt = body.Position();
    // The monster's centre is at y = 3 with radius 1, and the knife's origin stops 0.4 short of
    // the rim, at about 1.6.
    EXPECT_NEAR(stuckAt.y, 3.0f - 1.0f - 0.4f, 0.05f);
    const Vec3 local = knife.GetTransform().LocalPosition();

    for (int k = 1; k <= 6; ++k) {
        const float angle = 15.0f * static_cast<float>(k);
        monster.GetTransform().SetLocalRotation(angle);
        Step();
        // The knife must circle the monster's centre. It starts about 1.4 below it, so at 90
        // degrees it should be near (1.4, 3).
        const Vec2 expected = centre + Rotate(stuckAt - centre, angle);
        EXPECT_NEAR(body.Position().x, expected.x, 1e-4f) << angle;
        EXPECT_NEAR(body.Position().y, expected.y, 1e-4f) << angle;
        EXPECT_NEAR(body.Rotation(), angle, 1e-3f) << angle;
    }
    // Carried by its parent, never written back: the local pose does not drift over a long spin.
    for (int k = 0; k < 500; ++k) {
        // The angle runs up to about 3733 degrees, more than ten full turns, so even a tiny error
        // per step would add up.
        monster.GetTransform().SetLocalRotation(90.0f + 7.3f * static_cast<float>(k));
        Step();
    }
    // Exact on purpose: a single round trip through the simulation and back could leave a rounding
    // difference here.
    EXPECT_EQ(knife.GetTransform().LocalPosition(), local);
    // Puts the knife back at a known angle for the probe, since the long spin ended at an
    // arbitrary one.
    monster.GetTransform().SetLocalRotation(90.0f);
    Step();

    // At a quarter turn the knife lies along +x; a probe from the right meets the knife, not the monster.
    GameObject& probe = Knife("probe", {6.0f, 3.0f}, {-40.0f, 0.0f});
    probe.AddComponent<ContactLog>(log);
    Step(20);
    // Checked before First is dereferenced below, which needs an entry from the probe.
    ASSERT_EQ(Count(log, "probe", "collision"), 1);
    EXPECT_EQ(First(log, "probe")->otherTag, "Knife");
}

TEST_F(PhysicsBodyTest, ReleasedKnifeFliesOffUnderGravityScaleAndSpin) {
    GameObject& monster = Monster();
    GameObject& knife = Knife("knife", {0.0f, 0.0f}, {0.0f, 40.0f});
    knife.AddComponent<ContactLog>(log, [&monster](ContactLog& self) { StickInto(self, monster); });
    Step(10);
    monster.GetTransform().SetLocalRotation(45.0f);
    Step();

    auto& body = *knife.GetComponent<Rigidbody2D>();
    // Unparented first, so that the monster's Transform no longer carries the knife once the
    // simulation drives it.
    knife.SetParent(nullptr);
    // The knife still touches the monster, and an active collider could disturb the free flight
    // checked below.
    knife.GetComponent<Collider2D>()->SetEnabled(false);
    // This has to come before the impulse, which kinematic bodies ignore. In the same way the
    // rotation is released before the spin is set, because a frozen body keeps none.
    body.SetType(BodyType::Dynamic);
    body.SetGravityScale(2.5f);
    body.SetFreezeRotation(false);
    body.SetAngularVelocity(-300.0f);
    body.AddImpulse({2.0f, 6.0f});
    const Vec3 from = knife.GetTransform().Position();
    const float turnedFrom = knife.GetTransform().Rotation();
    Step(10);

    // Ten steps make 0.2 s: vertical speed falls from 6 by 9.81 * 2.5 * 0.2 = 4.905 to 1.095, and
    // the knife turns by -60 degrees.
    const float t = 10 * Time::kFixedDeltaTime;
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, 6.0f - 9.81f * 2.5f * t, 1e-3f);
    EXPECT_NEAR(knife.GetTransform().Position().x, from.x + 2.0f * t, 1e-3f);
    EXPECT_NEAR(knife.GetTransform().Rotation(), turnedFrom - 300.0f * t, 1e-2f);
}

TEST_F(PhysicsBodyTest, TeleportedDynamicBodyStartsFromItsNewTransform) {
    GameObject& box = Object("box", "Untagged", {0.0f, 0.0f});
    auto& body = box.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetVelocity({1.0f, 0.0f});
    Step(10);
    // Written to the Transform between steps. The next Step has to take this as the body's new
    // start instead of overwriting it with the simulated pose.
    box.GetTransform().SetPosition({-5.0f, 2.0f, 7.0f});
    Step(10);
    // The velocity survives the teleport: ten more steps at one unit per second add 0.2, giving
    // -4.8.
    EXPECT_NEAR(body.Position().x, -5.0f + 0.2f, 1e-4f);
    EXPECT_NEAR(box.GetTransform().Position().y, 2.0f, 1e-5f);
    EXPECT_EQ(box.GetTransform().Position().z, 7.0f);  // depth is the scene's, not the simulation's
}

TEST_F(PhysicsBodyTest, ActivationAddsAndRemovesBodiesAndShapes) {
    GameObject& root = Object("root", "Monster", {0.0f, 0.0f});
    auto& rootBody = root.AddComponent<Rigidbody2D>();
    rootBody.SetType(BodyType::Kinematic);
    root.AddComponent<BoxCollider2D>();
    GameObject& part = Object("part", "Weakpoint", {0.0f, 1.0f}, &root);
    auto& partShape = part.AddComponent<CircleCollider2D>();
    GameObject& knife = Object("knife", "Knife", {0.0f, -1.0f}, &root);
    knife.AddComponent<Rigidbody2D>().SetType(BodyType::Kinematic);
    knife.AddComponent<BoxCollider2D>();
    // Two bodies for three colliders: the part has no Rigidbody2D, so its circle joins the root's
    // body, while the knife has one of its own although it is a child.
    EXPECT_EQ(physics.BodyCount(), 2);

    root.SetActive(false);
    EXPECT_EQ(physics.BodyCount(), 0);
    EXPECT_FALSE(partShape.HasShape());
    root.SetActive(true);
    // Reactivating must restore the same layout without a Step, including the part's link to the
    // root's body.
    EXPECT_EQ(physics.BodyCount(), 2);
    EXPECT_EQ(partShape.AttachedBody(), &rootBody);
    EXPECT_TRUE(partShape.HasShape());

    // Without the root's body its shapes stand alone on static bodies of their own.
    rootBody.SetEnabled(false);
    Step();
    // One static body each for the root's box and the part's circle, plus the knife's own. This is
    // checked after a Step, while the return to two bodies below is expected at once.
    EXPECT_EQ(physics.BodyCount(), 3);
    EXPECT_EQ(partShape.AttachedBody(), nullptr);
    EXPECT_TRUE(partShape.HasShape());
    rootBody.SetEnabled(true);
    EXPECT_EQ(physics.BodyCount(), 2);
    EXPECT_EQ(partShape.AttachedBody(), &rootBody);
}

TEST_F(PhysicsBodyTest, BodyAddedAfterItsColliderTakesItOver) {
    // As a prefab may list them: collider first, on an object activated later.
    GameObject& o = scene.CreateObject("o", nullptr, false);
    auto& shape = o.AddComponent<BoxCollider2D>();
    auto& body = o.AddComponent<Rigidbody2D>();
    o.SetActive(true);
    // One body, not two: the collider must not keep a static body of its own beside the
    // Rigidbody2D.
    EXPECT_EQ(physics.BodyCount(), 1);
    EXPECT_EQ(shape.AttachedBody(), &body);

    GameObject& live = Object("live", "Untagged", {3.0f, 0.0f});
    auto& liveShape = live.AddComponent<CircleCollider2D>();
    EXPECT_EQ(physics.BodyCount(), 2);  // its own static body, for now
    auto& liveBody = live.AddComponent<Rigidbody2D>();
    // Still two, because the collider's static body goes as the new Rigidbody2D takes over its
    // shape.
    EXPECT_EQ(physics.BodyCount(), 2);
    EXPECT_EQ(liveShape.AttachedBody(), &liveBody);
}

TEST_F(PhysicsBodyTest, LooseColliderReparentedUnderABodyJoinsItAtTheNextStep) {
    GameObject& monster = Monster();
    GameObject& shield = Object("shield", "Shieldpoint", {0.0f, 1.8f});
    auto& shape = shield.AddComponent<BoxCollider2D>();
    shape.SetSize({0.8f, 0.2f});
    // One for the monster and one static body for the shield, which has no Rigidbody2D above it
    // yet.
    EXPECT_EQ(physics.BodyCount(), 2);
    shield.SetParent(&monster);
    Step();
    EXPECT_EQ(physics.BodyCount(), 1);
    EXPECT_EQ(shape.AttachedBody(), monster.GetComponent<Rigidbody2D>());
    // It turns with the monster now: half a turn takes it to the top, out of the knife's way.
    monster.GetTransform().SetLocalRotation(180.0f);
    // The shield was 1.2 below the monster's centre, at y = 1.8, and is now at 4.2, so the knife
    // coming from below meets the rim first.
    Knife("knife", {0.0f, 0.0f}, {0.0f, 40.0f}).AddComponent<ContactLog>(log);
    Step(20);
    ASSERT_EQ(Count(log, "knife", "collision"), 1);
    EXPECT_EQ(log[0].otherTag, "Monster");
}

TEST_F(PhysicsBodyTest, SceneDroppedWithoutHooksLeavesNoBodies) {
    Monster();
    Knife("knife", {0.0f, 0.0f}, {0.0f, 40.0f});
    Object("post", "Untagged", {4.0f, 0.0f}).AddComponent<CircleCollider2D>();
    Step(3);
    // Components get no callbacks here, so the bodies have to go without them. The steps after it
    // check that the simulation copes with the emptied scene, and the new Monster that it can
    // still be filled.
    scene.ReleaseWithoutHooks();
    EXPECT_EQ(physics.BodyCount(), 0);
    Step(3);
    Monster();
    EXPECT_EQ(physics.BodyCount(), 1);
}

TEST_F(PhysicsBodyTest, NotSimulatedBodyNeitherMovesNorTouches) {
    Monster().AddComponent<ContactLog>(log);
    GameObject& knife = Knife("knife", {0.0f, 0.0f}, {0.0f, 40.0f});
    auto& body = *knife.GetComponent<Rigidbody2D>();
    body.SetSimulated(false);
    Step(10);
    EXPECT_TRUE(log.empty());
    // Exactly 0, although the knife was given a speed of 40, since nothing may move it while it is
    // not simulated.
    EXPECT_EQ(knife.GetTransform().Position().y, 0.0f);
    body.SetSimulated(true);
    // The speed is not set again, so the hit shows that the velocity was kept while simulation was
    // off.
    Step(10);
    EXPECT_EQ(Count(log, "monster", "collision"), 1);
}

// Reads prefab fields without a prefab: references resolve to nothing, errors are kept.
class FieldErrors : public FieldContext {
public:
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
    // No later phase exists in this test, so deferred work runs at once.
    void Defer(std::function<void()> resolve) override { resolve(); }
    void Error(std::string message) override { errors.push_back(std::move(message)); }
    std::vector<std::string> errors;
};

TEST_F(PhysicsBodyTest, ComponentsAreAuthoredByNameWithTheirFields) {
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    FieldErrors ctx;
    // Goes through the registry by type name, the path authored data takes, and returns whether
    // the field was accepted.
    auto set = [&](const char* type, Component& c, const char* field, const nlohmann::json& value) {
        return registry.Find(type)->SetField(c, field, value, ctx);
    };

    // Created by the registry and not added to any object, so the setters have to store their
    // values without a body in the simulation.
    auto rb = registry.Find("Rigidbody2D")->create();
    auto& body = static_cast<Rigidbody2D&>(*rb);
    EXPECT_TRUE(set("Rigidbody2D", body, "bodyType", "Kinematic"));
    EXPECT_TRUE(set("Rigidbody2D", body, "gravityScale", 2.5));
    // A whole number for a float field; JSON integers must be accepted as well as decimals.
    EXPECT_TRUE(set("Rigidbody2D", body, "angularVelocity", -500));
    EXPECT_TRUE(set("Rigidbody2D", body, "continuous", true));
    EXPECT_TRUE(set("Rigidbody2D", body, "mass", 1));
    EXPECT_EQ(body.Type(), BodyType::Kinematic);
    EXPECT_EQ(body.GravityScale(), 2.5f);
    EXPECT_EQ(body.AngularVelocity(), -500.0f);
    EXPECT_TRUE(body.Continuous());
    EXPECT_EQ(body.AuthoredMass(), 1.0f);
    EXPECT_FALSE(set("Rigidbody2D", body, "bodyType", "Sideways"));
    // Exactly one error also shows that the accepted fields above reported none, and it guards the
    // index below.
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_THAT(ctx.errors[0], ::testing::HasSubstr("Dynamic, Kinematic, Static"));

    auto box = registry.Find("BoxCollider2D")->create();
    EXPECT_TRUE(set("BoxCollider2D", *box, "size", nlohmann::json::array({0.3, 1.2})));
    EXPECT_TRUE(set("BoxCollider2D", *box, "isTrigger", true));
    EXPECT_TRUE(set("BoxCollider2D", *box, "offset", nlohmann::json::array({0, 0.1})));
    EXPECT_EQ(static_cast<BoxCollider2D&>(*box).Size(), (Vec2{0.3f, 1.2f}));
    EXPECT_TRUE(static_cast<BoxCollider2D&>(*box).IsTrigger());

    auto circle = registry.Find("CircleCollider2D")->create();
    EXPECT_TRUE(set("CircleCollider2D", *circle, "radius", 1.25));
    EXPECT_TRUE(set("CircleCollider2D", *circle, "friction", 0.5));
    EXPECT_TRUE(set("CircleCollider2D", *circle, "restitution", 0.1));
    EXPECT_TRUE(set("CircleCollider2D", *circle, "density", 3));
    EXPECT_EQ(static_cast<CircleCollider2D&>(*circle).Radius(), 1.25f);
    EXPECT_EQ(static_cast<CircleCollider2D&>(*circle).Density(), 3.0f);
}

}  // namespace
}  // namespace engine::physics_test
