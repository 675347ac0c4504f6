/*
 * Drives a ScrollPager with simulated swipes and direct page calls, then checks the page it
 * reports and the x of its content. The content hangs from the viewport's left edge, so page n is
 * in view at x = -720 * n. Swipes and glides advance only through frames, so a test lets the pager
 * settle before it reads the final position.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollPager.h"
#include "engine/ui/TouchArea.h"
#include "ui_test_support.h"

namespace engine {
namespace {

using uitest::UiFixture;

class UiPagerTest : public ::testing::Test, public UiFixture {
protected:
    // A 720-wide viewport over three 720-wide pages side by side.
    ScrollPager& MakePager() {
        GameObject& canvas = MakeCanvas("Canvas");
        // Stretched across the canvas with no extra width, so its 720 units come from the
        // fixture's screen: 1080 pixels at 1.5 pixels a unit.
        GameObject& viewport =
            MakeRect("Pager", canvas, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 400}});
        viewport.AddComponent<RectMask>();
        viewport.AddComponent<TouchArea>();
        GameObject& content = MakeRect("Content", viewport, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {2160, 0}});
        for (int i = 0; i < 3; ++i)
            MakeRect("Page" + std::to_string(i), content,
                     {{0, 0}, {0, 1}, {0, 0.5f}, {720.0f * static_cast<float>(i), 0}, {720, 0}});
        ScrollPager& pager = viewport.AddComponent<ScrollPager>();
        pager.SetContent(&Rect(content));
        return pager;
    }
    void Settle(ScrollPager& pager) {
        // The limit of 600 frames, 10 seconds, ends the loop if a glide never finishes; the
        // position checks that follow would then fail.
        for (int i = 0; i < 600 && pager.IsSnapping(); ++i) Frame();
    }
};

TEST_F(UiPagerTest, SnapsToTheNearestPageAfterADrag) {
    struct Case {
        const char* name;
        int startPage;
        float dx;
        float seconds;
        int page;
    };
    // Distances are canvas units. -100 in 0.5 s is 200 units a second and glides back, while in
    // 0.05 s it is 2000 and counts as a flick. -1100 is 1.53 pages, so page 2 is nearest.
    const Case cases[] = {
        {"a short slow drag glides back", 0, -100, 0.5f, 0},
        {"past the threshold turns the page", 0, -150, 0.5f, 1},
        {"a short flick turns the page", 0, -100, 0.05f, 1},
        {"a long drag lands on the nearest page", 0, -1100, 1.0f, 2},
        {"nothing before the first page", 0, 300, 0.3f, 0},
        {"nothing after the last page", 2, -300, 0.2f, 2},
        {"back one page", 2, 400, 0.5f, 1},
    };
    for (const Case& c : cases) {
        ScrollPager& pager = MakePager();
        int changes = 0;
        pager.SetPage(c.startPage, false);
        // Added after the starting jump, so only changes caused by the swipe count; a swipe across
        // two pages must still report once.
        pager.OnPageChanged().AddListener([&changes](int) { ++changes; });
        SwipeObject(pager.GetGameObject(), {c.dx, 0}, c.seconds);
        Settle(pager);
        EXPECT_EQ(pager.CurrentPage(), c.page) << c.name;
        EXPECT_EQ(changes, c.page != c.startPage ? 1 : 0) << c.name;
        EXPECT_NEAR(pager.Content()->AnchoredPosition().x, -720.0f * static_cast<float>(c.page), 1e-3f) << c.name;
        scene.DestroyImmediate(*scene.FindByPath("Canvas"));
    }
}

TEST_F(UiPagerTest, SetPageJumpsOrGlidesAndClamps) {
    ScrollPager& pager = MakePager();
    EXPECT_EQ(pager.PageCount(), 3);
    pager.SetPage(2, false);
    EXPECT_NEAR(pager.Content()->AnchoredPosition().x, -1440, 1e-3f);
    pager.Previous();
    EXPECT_TRUE(pager.IsSnapping());
    Frame();
    // The glide runs from -1440 up to -720, so after one frame it must still be short of its
    // target.
    EXPECT_LT(pager.Content()->AnchoredPosition().x, -720);
    Settle(pager);
    EXPECT_NEAR(pager.Content()->AnchoredPosition().x, -720, 1e-3f);
    pager.SetPage(7, false);
    EXPECT_EQ(pager.CurrentPage(), 2);
}

}  // namespace
}  // namespace engine
