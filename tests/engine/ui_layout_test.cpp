/*
 * Checks where the grid, horizontal and vertical layout groups put their children, and how often a
 * grid lays out again. Each test builds a panel on a canvas, attaches a group, fills the panel
 * with plain rects and reads them back in canvas units, with the origin at the canvas centre and y
 * up. The placement tests run no frame in between, so they rely on the reads themselves returning
 * laid-out values. The last test draws frames instead and compares the grid's apply count after
 * each change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui_test_support.h"

namespace engine {
namespace {

using uitest::RectSpec;
using uitest::UiFixture;

constexpr float kEps = 1e-3f;

class UiLayoutTest : public ::testing::Test, public UiFixture {
protected:
    // A 400 x 300 panel centred on the canvas: its top-left corner is at (-200, 150).
    GameObject& MakePanel() {
        GameObject& canvas = MakeCanvas("Canvas");
        return MakeRect("Panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
    }
    // Pointers come back in creation order and the scene keeps the objects. Names restart at
    // Child0 on each call, so a second call on one parent repeats them.
    std::vector<GameObject*> MakeChildren(GameObject& parent, int count, Vec2 size = {40, 40}) {
        std::vector<GameObject*> children;
        for (int i = 0; i < count; ++i)
            children.push_back(&MakeRect("Child" + std::to_string(i), parent,
                                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size}));
        return children;
    }
};

// Centre of a 100 x 100 cell in column c, row r of a grid that starts `offset` from the panel's top-left
// corner, with 10 units between cells.
Vec2 Cell(int c, int r, Vec2 offset = {5, 5}) {
    const float column = static_cast<float>(c);
    const float row = static_cast<float>(r);
    // 110 is a cell plus its gap, 50 half a cell. Cell(1, 0) with the default offset is (-200 + 5
    // + 110 + 50, 150 - 5 - 50) = (-35, 95); rows subtract because y points up.
    return {-200 + offset.x + 110.0f * column + 50, 150 - offset.y - 110.0f * row - 50};
}

TEST_F(UiLayoutTest, GridPlacesCellsFromTheStartCornerAlongTheStartAxis) {
    struct Case {
        const char* name;
        std::function<void(GridLayoutGroup&)> configure;
        int children;
        int inactive;               // index of a child switched off, or -1
        std::vector<Vec2> centres;  // of the active children, in order
    };
    // In the flexible case the padding leaves 395 units of width: three cells take 3 * 100 + 2 *
    // 10 = 320 and a fourth would need 430, so child 3 starts the second row.
    const std::vector<Case> cases = {
        {"flexible: as many columns as fit",
         [](GridLayoutGroup&) {},
         5,
         -1,
         {Cell(0, 0), Cell(1, 0), Cell(2, 0), Cell(0, 1), Cell(1, 1)}},
        {"two fixed columns from the upper right",
         [](GridLayoutGroup& g) {
             g.SetConstraint(GridConstraint::FixedColumnCount);
             g.SetConstraintCount(2);
             // The block stays at the panel's left; only the filling order inside it is mirrored,
             // so children 0 and 2 take the right-hand column.
             g.SetStartCorner(GridCorner::UpperRight);
         },
         3,
         -1,
         {Cell(1, 0), Cell(0, 0), Cell(1, 1)}},
        {"centred block",
         [](GridLayoutGroup& g) {
             g.SetConstraint(GridConstraint::FixedColumnCount);
             g.SetConstraintCount(2);
             // The 210 x 100 block is centred in the 395 x 295 left by the padding: (395 - 210) /
             // 2 + 5 = 97.5 across and (295 - 100) / 2 + 5 = 102.5 down.
             g.SetChildAlignment(TextAnchor::MiddleCenter);
         },
         2,
         -1,
         {Cell(0, 0, {97.5f, 102.5f}), Cell(1, 0, {97.5f, 102.5f})}},
        {"inactive children take no cell", [](GridLayoutGroup&) {}, 3, 1, {Cell(0, 0), Cell(1, 0)}},
        {"vertical start axis in two rows",
         [](GridLayoutGroup& g) {
             g.SetConstraint(GridConstraint::FixedRowCount);
             g.SetConstraintCount(2);
             // Filling runs down before across: child 1 goes under child 0 and child 2 opens the
             // second column.
             g.SetStartAxis(GridAxis::Vertical);
         },
         3,
         -1,
         {Cell(0, 0), Cell(0, 1), Cell(1, 0)}},
    };
    for (const Case& c : cases) {
        GameObject& panel = MakePanel();
        GridLayoutGroup& grid = panel.AddComponent<GridLayoutGroup>();
        grid.SetCellSize({100, 100});
        grid.SetSpacing({10, 10});
        grid.SetPadding({5, 0, 5, 0});
        c.configure(grid);
        std::vector<GameObject*> children = MakeChildren(panel, c.children);
        if (c.inactive >= 0) children[static_cast<std::size_t>(c.inactive)]->SetActive(false);
        // Counts active children only, so it indexes centres, which needs one entry for each of
        // them; i still names the child in a failure.
        std::size_t k = 0;
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (!children[i]->ActiveSelf()) continue;
            RectTransform& rect = Rect(*children[i]);
            const Vec2 centre = rect.CanvasPosition();
            EXPECT_NEAR(centre.x, c.centres[k].x, kEps) << c.name << ", child " << i;
            EXPECT_NEAR(centre.y, c.centres[k].y, kEps) << c.name << ", child " << i;
            // The children were made 40 wide, so 100 shows that the grid sets their size as well.
            EXPECT_NEAR(rect.Size().x, 100, kEps) << c.name;
            ++k;
        }
        // The next case makes another object named "Canvas", so this one has to go first for the
        // lookup by name to stay unambiguous.
        scene.DestroyImmediate(*scene.FindByPath("Canvas"));
    }
}

TEST_F(UiLayoutTest, RowsShareTheSpaceOrKeepChildSizes) {
    GameObject& panel = MakePanel();
    HorizontalLayoutGroup& row = panel.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(10);
    row.SetControlChildWidth(true);
    row.SetControlChildHeight(true);
    const auto cells = MakeChildren(panel, 3);
    // (400 - 2 * 10) / 3 wide each, the full 300 high.
    const float w = 380.0f / 3.0f;
    for (int i = 0; i < 3; ++i) {
        RectTransform& rect = Rect(*cells[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(rect.Size().x, w, kEps);
        EXPECT_NEAR(rect.Size().y, 300, kEps);
        EXPECT_NEAR(rect.CanvasPosition().x, -200 + (w + 10) * static_cast<float>(i) + w / 2, kEps);
    }

    GameObject& column = MakeRect("Column", *scene.FindByPath("Canvas"),
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
    // No child size control is switched on here, unlike in the row above, so the items keep the
    // size they were made with.
    VerticalLayoutGroup& list = column.AddComponent<VerticalLayoutGroup>();
    list.SetSpacing(5);
    list.SetChildAlignment(TextAnchor::UpperCenter);
    const auto items = MakeChildren(column, 2, {60, 40});
    // Kept at 60 x 40, centred across, stacked from the top.
    EXPECT_NEAR(Rect(*items[0]).CanvasPosition().x, 0, kEps);
    EXPECT_NEAR(Rect(*items[0]).CanvasPosition().y, 150 - 20, kEps);
    EXPECT_NEAR(Rect(*items[1]).CanvasPosition().y, 150 - 40 - 5 - 20, kEps);
    EXPECT_NEAR(Rect(*items[1]).Size().x, 60, kEps);
}

TEST_F(UiLayoutTest, ALayoutRunsOnlyWhenItsChildrenOrItsRectChange) {
    GameObject& panel = MakePanel();
    GridLayoutGroup& grid = panel.AddComponent<GridLayoutGroup>();
    auto children = MakeChildren(panel, 3);
    uitest::SoftwareTarget target(1080, 1920);
    ASSERT_TRUE(target.Ready());
    Canvas& canvas = *scene.FindByPath("Canvas")->GetComponent<Canvas>();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) target.DrawFrame(Color::Black(), canvas);
    };
    frames(3);
    // Later checks are relative to this count, so the number of passes the first frames need does
    // not matter.
    const int settled = grid.ApplyCount();
    frames(5);
    EXPECT_EQ(grid.ApplyCount(), settled) << "unchanged frames do not lay out again";
    children[1]->SetActive(false);
    frames(2);
    // Two frames follow each change but only one more pass is expected: the second frame must find
    // nothing to do.
    EXPECT_EQ(grid.ApplyCount(), settled + 1) << "a child switched off";
    MakeChildren(panel, 1);
    frames(2);
    EXPECT_EQ(grid.ApplyCount(), settled + 2) << "a child added";
    Rect(panel).SetSizeDelta({500, 300});
    frames(2);
    EXPECT_EQ(grid.ApplyCount(), settled + 3) << "the panel resized";
}

}  // namespace
}  // namespace engine
