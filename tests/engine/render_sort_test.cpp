/*
 * Checks the order in which the renderer draws a scene and which objects it leaves out. Tests fill
 * a fixture's scene with probe components that share a pointer to one log; running a frame makes
 * the renderer call their Draw, which appends the object's name, so the log read front to back is
 * the draw order. World probes sort by layer and order, screen probes by a plain number. A frame
 * does not empty the log, so a test that compares a second frame must clear it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/SortingPlacement.h"
#include "render_test_support.h"

namespace engine {
namespace {

// Records the order the renderer draws in.
class DrawProbe : public Component, public Drawable {
public:
    DrawProbe(std::vector<std::string>* log, std::string layer, int order) : m_Log(log) {
        m_Sorting.SetLayer(std::move(layer));
        m_Sorting.SetOrder(order);
    }
    DrawOrder GetDrawOrder(const SortingLayers& layers) override { return m_Sorting.Resolve(layers); }
    void SetOrder(int order) { m_Sorting.SetOrder(order); }
    void Draw(RenderContext&) override { m_Log->push_back(GetGameObject().Name()); }

private:
    // Borrowed, not owned. The tests declare the log after the fixture, so it is gone before the
    // probes are: Draw may use it, a destructor must not.
    std::vector<std::string>* m_Log;
    SortingPlacement m_Sorting;
};

class LayerProbe : public Component, public ScreenLayer {
public:
    LayerProbe(std::vector<std::string>* log, int order) : m_Log(log), m_Order(order) {}
    int SortingOrder() const override { return m_Order; }
    void SetOrder(int order) { m_Order = order; }
    void Draw(RenderContext&) override { m_Log->push_back(GetGameObject().Name()); }

private:
    std::vector<std::string>* m_Log;
    int m_Order;
};

// Rows are created in the order listed, so a parent must stand before its children to be found.
struct Placed {
    const char* name;
    const char* parent;  // "" = a root
    const char* layer;
    int order;
};

struct SortCase {
    const char* what;
    std::vector<Placed> objects;
    std::vector<std::string> expected;
};

TEST(RenderSort, WorldDrawablesSortByLayerThenOrderThenHierarchy) {
    // In the tie case q is created before p1 and p2 yet drawn after them: the hierarchy is walked
    // depth first, and creation order alone does not decide. NoSuchLayer takes the rank of
    // Default, 1 in the fixture's list, between Background at 0 and Effect at 4.
    const SortCase cases[] = {
        {"layers win over orders",
         {{"fg", "", "Foreground", -5}, {"bg", "", "Background", 9}, {"monster", "", "Monster", 0}},
         {"bg", "monster", "fg"}},
        {"order inside a layer",
         {{"b", "", "Knife", 2}, {"a", "", "Knife", 1}, {"c", "", "Knife", 3}},
         {"a", "b", "c"}},
        {"ties keep hierarchy order, parents before children",
         {{"p", "", "Default", 0},
          {"q", "", "Default", 0},
          {"p1", "p", "Default", 0},
          {"p2", "p", "Default", 0}},
         {"p", "p1", "p2", "q"}},
        {"unknown layer sorts as Default",
         {{"effect", "", "Effect", 0}, {"odd", "", "NoSuchLayer", 0}, {"back", "", "Background", 0}},
         {"back", "odd", "effect"}},
        {"a child in front of its parent by order",
         {{"body", "", "Monster", 1}, {"arrow", "body", "Monster", 0}},
         {"arrow", "body"}},
    };
    for (const auto& c : cases) {
        render_test::RenderFixture fx(32, 32);
        std::vector<std::string> log;
        for (const Placed& p : c.objects) {
            GameObject* parent = *p.parent ? fx.GetScene().FindByPath(p.parent) : nullptr;
            // Only a root is accepted as a parent; a row naming a nested object would become a
            // root itself.
            if (parent && parent->Parent()) parent = nullptr;
            GameObject& object = fx.GetScene().CreateObject(p.name, parent);
            object.AddComponent<DrawProbe>(&log, p.layer, p.order);
        }
        fx.Frame();
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST(RenderSort, InactiveAndDisabledDrawablesAreSkipped) {
    render_test::RenderFixture fx(32, 32);
    std::vector<std::string> log;
    GameObject& hidden = fx.GetScene().CreateObject("hidden");
    // Neither the probe nor its own object is switched off, so only the inactive parent can keep
    // it out of the log.
    fx.GetScene().CreateObject("child of hidden", &hidden).AddComponent<DrawProbe>(&log, "Default", 0);
    hidden.SetActive(false);
    fx.GetScene().CreateObject("disabled").AddComponent<DrawProbe>(&log, "Default", 0).SetEnabled(false);
    fx.GetScene().CreateObject("shown").AddComponent<DrawProbe>(&log, "Default", 0);
    fx.Frame();
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
}

// The renderer walks the scene again only when its tree or what is live in it changed: every kind of
// change between two frames shows in the second.
TEST(RenderSort, ChangesBetweenFramesShowInTheNextFrame) {
    struct Change {
        const char* what;
        std::function<void(Scene&, std::vector<std::string>*)> apply;
        std::vector<std::string> expected;
    };
    // Dereferences both lookups unchecked, so the name must belong to an object that still carries
    // a DrawProbe.
    auto probe = [](Scene& scene, const char* name) -> DrawProbe& {
        return *scene.FindByPath(name)->GetComponent<DrawProbe>();
    };
    // The three world probes tie on Default 0, so moving c to sibling index 0 gives c, a, b, while
    // raising a to order 5 gives b, c, a.
    const Change changes[] = {
        {"nothing", [](Scene&, std::vector<std::string>*) {}, {"a", "b", "c", "hud"}},
        {"an object deactivated", [](Scene& s, std::vector<std::string>*) { s.FindByPath("b")->SetActive(false); },
         {"a", "c", "hud"}},
        {"a drawable disabled", [&](Scene& s, std::vector<std::string>*) { probe(s, "a").SetEnabled(false); },
         {"b", "c", "hud"}},
        {"a drawable destroyed", [](Scene& s, std::vector<std::string>*) { s.DestroyImmediate(*s.FindByPath("c")); },
         {"a", "b", "hud"}},
        {"a drawable added",
         [](Scene& s, std::vector<std::string>* log) { s.CreateObject("d").AddComponent<DrawProbe>(log, "Default", 0); },
         {"a", "b", "c", "d", "hud"}},
        {"a sibling moved first", [](Scene& s, std::vector<std::string>*) { s.FindByPath("c")->SetSiblingIndex(0); },
         {"c", "a", "b", "hud"}},
        {"a sorting order changed", [&](Scene& s, std::vector<std::string>*) { probe(s, "a").SetOrder(5); },
         {"b", "c", "a", "hud"}},
        {"a screen layer hidden",
         [](Scene& s, std::vector<std::string>*) { s.FindByPath("hud")->GetComponent<LayerProbe>()->SetEnabled(false); },
         {"a", "b", "c"}},
    };
    for (const Change& change : changes) {
        render_test::RenderFixture fx(32, 32);
        std::vector<std::string> log;
        Scene& scene = fx.GetScene();
        for (const char* name : {"a", "b", "c"}) scene.CreateObject(name).AddComponent<DrawProbe>(&log, "Default", 0);
        scene.CreateObject("hud").AddComponent<LayerProbe>(&log, 0);
        // Gives the renderer a walk of the unchanged scene to reuse. Without it the second frame
        // would be the first walk, and a change the renderer failed to notice would not show.
        fx.Frame();
        change.apply(scene, &log);
        log.clear();
        fx.Frame();
        EXPECT_EQ(log, change.expected) << change.what;
    }
}

TEST(RenderSort, ScreenLayersDrawAfterTheWorldInSortingOrder) {
    render_test::RenderFixture fx(32, 32);
    std::vector<std::string> log;
    fx.GetScene().CreateObject("popup").AddComponent<LayerProbe>(&log, 10);
    fx.GetScene().CreateObject("hud").AddComponent<LayerProbe>(&log, 0);
    // Its order of 100 is above popup's 10, yet it is drawn first: world orders are not weighed
    // against screen orders. The two layers at 0 keep the order they were created in.
    fx.GetScene().CreateObject("world").AddComponent<DrawProbe>(&log, "Foreground", 100);
    fx.GetScene().CreateObject("hud2").AddComponent<LayerProbe>(&log, 0);
    fx.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"world", "hud", "hud2", "popup"}));
}

TEST(RenderSort, AuthoredLayerListReplacesTheDefault) {
    render_test::RenderFixture fx(32, 32);
    render_test::WriteFile(fx.Assets() / "render" / "sorting_layers.json", R"(["Front", "Default", "Back"])");
    // The fixture made its own renderer before this file existed, so a new one is created now.
    fx.Rt().SetRenderer(Renderer::CreateOffscreen(fx.Assets(), 32, 32));
    std::vector<std::string> log;
    // With the fixture's usual list both names would be unknown, tie as Default and log back,
    // front. The reverse shows the file's list in use, with Front rearmost.
    fx.GetScene().CreateObject("back").AddComponent<DrawProbe>(&log, "Back", 0);
    fx.GetScene().CreateObject("front").AddComponent<DrawProbe>(&log, "Front", 0);
    fx.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"front", "back"}));
}

}  // namespace
}  // namespace engine
