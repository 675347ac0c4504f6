/*
 * Checks how local position, rotation and scale combine through a parent into world values, and
 * how changing the parent converts them back. Each test builds a small hierarchy in a fresh
 * runtime and compares the results with values worked out by hand, within a small tolerance where
 * rotation brings rounding.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

class TransformTest : public ::testing::Test {
protected:
    Runtime rt{{}};
    Scene& scene = rt.GetScene();
};

TEST_F(TransformTest, ChildFollowsParentRotationScaleAndPosition) {
    GameObject& parent = scene.CreateObject("P");
    GameObject& child = scene.CreateObject("C", &parent);
    parent.GetTransform().SetLocalPosition({1, 2, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // The child's offset (1, 0) is doubled to (2, 0) and added to (1, 2), giving (3, 2). A turn of
    // 90 degrees makes the offset (0, 2), giving (1, 4).
    ExpectNear(child.GetTransform().Position(), {3, 2, 0});
    parent.GetTransform().SetLocalRotation(90);
    ExpectNear(child.GetTransform().Position(), {1, 4, 0});
    EXPECT_NEAR(child.GetTransform().Rotation(), 90, kEps);
}

TEST_F(TransformTest, RotationIsUnbounded) {
    GameObject& parent = scene.CreateObject("P");
    GameObject& child = scene.CreateObject("C", &parent);
    parent.GetTransform().SetLocalRotation(720);
    child.GetTransform().SetLocalRotation(45);
    EXPECT_FLOAT_EQ(parent.GetTransform().LocalRotation(), 720);
    // The angles simply add up, 720 + 45 = 765, and are not wrapped to 45.
    EXPECT_FLOAT_EQ(child.GetTransform().Rotation(), 765);
}

TEST_F(TransformTest, ReparentKeepsWorldPose) {
    GameObject& monster = scene.CreateObject("Monster");
    monster.GetTransform().SetLocalPosition({0, 2, 0});
    monster.GetTransform().SetLocalRotation(30);
    GameObject& knife = scene.CreateObject("Knife");
    knife.GetTransform().SetLocalPosition({0, 0.5f, 0});
    // By default the world pose is kept, so the local rotation becomes 0 - 30 = -30.
    knife.SetParent(&monster);
    ExpectNear(knife.GetTransform().Position(), {0, 0.5f, 0});
    EXPECT_NEAR(knife.GetTransform().Rotation(), 0, kEps);
    EXPECT_NEAR(knife.GetTransform().LocalRotation(), -30, kEps);
    // It now turns with the monster around the monster's centre.
    monster.GetTransform().SetLocalRotation(30 + 180);
    // The knife was 1.5 below the monster's centre at y 2; half a turn puts it 1.5 above, at 3.5.
    ExpectNear(knife.GetTransform().Position(), {0, 3.5f, 0});
    knife.SetParent(nullptr);
    ExpectNear(knife.GetTransform().LocalPosition(), {0, 3.5f, 0});
}

TEST_F(TransformTest, MirroredParentTurnsRotationAround) {
    GameObject& parent = scene.CreateObject("P");
    GameObject& child = scene.CreateObject("C", &parent);
    parent.GetTransform().SetLocalScale({1, -1, 0});
    child.GetTransform().SetLocalRotation(30);
    // One negative axis reverses the sense of rotation, so local 30 reads as -30 in the world, and
    // setting world 10 stores local -10.
    EXPECT_NEAR(child.GetTransform().Rotation(), -30, kEps);
    child.GetTransform().SetRotation(10);
    EXPECT_NEAR(child.GetTransform().LocalRotation(), -10, kEps);
}

TEST_F(TransformTest, UpFollowsRotation) {
    GameObject& go = scene.CreateObject("A");
    go.GetTransform().SetLocalRotation(90);
    // Positive angles turn counterclockwise, so up moves from (0, 1) to (-1, 0).
    EXPECT_NEAR(go.GetTransform().Up().x, -1, kEps);
    EXPECT_NEAR(go.GetTransform().Up().y, 0, kEps);
}

}  // namespace
}  // namespace engine
