// Steady frames of a HUD-like UI through Runtime::Frame on the headless software renderer: a scaled
// canvas with a full-screen tap area, ten knife icons in a column, five dots in a row, a hit-point bar
// whose fill moves every frame, outlined texts, four buttons with captions, a pager of two pages of
// twelve tiles under a mask, and a hidden panel with a grid of 24 buttons. A tap reaches the tap area
// every tenth frame.
//
// After a warm-up the timed frames must render no text, lay nothing out again and allocate nothing:
// `new_per_frame` counts calls of the global operator new (the engine's allocation counter) and must be
// 0; `text_renders_per_frame` and `layouts_per_frame` must be 0.

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameSettings.h"
#include "app/ScenarioInput.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPager.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchArea.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

// Lays UI objects into one scene. Rect makes an object with its RectTransform, Picture and Label
// add a component to such an object, and Control joins both into a button. The helpers return
// references, so a caller can go on setting what they made or use it as the parent of the next
// object. The builder holds the scene by reference, so the scene must outlive it.
class HudBuilder {
public:
    explicit HudBuilder(Scene& scene) : m_Scene(scene) {}

    GameObject& Canvas(const std::string& name, int order) {
        GameObject& object = m_Scene.CreateObject(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<CanvasScaler>();
        // The qualified name is needed, because inside this class plain Canvas means the member
        // function and hides the component type.
        object.AddComponent<engine::Canvas>().SetSortingOrder(order);
        return object;
    }
    // The size is a size delta. With equal anchors it is the size itself; with anchors spread over
    // the parent it is added to the span between them, so {0, 0} to {1, 1} with size {0, 0} fills
    // the parent.
    GameObject& Rect(const std::string& name, GameObject& parent, Vec2 anchorMin, Vec2 anchorMax,
                     Vec2 position, Vec2 size) {
        GameObject& object = m_Scene.CreateObject(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }
    Image& Picture(const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                   const char* sprite) {
        Image& image = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size).AddComponent<Image>();
        // The check must come first, since building a std::string from a null pointer is
        // undefined. With null the image simply keeps no sprite, as the bars, dots and button
        // faces do.
        if (sprite) image.SetSprite(std::string(sprite));
        return image;
    }
    Text& Label(const std::string& name, GameObject& parent, Vec2 position, const char* text, float size) {
        Text& label =
            Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {400, 70}).AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetOutlineWidth(3);
        label.SetFont(FontFace::Bold);
        return label;
    }
    Button& Control(const std::string& name, GameObject& parent, Vec2 position, const char* caption) {
        Image& face = Picture(name, parent, position, {160, 90}, nullptr);
        face.SetColor(Color::FromRgb(0xF2A541));
        Button& button = face.GetGameObject().AddComponent<Button>();
        Label("Caption", face.GetGameObject(), {0, 0}, caption, 30).GetGameObject();
        // Label gives each text a 400 by 70 box, far wider than the button. The cut to 150 by 80
        // leaves 5 units on each side of the 160 by 90 face. FindChild can be dereferenced here
        // because the line above has just made that child.
        RectTransform::Of(*face.GetGameObject().FindChild("Caption")).SetSizeDelta({150, 80});
        return button;
    }

private:
    Scene& m_Scene;
};

// Builds the scene, runs it warm, then reads running totals before and after the timed loop and
// reports the differences, so whatever building and warm-up cost stays out of the figures.
void BM_UiSteadyFrame(benchmark::State& state) {
    RuntimeOptions options;
    options.assetsDir = BLADESPIN_ASSETS;
    options.app = app::GameSettings();
    // One sprite file stands for the whole art folder. Without the art the frames would measure a
    // different scene, so the benchmark reports an error and leaves before it makes an engine.
    if (!std::filesystem::exists(options.assetsDir / "sprites" / "knife_3002.svg")) {
        state.SkipWithError("the shipped art is not in the build's assets folder (build bladespin_assets)");
        return;
    }
    Runtime rt(options);
    rt.SetRenderer(Renderer::CreateOffscreen(options.assetsDir, 540, 960));
    HudBuilder ui(rt.GetScene());

    GameObject& hud = ui.Canvas("Hud", 0);
    // The listener below keeps a reference to this counter, so it has to stay alive for as long as
    // frames run.
    int taps = 0;
    ui.Rect("TapArea", hud, {0, 0}, {1, 1}, {0, 0}, {0, 0})
        .AddComponent<TouchArea>()
        .OnDown()
        .AddListener([&taps] { ++taps; });
    ui.Label("LevelText", hud, {0, 560}, "Level 12", 56);
    ui.Label("CoinText", hud, {220, 600}, "2500", 40);
    ui.Label("HpText", hud, {0, 330}, "75/120", 36);
    Image& track = ui.Picture("HpTrack", hud, {0, 380}, {440, 40}, nullptr);
    track.SetColor(Color::FromRgb(0x111111));
    Image& hp = ui.Picture("HpProgress", track.GetGameObject(), {0, 0}, {430, 30}, nullptr);
    hp.SetColor(Color::FromRgb(0xE0443E));
    hp.SetFillMethod(ImageFillMethod::Horizontal);

    GameObject& knives = ui.Rect("ListHits", hud, {0, 0}, {0, 0}, {60, 420}, {60, 600});
    knives.AddComponent<VerticalLayoutGroup>().SetSpacing(4);
    // Ten icons 56 high with nine gaps of 4 take 596 of the column's 600 units. They are all
    // created at {0, 0}, as the layout group places them.
    for (int i = 0; i < 10; ++i)
        ui.Picture("Hit" + std::to_string(i), knives, {0, 0}, {40, 56}, "knife_3002");
    GameObject& dots = ui.Rect("ListDots", hud, {0.5f, 1}, {0.5f, 1}, {0, -200}, {200, 30});
    dots.AddComponent<HorizontalLayoutGroup>().SetSpacing(10);
    for (int i = 0; i < 5; ++i) ui.Picture("Dot" + std::to_string(i), dots, {0, 0}, {30, 30}, nullptr);
    const char* captions[] = {"BAG", "PRIZE", "SET", "CHALLENGE"};
    // The centres fall at -270, -90, 90 and 270. A step of 180 with faces 160 wide leaves gaps of
    // 20.
    for (int i = 0; i < 4; ++i) ui.Control(captions[i], hud, {-270.0f + 180.0f * static_cast<float>(i), -560}, captions[i]);

    GameObject& viewport = ui.Rect("Pager", hud, {0, 0.5f}, {1, 0.5f}, {0, -150}, {0, 420});
    viewport.AddComponent<RectMask>();
    viewport.AddComponent<TouchArea>();
    // The content is as wide as both pages together, 2 * 720 = 1440. Page centres at 360 and 1080
    // put the pages side by side, over 0 to 720 and 720 to 1440.
    GameObject& content = ui.Rect("Content", viewport, {0, 0}, {0, 1}, {0, 0}, {1440, 0});
    for (int p = 0; p < 2; ++p) {
        GameObject& page =
            ui.Rect("Page" + std::to_string(p), content, {0, 0}, {0, 1}, {360.0f + 720.0f * static_cast<float>(p), 0}, {720, 0});
        // Four cells fit across a page: 4 * 150 + 3 * 20 = 660 of 720, where a fifth would need
        // 830. Twelve tiles therefore make three rows, 3 * 120 + 2 * 20 = 400 of the viewport's
        // 420.
        GridLayoutGroup& grid = page.AddComponent<GridLayoutGroup>();
        grid.SetCellSize({150, 120});
        grid.SetSpacing({20, 20});
        grid.SetChildAlignment(TextAnchor::MiddleCenter);
        for (int t = 0; t < 12; ++t) {
            Image& tile = ui.Picture("Tile" + std::to_string(t), page, {0, 0}, {150, 120}, "knife_3007");
            tile.SetPreserveAspect(true);
            tile.GetGameObject().AddComponent<Button>();
        }
    }
    viewport.AddComponent<ScrollPager>().SetContent(&RectTransform::Of(content));

    GameObject& bag = ui.Canvas("Bag", 10);
    GameObject& grid = ui.Rect("Grid", bag, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    grid.AddComponent<GridLayoutGroup>().SetCellSize({160, 160});
    for (int t = 0; t < 24; ++t) ui.Control("Tile" + std::to_string(t), grid, {0, 0}, "Lv. 3");
    // Only the Canvas component is switched off. The panel's objects stay in the scene, so the
    // frames also carry whatever a hidden panel costs.
    bag.GetComponent<Canvas>()->SetEnabled(false);

    std::vector<LayoutGroup*> layouts;
    // The groups are gathered once, before any measurement, so counting their runs later needs no
    // search and does not grow the vector. The raw pointers hold only while no group is destroyed.
    rt.GetScene().FindAllOfType<LayoutGroup>(layouts, true);
    auto layoutRuns = [&] {
        long long runs = 0;
        for (const LayoutGroup* layout : layouts) runs += layout->ApplyCount();
        return runs;
    };

    int frameNumber = 0;
    auto frame = [&] {
        ++frameNumber;
        // The fill climbs from 0.5 to about 0.893 (0.5 + 0.4 * 59 / 60) and falls back to 0.5 on
        // each 60th frame; frame 30 gives 0.7. It differs from the frame before each time, so the
        // bar is never idle.
        hp.SetFillAmount(0.5f + 0.4f * static_cast<float>(frameNumber % 60) / 60.0f);
        // The tap is given before Frame, inside the timed and counted part, so allocations made in
        // delivering it count too.
        if (frameNumber % 10 == 0) app::ScenarioInput(rt).TapAt(360, 900);
        rt.Frame(1.0f / 60.0f);
    };
    // Ninety frames cover a full 60-frame cycle of the bar and nine taps, so first-time work on
    // both paths is done before the totals are read.
    for (int i = 0; i < 90; ++i) frame();

    const RenderStats before = rt.GetRenderer()->Context().Stats();
    const long long layoutsBefore = layoutRuns();
    const int tapsBefore = taps;
    // Read last before the loop, and again first after it, so that allocations in the other
    // readings are not charged to the frames.
    const std::uint64_t newBefore = HeapAllocationCount();
    for (auto _ : state) frame();
    const std::uint64_t newCalls = HeapAllocationCount() - newBefore;
    const RenderStats after = rt.GetRenderer()->Context().Stats();

    const auto frames = static_cast<double>(state.iterations());
    state.counters["draw_calls_per_frame"] = static_cast<double>(after.drawCalls - before.drawCalls) / frames;
    state.counters["text_renders_per_frame"] =
        static_cast<double>(after.textRenders - before.textRenders) / frames;
    state.counters["layouts_per_frame"] = static_cast<double>(layoutRuns() - layoutsBefore) / frames;
    state.counters["taps"] = taps - tapsBefore;
    state.counters["new_per_frame"] = static_cast<double>(newCalls) / frames;
    if (after.textRenders != before.textRenders) state.SkipWithError("a steady frame rendered a text");
    if (layoutRuns() != layoutsBefore) state.SkipWithError("a steady frame laid a group out again");
    // Taps come on every tenth frame, so ten frames in a row must hold one, while a shorter run
    // may rightly have none. Without this check, input that got lost would still give good
    // figures.
    if (state.iterations() >= 10 && taps == tapsBefore)
        state.SkipWithError("the taps never reached the tap area");
    if (newCalls != 0) state.SkipWithError("a steady frame allocated with operator new");
}

BENCHMARK(BM_UiSteadyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
