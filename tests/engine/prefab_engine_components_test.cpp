#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefab_test_support.h"
#include "engine/render/SpriteRenderer.h"

namespace prefab_test {
namespace {

TEST_F(PrefabTest, EngineComponentsAreRegisteredByTheRuntime) {
    for (const char* type : {"Rigidbody2D", "BoxCollider2D", "CircleCollider2D", "SpriteRenderer", "Camera",
                             "Canvas", "RectTransform", "Image", "Text", "Button", "AudioSource"})
        EXPECT_TRUE(rt.Components().Contains(type)) << type;

    engine::GameObject& root = Make("EngineParts");
    const auto* body = root.GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Type(), engine::BodyType::Kinematic);
    ASSERT_NE(root.GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(Find(root, "Hit").GetComponent<engine::CircleCollider2D>(), nullptr);
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
}  // namespace prefab_test
