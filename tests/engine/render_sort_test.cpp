#include <gtest/gtest.h>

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
    void Draw(RenderContext&) override { m_Log->push_back(GetGameObject().Name()); }

private:
    std::vector<std::string>* m_Log;
    SortingPlacement m_Sorting;
};

class LayerProbe : public Component, public ScreenLayer {
public:
    LayerProbe(std::vector<std::string>* log, int order) : m_Log(log), m_Order(order) {}
    int SortingOrder() const override { return m_Order; }
    void Draw(RenderContext&) override { m_Log->push_back(GetGameObject().Name()); }

private:
    std::vector<std::string>* m_Log;
    int m_Order;
};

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
    fx.GetScene().CreateObject("child of hidden", &hidden).AddComponent<DrawProbe>(&log, "Default", 0);
    hidden.SetActive(false);
    fx.GetScene().CreateObject("disabled").AddComponent<DrawProbe>(&log, "Default", 0).SetEnabled(false);
    fx.GetScene().CreateObject("shown").AddComponent<DrawProbe>(&log, "Default", 0);
    fx.Frame();
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
}

TEST(RenderSort, ScreenLayersDrawAfterTheWorldInSortingOrder) {
    render_test::RenderFixture fx(32, 32);
    std::vector<std::string> log;
    fx.GetScene().CreateObject("popup").AddComponent<LayerProbe>(&log, 10);
    fx.GetScene().CreateObject("hud").AddComponent<LayerProbe>(&log, 0);
    fx.GetScene().CreateObject("world").AddComponent<DrawProbe>(&log, "Foreground", 100);
    fx.GetScene().CreateObject("hud2").AddComponent<LayerProbe>(&log, 0);
    fx.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"world", "hud", "hud2", "popup"}));
}

TEST(RenderSort, AuthoredLayerListReplacesTheDefault) {
    render_test::RenderFixture fx(32, 32);
    render_test::WriteFile(fx.Assets() / "render" / "sorting_layers.json", R"(["Front", "Default", "Back"])");
    fx.Rt().SetRenderer(Renderer::CreateOffscreen(fx.Assets(), 32, 32));
    std::vector<std::string> log;
    fx.GetScene().CreateObject("back").AddComponent<DrawProbe>(&log, "Back", 0);
    fx.GetScene().CreateObject("front").AddComponent<DrawProbe>(&log, "Front", 0);
    fx.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"front", "back"}));
}

}  // namespace
}  // namespace engine
