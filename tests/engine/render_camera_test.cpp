/*
 * Checks the mapping between world units and output pixels in both directions, first on a bare
 * CameraView and then through a Camera component whose object has been moved. World y grows
 * upwards and screen y downwards, so the two axes flip against each other. The last test also
 * draws a frame, to show that the renderer takes its view from the same component.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "render_test_support.h"

namespace engine {
namespace {

struct MappingCase {
    const char* name;
    Vec2 output;
    Vec2 world;
    Vec2 screen;
};

TEST(RenderCamera, WorldToScreenAtTwoAspectRatios) {
    // 12.8 units of height whatever the aspect: portrait 540 x 960 gives 75 px per unit, landscape
    // 1280 x 720 gives 56.25 px per unit and shows more width.
    const MappingCase cases[] = {
        {"portrait origin", {540, 960}, {0, 0}, {270, 480}},
        {"portrait top edge", {540, 960}, {0, 6.4f}, {270, 0}},
        {"portrait bottom-left", {540, 960}, {-3.6f, -6.4f}, {0, 960}},
        {"portrait one unit right and up", {540, 960}, {1, 1}, {345, 405}},
        {"landscape origin", {1280, 720}, {0, 0}, {640, 360}},
        {"landscape top-right", {1280, 720}, {1280.0f / 56.25f / 2, 6.4f}, {1280, 0}},
        {"landscape one unit left", {1280, 720}, {-1, 0}, {583.75f, 360}},
    };
    for (const auto& c : cases) {
        CameraView view;
        view.outputSize = c.output;
        const Vec2 screen = view.WorldToScreen(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f) << c.name;
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f) << c.name;
        // Feeds the computed position back rather than the table's, so this checks that the two
        // calls undo each other.
        const Vec2 back = view.ScreenToWorld(screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f) << c.name;
        EXPECT_NEAR(back.y, c.world.y, 1e-4f) << c.name;
    }
}

TEST(RenderCamera, ViewWidthFollowsAspect) {
    CameraView portrait;
    portrait.outputSize = {540, 960};
    EXPECT_FLOAT_EQ(portrait.ViewWidth(), 7.2f);
    CameraView landscape;
    landscape.outputSize = {1280, 720};
    // 12.8 x 1280 / 720 = 22.7556, where portrait gives 12.8 x 540 / 960 = 7.2.
    EXPECT_NEAR(landscape.ViewWidth(), 22.7556f, 1e-3f);
}

TEST(RenderCamera, CameraComponentCentresOnItsObject) {
    render_test::RenderFixture fx(540, 960);
    GameObject& object = fx.GetScene().CreateObject("Main Camera");
    auto& camera = object.AddComponent<Camera>();
    object.GetTransform().SetPosition({2, 1, -10});
    const Vec2 centre = camera.WorldToScreen({2, 1});
    EXPECT_NEAR(centre.x, 270, 1e-3f);
    EXPECT_NEAR(centre.y, 480, 1e-3f);
    // 75 px right of and 75 px above the centre (270, 480) is one unit each way at 75 px per unit,
    // so (2, 1) becomes (3, 2).
    const Vec2 world = camera.ScreenToWorld({345, 405});
    EXPECT_NEAR(world.x, 3, 1e-4f);
    EXPECT_NEAR(world.y, 2, 1e-4f);
    // The renderer draws through it.
    fx.Frame();
    EXPECT_NEAR(fx.GetRenderer().LastView().center.x, 2, 1e-6f);
}

}  // namespace
}  // namespace engine
