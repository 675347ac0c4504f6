/*
 * Exercises HouseAdNetwork from load to show to close on a Runtime driven frame by frame, mostly
 * without a renderer. The fixture turns the network's callbacks into lines of a journal, and tests
 * compare those lines after each step, so both the events and their order are checked. Loads,
 * clicks and countdowns need frames to progress, so a check usually follows a call to run some.
 * Further fixtures supply creatives that fail to load, written to a temporary folder, and an
 * offscreen renderer for checking pixels.
 */
#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ScenarioInput.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/ads/HouseAdNetwork.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchArea.h"

namespace engine {
namespace {

// The banner test passes kInter too, so an id is not tied to one format here.
const std::string kInter = "0123456789abcdef";
const std::string kReward = "fedcba9876543210";
constexpr float kFrame = 1.0f / 60.0f;

RuntimeOptions GameAssets() {
    RuntimeOptions options;
    options.assetsDir = BLADESPIN_ASSETS;
    return options;
}

HouseAdSettings Promotions() {
    HouseAdSettings settings;
    // Order matters: successive loads take the next name in the list, so the first interstitial is
    // the knife and the second the challenge. The pixel checks at the end depend on this.
    settings.interstitialCreatives = {"HouseAd_Knife", "HouseAd_Challenge", "HouseAd_Chest"};
    settings.rewardedCreatives = {"HouseAd_Chest", "HouseAd_Knife"};
    settings.bannerCreative = "HouseAd_Banner";
    return settings;
}

// The house network on a headless runtime over the game's assets, with a journal of its callbacks.
class HouseFixture : public ::testing::Test {
public:
    // Both parameters have defaults because TEST_F constructs its fixture without arguments.
    explicit HouseFixture(HouseAdSettings settings = Promotions(), RuntimeOptions options = GameAssets())
        : rt(std::move(options)), network(rt, std::move(settings)) {
        CameraView view;
        view.outputSize = {540.0f, 960.0f};
        rt.Input().SetView(view);
        // Callbacks are in place before Initialize, so no event can be missed. Each closure holds
        // its own copy of the tag, since the loop's string is gone when the callback runs.
        for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
            const std::string tag(AdFormatLabel(format));
            AdCallbacks c;
            c.loaded = [this, tag](const AdInfo& info) { heard.push_back(tag + " loaded " + info.creative); };
            c.loadFailed = [this, tag](const std::string&, const AdError&) { heard.push_back(tag + " load failed"); };
            c.displayed = [this, tag](const AdInfo&) { heard.push_back(tag + " displayed"); };
            c.displayFailed = [this, tag](const AdInfo&, const AdError&) { heard.push_back(tag + " display failed"); };
            c.clicked = [this, tag](const AdInfo&) { heard.push_back(tag + " clicked"); };
            c.hidden = [this, tag](const AdInfo&) { heard.push_back(tag + " hidden"); };
            c.rewardReceived = [this, tag](const AdInfo&, const AdReward&) { heard.push_back(tag + " reward"); };
            c.revenuePaid = [this, tag](const AdInfo& info) {
                // std::to_string prints six decimals, which is why a free impression appears as
                // 0.000000 in the journal.
                heard.push_back(tag + " revenue " + info.networkName + " " + std::to_string(info.revenue));
            };
            network.SetCallbacks(format, std::move(c));
        }
        network.Initialize("key", "USER_ID", [this] { heard.push_back("initialised"); });
        // Runs the frame by which the initialised callback is expected, so every test starts with
        // that entry in the journal unless it clears it.
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) rt.Frame(kFrame);
    }
    // Frames until `seconds` of real time have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Hands over the entries and leaves the journal empty, so each check covers only what happened
    // since the previous call.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    // Loads and shows one ad of the format, returning its view.
    HouseAdView& ShowOne(AdFormat format) {
        // The load must be ready after one frame, which the default load time allows. The load and
        // display entries are then dropped, so a caller's journal starts empty with the ad on
        // screen. No other ad may be showing, because a second one fails to display.
        const bool rewarded = format == AdFormat::Rewarded;
        rewarded ? network.LoadRewardedAd(kReward) : network.LoadInterstitial(kInter);
        Frames(1);
        EXPECT_TRUE(rewarded ? network.IsRewardedAdReady(kReward) : network.IsInterstitialReady(kInter));
        rewarded ? network.ShowRewardedAd(kReward) : network.ShowInterstitial(kInter);
        Frames(1);
        Heard();
        HouseAdView* view = network.ShowingView();
        EXPECT_NE(view, nullptr);
        return *view;
    }

    // The button is found while it is still switched off, which lets tests check that it is not
    // offered too early.
    GameObject& CloseButton(HouseAdView& view) { return *view.GetGameObject().FindChild("btnClose"); }

    // Declared before the network, which is constructed from it and so is also destroyed before
    // it.
    Runtime rt;
    HouseAdNetwork network;
    std::vector<std::string> heard;
};

using Journal = std::vector<std::string>;

TEST_F(HouseFixture, LoadsTheCreativesInTurnAndReportsAFreeImpression) {
    EXPECT_EQ(Heard(), Journal{"initialised"});
    network.LoadInterstitial(kInter);
    network.LoadRewardedAd(kReward);
    Frames(1);
    EXPECT_EQ(Heard(), (Journal{"INTER loaded HouseAd_Knife", "REWARDED loaded HouseAd_Chest"}));
    network.ShowInterstitial(kInter);
    // Readiness is used up by the show call itself, before any frame has run.
    EXPECT_FALSE(network.IsInterstitialReady(kInter));
    Frames(1);
    EXPECT_EQ(Heard(), (Journal{"INTER displayed", "INTER revenue House 0.000000"}));
    // The interstitial is still open, so this show must end in a failure callback although the
    // rewarded ad was loaded.
    network.ShowRewardedAd(kReward);
    Frames(1);
    EXPECT_EQ(Heard(), Journal{"REWARDED display failed"}) << "one ad at a time";
}

TEST_F(HouseFixture, ALoadTakesTheConfiguredTime) {
    HouseAdSettings settings = Promotions();
    settings.loadSeconds = 0.5f;
    HouseAdNetwork slow(rt, settings);
    bool loaded = false;
    AdCallbacks c;
    c.loaded = [&](const AdInfo&) { loaded = true; };
    slow.SetCallbacks(AdFormat::Rewarded, std::move(c));
    slow.Initialize("key", "USER_ID", {});
    slow.LoadRewardedAd(kReward);
    // 0.4 s is 24 frames, short of the 30 that half a second takes; the 12 frames added below
    // bring the total to 36.
    Seconds(0.4f);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(slow.IsRewardedAdReady(kReward));
    Seconds(0.2f);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(slow.IsRewardedAdReady(kReward));

    {
        // Goes out of scope with its load still pending, so the frames run afterwards would expose
        // a delayed load that touches the destroyed network.
        HouseAdNetwork shortLived(rt, settings);
        shortLived.Initialize("key", "USER_ID", {});
        shortLived.LoadInterstitial(kInter);
    }
    Seconds(1.0f);  // its delayed load finds it gone and does nothing
    std::vector<HouseAdView*> views;
    // A loaded creative is already an object in the scene before it is shown, so a leftover from
    // the short-lived network would raise this count to two.
    rt.GetScene().FindAllOfType(views, true);
    EXPECT_EQ(views.size(), 1u) << "only the slow network's loaded creative is left";
}

TEST_F(HouseFixture, AnInterstitialMayBeSkippedAfterThreeSeconds) {
    HouseAdView& view = ShowOne(AdFormat::Interstitial);
    EXPECT_EQ(view.HintCaption(), "Skip in");
    EXPECT_EQ(view.CountdownCaption(), "3");
    Seconds(2.0f);
    // The caption counts the time left, not the time shown: two of the three seconds have passed.
    EXPECT_EQ(view.CountdownCaption(), "1");
    EXPECT_FALSE(CloseButton(view).ActiveSelf());
    EXPECT_FALSE(view.RequestClose()) << "not yet";
    // Back() is the left operand, so the key press always happens; the condition is true only if
    // the press was handled and the ad is gone as well.
    EXPECT_FALSE(rt.Input().Back() && !network.IsShowing()) << "the back key is swallowed while counting";
    EXPECT_TRUE(network.IsShowing());
    Seconds(1.0f);
    EXPECT_EQ(view.GetPhase(), HouseAdView::Phase::Closable);
    // Asserted rather than expected, because the click below makes sense only on an active button.
    ASSERT_TRUE(CloseButton(view).ActiveSelf());
    EXPECT_TRUE(app::ScenarioInput(rt).Click(CloseButton(view)).ok);
    Frames(1);
    EXPECT_EQ(Heard(), Journal{"INTER hidden"});
    EXPECT_FALSE(network.IsShowing());
    EXPECT_EQ(rt.GetScene().FindByPath("HouseAd_Knife"), nullptr) << "the shown creative is gone";
}

TEST_F(HouseFixture, ARewardedAdPaysAfterFiveSecondsAndThenOffersTheClose) {
    rt.GetTime().SetTimeScale(0.3f);  // the tutorial's slow motion does not slow an ad
    HouseAdView& view = ShowOne(AdFormat::Rewarded);
    EXPECT_EQ(view.HintCaption(), "Reward in");
    // 294 frames here and one in ShowOne make about 4.92 s, just short of the reward; the 6 frames
    // below carry it past 5 s. If the ad followed the time scale of 0.3, the reward would take
    // more than 16 s of frames.
    Seconds(4.9f);
    EXPECT_EQ(Heard(), Journal{});
    EXPECT_FALSE(CloseButton(view).ActiveSelf());
    Seconds(0.1f);
    EXPECT_EQ(Heard(), Journal{"REWARDED reward"});
    EXPECT_EQ(view.HintCaption(), "Reward earned!");
    EXPECT_TRUE(CloseButton(view).ActiveSelf());
    EXPECT_TRUE(app::ScenarioInput(rt).Click(CloseButton(view)).ok);
    Frames(1);
    // Only the close is reported: the reward was paid when the countdown ended and must not be
    // paid again.
    EXPECT_EQ(Heard(), Journal{"REWARDED hidden"});
}

TEST_F(HouseFixture, ClosingARewardedAdEarlyPaysNothing) {
    struct Case {
        const char* how;
        // A plain function pointer takes only lambdas without captures, so the fixture and the
        // view come in as arguments. The first lambda reaches rt through a HouseFixture reference,
        // which works because the fixture's members are public.
        bool (*close)(HouseFixture&, HouseAdView&);
    };
    // Unlike a counting interstitial, a rewarded ad does close on the back key, at the price of
    // the reward.
    const Case cases[] = {
        {"the back key", [](HouseFixture& f, HouseAdView&) { return f.rt.Input().Back(); }},
        {"closed by the script", [](HouseFixture&, HouseAdView& v) { return v.CloseEarly(), true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        HouseAdView& view = ShowOne(AdFormat::Rewarded);
        Seconds(2.5f);
        EXPECT_TRUE(c.close(*this, view));
        // Together with the 2.5 s before the close this passes the 5 s mark, so a countdown that
        // kept running would show up as a reward entry.
        Seconds(5.0f);
        EXPECT_EQ(Heard(), Journal{"REWARDED hidden"});
        EXPECT_FALSE(network.IsShowing());
    }
}

TEST_F(HouseFixture, TapsDoNotReachThePlayFieldWhileAnAdShows) {
    GameObject& field = rt.GetScene().CreateObject("Field");
    field.AddComponent<RectTransform>();
    field.AddComponent<CanvasScaler>();
    field.AddComponent<Canvas>().SetSortingOrder(0);
    GameObject& area = rt.GetScene().CreateObject("Area", &field);
    auto& rect = area.AddComponent<RectTransform>();
    // Stretched over the whole canvas with no inset, so a tap at any point of the screen would
    // reach the field if the ad let it through.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    int taps = 0;
    area.AddComponent<TouchArea>().OnDown().AddListener([&] { ++taps; });

    // Shows that the field does receive taps before the ad opens; without this, a count that stays
    // unchanged would prove nothing.
    app::ScenarioInput(rt).Tap();
    Frames(1);
    EXPECT_EQ(taps, 1);
    HouseAdView& view = ShowOne(AdFormat::Interstitial);
    for (const Vec2 point : {Vec2{100, 100}, Vec2{360, 640}, Vec2{700, 20}}) {
        app::ScenarioInput(rt).TapAt(point.x, point.y);
        Frames(1);
    }
    // The key is tried along with the taps, as input from the keyboard must not get past the ad
    // either.
    rt.Input().QueueKey(UiKey::Space);
    Frames(1);
    EXPECT_EQ(taps, 1) << "the ad took every tap";
    view.CloseEarly();
    // Lets the close take effect before the next tap, which must reach the field again and raise
    // the count to 2.
    Frames(1);
    app::ScenarioInput(rt).Tap();
    Frames(1);
    EXPECT_EQ(taps, 2);
}

TEST_F(HouseFixture, TheCallToActionReportsAClick) {
    HouseAdView& view = ShowOne(AdFormat::Interstitial);
    EXPECT_TRUE(app::ScenarioInput(rt).Click(*view.GetGameObject().FindChild("Card/btnAction")).ok);
    Frames(1);
    EXPECT_EQ(Heard(), Journal{"INTER clicked"});
    EXPECT_TRUE(network.IsShowing()) << "a click does not close the ad";
}

TEST_F(HouseFixture, TheBannerShowsAndHidesAtTheBottom) {
    Heard();
    network.CreateBanner(kInter, BannerPosition::BottomCenter);
    Frames(1);
    EXPECT_EQ(Heard(), Journal{"BANNER loaded HouseAd_Banner"});
    EXPECT_FALSE(network.IsBannerVisible(kInter)) << "created hidden";
    network.ShowBanner(kInter);
    Frames(1);
    EXPECT_TRUE(network.IsBannerVisible(kInter));
    // The impression is reported on showing, not on creation, and the banner produces no displayed
    // entry.
    EXPECT_EQ(Heard(), Journal{"BANNER revenue House 0.000000"});
    network.HideBanner(kInter);
    // Hiding counts at once; no frame is run before the check.
    EXPECT_FALSE(network.IsBannerVisible(kInter));
    EXPECT_FLOAT_EQ(network.GetAdaptiveBannerHeight(720.0f), 112.0f);

    // Recreated at the top, on a red background.
    network.CreateBanner(kInter, BannerPosition::TopCenter);
    network.SetBannerBackgroundColor(kInter, Color{1, 0, 0, 1});
    const GameObject* banner = rt.GetScene().FindByPath("HouseAd_Banner");
    ASSERT_NE(banner, nullptr);
    const GameObject& strip = *banner->Children().front();
    // Anchor and pivot both at y = 1 make the strip hang from the top edge of the canvas. The
    // position and the colour are checked without running a frame.
    EXPECT_EQ(strip.GetComponent<RectTransform>()->AnchorMin().y, 1.0f);
    EXPECT_EQ(strip.GetComponent<RectTransform>()->Pivot().y, 1.0f);
    EXPECT_EQ(strip.GetComponent<Image>()->GetColor().r, 1.0f);
}

// Creatives that cannot be loaded: a missing prefab, one that misses its art, one without a view.
class BrokenCreatives : public ::testing::Test {
protected:
    // Static because it runs inside the initialiser of rt, before the fixture is fully built. The
    // folders come first, as std::ofstream does not create missing directories.
    static RuntimeOptions Assets(const std::filesystem::path& root) {
        std::filesystem::create_directories(root / "prefabs");
        std::filesystem::create_directories(root / "sprites");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before the runtime is constructed.
        const auto write = [&](const char* name, const char* text) { std::ofstream(root / "prefabs" / name) << text; };
        write("NoArt.json",
              R"({"name": "NoArt", "components": [{"type": "Canvas"}, {"type": "HouseAdView"}],
                  "children": [{"name": "Art", "components": [{"type": "RectTransform"},
                                {"type": "Image", "sprite": "ui_promo_gone"}]}]})");
        write("NoView.json", R"({"name": "NoView", "components": [{"type": "Canvas"}]})");
        write("Plain.json", R"({"name": "Plain", "components": [{"type": "Canvas"}, {"type": "HouseAdView"}]})");
        RuntimeOptions options;
        options.assetsDir = root;
        return options;
    }

    // Must stay above rt, whose initialiser writes the prefabs into this folder.
    TempFolder folder{"bladespin-house-ads"};
    Runtime rt{Assets(folder.GetPath())};
};

TEST_F(BrokenCreatives, ALoadFailsWhenTheCreativeCannotBeLoaded) {
    HouseAdSettings settings;
    settings.interstitialCreatives = {"Missing", "NoArt", "NoView", "Plain"};
    HouseAdNetwork network(rt, settings);
    std::vector<std::string> heard;
    AdCallbacks c;
    c.loaded = [&](const AdInfo& info) { heard.push_back("loaded " + info.creative); };
    c.loadFailed = [&](const std::string&, const AdError& e) { heard.push_back("failed: " + e.message); };
    network.SetCallbacks(AdFormat::Interstitial, std::move(c));
    network.LoadInterstitial(kInter);
    rt.Frame(kFrame);
    // A load before Initialize is answered through the failure callback. It does not use up a
    // creative either: the four loads below still start with "Missing".
    EXPECT_EQ(heard, Journal{"failed: the network is not initialised"});
    heard.clear();
    network.Initialize("key", "USER_ID", {});
    // One load for each name. A failure moves on to the next creative, so the three broken ones do
    // not keep "Plain" from loading.
    for (int i = 0; i < 4; ++i) network.LoadInterstitial(kInter);
    rt.Frame(kFrame);
    EXPECT_EQ(heard, (Journal{"failed: no creative named \"Missing\"",
                              "failed: creative \"NoArt\" misses sprite \"ui_promo_gone\"",
                              "failed: creative \"NoView\" has no HouseAdView at its root", "loaded Plain"}));
    EXPECT_TRUE(network.IsInterstitialReady(kInter));
    std::vector<HouseAdView*> views;
    rt.GetScene().FindAllOfType(views, true);
    EXPECT_EQ(views.size(), 1u) << "nothing of the failed loads is left in the scene";

    HouseAdNetwork empty(rt, HouseAdSettings{});
    bool noFill = false;
    AdCallbacks r;
    // With no creatives configured the failure carries the NoFill code, which callers can tell
    // from a broken creative without reading the message.
    r.loadFailed = [&](const std::string&, const AdError& e) { noFill = e.code == AdError::Code::NoFill; };
    empty.SetCallbacks(AdFormat::Rewarded, std::move(r));
    empty.Initialize("key", "USER_ID", {});
    empty.LoadRewardedAd(kReward);
    rt.Frame(kFrame);
    EXPECT_TRUE(noFill);
}

// Pictures of the overlay from the software renderer; saved as PNG when BLADESPIN_SCREENSHOT_DIR is set.
class HouseScreenshots : public HouseFixture {
protected:
    // Attached after the base fixture has set the network up and run its first frame. The size
    // equals the base fixture's view, so pixel coordinates match the screen.
    HouseScreenshots() { rt.SetRenderer(Renderer::CreateOffscreen(BLADESPIN_ASSETS, 540, 960)); }

    SDL_Color Pixel(int x, int y) {
        SDL_Surface* surface = rt.GetRenderer()->OffscreenSurface();
        SDL_Color c{};
        // Steps by pitch because rows may be padded, and reads four bytes, so the surface must
        // have 32-bit pixels. SDL_GetRGBA then unpacks them by the surface's own format instead of
        // an assumed channel order.
        const Uint32 value = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                               y * surface->pitch + x * 4);
        SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    void Save(const char* name) {
        // Without the variable nothing is saved, but the pixel checks still run.
        if (const char* dir = std::getenv("BLADESPIN_SCREENSHOT_DIR")) {
            EXPECT_TRUE(rt.GetRenderer()->SaveScreenshot(std::filesystem::path(dir) / name));
        }
    }
};

TEST_F(HouseScreenshots, TheOverlayCoversTheScreenWithTheCardAndItsCountdown) {
    HouseAdView& inter = ShowOne(AdFormat::Interstitial);
    Seconds(1.0f);
    rt.RenderNow();
    Save("house_interstitial.png");
    const SDL_Color corner = Pixel(10, 950);
    // The three channels together must stay below 120, an average of 40 each.
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 40) << "the blocker darkens the screen";
    const SDL_Color card = Pixel(270, 300);
    EXPECT_GT(card.r, 150) << "the knife card is orange-yellow at its centre";
    // Only one ad can show at a time, so each is closed, and given a frame to go, before the next
    // is opened.
    inter.CloseEarly();
    Frames(1);

    HouseAdView& challenge = ShowOne(AdFormat::Interstitial);
    Seconds(3.0f);
    rt.RenderNow();
    Save("house_interstitial_skippable.png");
    const SDL_Color purple = Pixel(270, 200);
    // Channels are compared with each other rather than with exact values, so small changes to the
    // art do not break the check.
    EXPECT_GT(purple.b, purple.g) << "the challenge card is purple";
    challenge.CloseEarly();
    Frames(1);

    ShowOne(AdFormat::Rewarded);
    Seconds(2.0f);
    rt.RenderNow();
    Save("house_rewarded_countdown.png");
    const SDL_Color chestCard = Pixel(270, 200);
    EXPECT_GT(chestCard.b, chestCard.r) << "the chest card is blue";
    // Brings the rewarded ad to 5 s, when the close button is offered, so the two pictures show it
    // before and after the reward.
    Seconds(3.0f);
    rt.RenderNow();
    Save("house_rewarded_closable.png");
}

}  // namespace
}  // namespace engine
