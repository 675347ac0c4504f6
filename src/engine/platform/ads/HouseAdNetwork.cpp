/*
 * Serves the game's own prefabs as interstitials, rewarded ads and banners. For the two
 * full-screen formats, Load builds a creative into the format's slot as waiting, FinishLoad turns
 * it into loaded, and Show moves it into m_Showing, which both formats share, so one ad is up at a
 * time. The view then calls back through the OnHouseAd* methods, which report with m_ShowingInfo
 * until OnHouseAdClosed frees the screen. Banners bypass the slots: they live in m_Banners by unit
 * id and are reused while their object exists.
 */
#include "engine/platform/ads/HouseAdNetwork.h"

#include <spdlog/spdlog.h>

#include <vector>

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// The house banner art is 720 x 112 canvas units.
constexpr float kBannerAspect = 112.0f / 720.0f;
}  // namespace

HouseAdNetwork::HouseAdNetwork(Runtime& runtime, HouseAdSettings settings)
    : IAdNetwork(runtime.MainThread()), m_Runtime(runtime), m_Settings(std::move(settings)) {}

HouseAdNetwork::~HouseAdNetwork() {
    // The scene may already be gone (it holds the objects); live ones are taken down with the network.
    std::vector<GameObject*> live;
    for (const ObjectRef<GameObject>* ref : {&m_Interstitial.loaded, &m_Interstitial.waiting,
                                             &m_Rewarded.loaded, &m_Rewarded.waiting, &m_Showing})
        if (GameObject* object = ref->Get()) live.push_back(object);
    for (auto& [id, banner] : m_Banners)
        if (GameObject* object = banner.object.Get()) live.push_back(object);
    for (GameObject* object : live) {
        // The view of a showing ad holds a plain pointer to this network as its listener, so it is
        // detached before the network goes. Banners need no view, hence the check.
        if (auto* view = object->GetComponent<HouseAdView>()) view->Detach();
        object->GetScene().Destroy(*object);
    }
}

void HouseAdNetwork::OnInitialize(std::string_view /*sdkKey*/, std::string_view /*userId*/) {
    m_Initialized = true;
    spdlog::info("house ads: ready with {} interstitial and {} rewarded creatives",
                 m_Settings.interstitialCreatives.size(), m_Settings.rewardedCreatives.size());
    // Ready at once, yet the callback still waits for the next drain, as with any other report.
    ReportInitialized();
}

const std::vector<std::string>& HouseAdNetwork::CreativesOf(const AdFormat format) const {
    return format == AdFormat::Rewarded ? m_Settings.rewardedCreatives : m_Settings.interstitialCreatives;
}

float HouseAdNetwork::ShowSeconds(const AdFormat format) const {
    return format == AdFormat::Rewarded ? m_Settings.rewardedSeconds : m_Settings.interstitialSkipSeconds;
}

// Returns the slot's own record, rewritten by the next call for the same format. Whoever needs it
// longer must copy it, as Post and Show do.
const AdInfo& HouseAdNetwork::InfoOf(const AdFormat format) {
    Slot& slot = SlotOf(format);
    slot.info.adUnitId = slot.adUnitId;
    slot.info.format = format;
    slot.info.networkName = kNetworkName;
    slot.info.creative = slot.creative;
    slot.info.revenue = 0.0;
    return slot.info;
}

// Builds a separate record for banners and refused units, leaving the slot's info untouched.
AdInfo HouseAdNetwork::InfoFor(const AdFormat format, const std::string& adUnitId,
                               const std::string& creative) {
    return AdInfo{.adUnitId = adUnitId,
                  .format = format,
                  .networkName = std::string(kNetworkName),
                  .creative = creative,
                  .revenue = 0.0};
}

// Needs `why` to be empty on entry: the checks below take any text in it as a failure and destroy
// the object. Callers may rely on a returned object having a Canvas at its root, and a HouseAdView
// too when needsView is set.
GameObject* HouseAdNetwork::Build(const std::string& creative, const bool needsView, std::string& why) {
    Resources& resources = m_Runtime.GetResources();
    if (!resources.Exists(creative)) {
        why = "no creative named \"" + creative + "\"";
        return nullptr;
    }
    InstantiateOptions options;
    options.active = false;
    GameObject* object = resources.Instantiate(creative, options);
    if (!object) {
        why = "creative \"" + creative + "\" cannot be built";
        return nullptr;
    }
    std::vector<Image*> images;
    object->GetComponentsInChildren<Image>(images, true);
    for (const Image* image : images) {
        const std::string& sprite = image->Sprite().name;
        // An image without a sprite name is fine. When several sprites are missing, the last one
        // found is the one reported.
        if (!sprite.empty() && !resources.SpritePath(sprite))
            why = "creative \"" + creative + "\" misses sprite \"" + sprite + "\"";
    }
    if (why.empty() && !object->GetComponent<Canvas>())
        why = "creative \"" + creative + "\" has no Canvas at its root";
    if (why.empty() && needsView && !object->GetComponent<HouseAdView>())
        why = "creative \"" + creative + "\" has no HouseAdView at its root";
    if (!why.empty()) {
        object->GetScene().DestroyImmediate(*object);
        return nullptr;
    }
    // Built hidden until it shows: its captions are rendered ahead.
    PrepareInactiveTexts(*object);
    return object;
}

void HouseAdNetwork::Load(const AdFormat format, const std::string& adUnitId) {
    Slot& slot = SlotOf(format);
    // Set before any early return, so the slot follows the latest request. Loading unit A and then
    // B while A's creative waits gives a single loaded report, for B; asking for B once A is
    // loaded passes the same creative on to B.
    slot.adUnitId = adUnitId;
    if (!m_Initialized) {
        ReportLoadFailed(format, adUnitId, {AdError::Code::NotInitialized, "the network is not initialised"});
        return;
    }
    if (slot.waiting) return;  // one request at a time
    if (slot.loaded) {
        ReportLoaded(InfoOf(format));
        return;
    }
    const auto& creatives = CreativesOf(format);
    if (creatives.empty()) {
        ReportLoadFailed(format, adUnitId, {AdError::Code::NoFill, "no creatives configured"});
        return;
    }
    // The counter moves on even when the build fails, so a retry tries the next creative. With 3
    // creatives, loads use 0, 1, 2 and then 3 % 3 = 0 again.
    const std::string& creative = creatives[slot.next++ % creatives.size()];
    std::string why;
    GameObject* object = Build(creative, true, why);
    if (!object) {
        spdlog::warn("house ads: {} load failed: {}", AdFormatLabel(format), why);
        ReportLoadFailed(format, adUnitId, {AdError::Code::LoadFailed, why});
        return;
    }
    slot.waiting = object;
    slot.creative = creative;
    if (auto* view = object->GetComponent<HouseAdView>()) view->PrepareCaptions(format, ShowSeconds(format));
    // With no load time the ad is ready before Load returns, though the listener still hears of it
    // at the next drain.
    if (m_Settings.loadSeconds <= 0.0f) {
        FinishLoad(format);
        return;
    }
    m_Runtime.Tweens().DelayedCall(m_Settings.loadSeconds,
                                   [self = std::weak_ptr<HouseAdNetwork*>(m_Self), format] {
                                       if (const auto network = self.lock()) (*network)->FinishLoad(format);
                                   });
}

void HouseAdNetwork::FinishLoad(const AdFormat format) {
    Slot& slot = SlotOf(format);
    if (!slot.waiting) return;
    slot.loaded = slot.waiting;
    slot.waiting.Reset();
    ReportLoaded(InfoOf(format));
}

// The unit must match as well, since the slot holds one ad for whichever unit was requested last.
bool HouseAdNetwork::IsReady(const AdFormat format, const std::string& adUnitId) const {
    const Slot& slot = SlotOf(format);
    return slot.loaded && slot.adUnitId == adUnitId;
}

void HouseAdNetwork::Show(const AdFormat format, const std::string& adUnitId) {
    Slot& slot = SlotOf(format);
    // Passing false for ready makes MayShow refuse in either case: AlreadyShowing while an ad is
    // up, NotReady otherwise.
    if (slot.adUnitId != adUnitId) {
        // Another unit than the one loaded: refused, and the refusal names the unit asked for.
        MayShow(InfoFor(format, adUnitId, slot.creative), static_cast<bool>(m_Showing), false);
        return;
    }
    const AdInfo& info = InfoOf(format);
    if (!MayShow(info, static_cast<bool>(m_Showing), IsReady(format, adUnitId))) return;
    GameObject* object = slot.loaded.Get();
    // Emptied at the show, so the unit stops being ready at once and the next ad can load while
    // this one is on screen.
    slot.loaded.Reset();
    // Not checked for null, here or at Begin: Build rejects a creative that lacks the Canvas or
    // the view.
    object->GetComponent<Canvas>()->SetSortingOrder(m_Settings.sortingOrder);
    const float seconds = ShowSeconds(format);
    m_Showing = object;
    // A copy, because loading the next ad rewrites the slot's info while clicks, reward and close
    // still concern this one. It must be set before Begin, which reports the reward from it right
    // away when a rewarded ad lasts 0 seconds.
    m_ShowingInfo = info;
    object->GetComponent<HouseAdView>()->Begin(format, seconds, this);
    object->SetActive(true);
    ReportDisplayed(info);
    ReportRevenuePaid(info);
}

HouseAdView* HouseAdNetwork::ShowingView() const {
    GameObject* object = m_Showing.Get();
    return object ? object->GetComponent<HouseAdView>() : nullptr;
}

void HouseAdNetwork::OnHouseAdRewardEarned() {
    // House rewards use the default values: label "reward", amount 1.
    ReportRewardReceived(m_ShowingInfo, AdReward{});
}

void HouseAdNetwork::OnHouseAdClicked() {
    ReportClicked(m_ShowingInfo);
}

// Called from the view's own Close, which is still running while its object is taken down here.
// The hidden report goes out even if the object is already gone, and m_Showing is cleared first so
// that a new ad can be shown.
void HouseAdNetwork::OnHouseAdClosed() {
    if (GameObject* object = m_Showing.Get()) {
        object->GetComponent<HouseAdView>()->Detach();
        object->SetActive(false);
        object->GetScene().Destroy(*object);
    }
    m_Showing.Reset();
    ReportHidden(m_ShowingInfo);
}

void HouseAdNetwork::CreateBanner(const std::string& adUnitId, const BannerPosition position) {
    const AdInfo info = InfoFor(AdFormat::Banner, adUnitId, m_Settings.bannerCreative);
    // Creates the entry even if the build then fails, so an entry may have no object; the other
    // banner methods check for both.
    Banner& banner = m_Banners[adUnitId];
    // A repeated call keeps the existing object, applies the order and position again and reports
    // loaded once more.
    if (!banner.object) {
        std::string why = m_Settings.bannerCreative.empty() ? "no banner creative configured" : "";
        // An empty `why` means a creative is configured, and is also what Build needs on entry.
        GameObject* object = why.empty() ? Build(m_Settings.bannerCreative, false, why) : nullptr;
        if (!object) {
            spdlog::warn("house ads: BANNER load failed: {}", why);
            ReportLoadFailed(AdFormat::Banner, adUnitId, {AdError::Code::LoadFailed, why});
            return;
        }
        banner.object = object;
    }
    GameObject& object = *banner.object;
    // One below the full-screen ads, so an interstitial covers the banner: 9999 against the
    // default 10000.
    object.GetComponent<Canvas>()->SetSortingOrder(m_Settings.sortingOrder - 1);
    // The strip is the root's first child; a top banner hangs from the top edge.
    if (!object.Children().empty())
        if (auto* strip = object.Children().front()->GetComponent<RectTransform>()) {
            // For TopCenter the anchors become (0, 1) and (1, 1), the full width of the top edge,
            // and the pivot (0.5, 1) makes the strip extend downwards. At the bottom y is 0 and it
            // extends upwards.
            const float y = position == BannerPosition::TopCenter ? 1.0f : 0.0f;
            strip->SetAnchors({0.0f, y}, {1.0f, y});
            strip->SetPivot({0.5f, y});
        }
    ReportLoaded(info);
}

void HouseAdNetwork::SetBannerExtraParameter(const std::string& adUnitId, const std::string_view key,
                                             const std::string_view value) {
    // May come before CreateBanner: the entry is then created without an object, and CreateBanner
    // fills it in later.
    m_Banners[adUnitId].extras[std::string(key)] = std::string(value);
}

void HouseAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) {
    const auto it = m_Banners.find(adUnitId);
    // A colour set before the banner is built is dropped, not remembered, so call this after
    // CreateBanner.
    if (it == m_Banners.end() || !it->second.object || it->second.object->Children().empty()) return;
    if (auto* strip = it->second.object->Children().front()->GetComponent<Image>()) strip->SetColor(color);
}

void HouseAdNetwork::ShowBanner(const std::string& adUnitId) {
    const auto it = m_Banners.find(adUnitId);
    // Showing a visible banner again does nothing, so revenue is reported once for each change
    // from hidden to shown: show, show, hide, show gives two reports.
    if (it == m_Banners.end() || !it->second.object || it->second.object->ActiveSelf()) return;
    it->second.object->SetActive(true);
    ReportRevenuePaid(InfoFor(AdFormat::Banner, adUnitId, m_Settings.bannerCreative));
}

void HouseAdNetwork::HideBanner(const std::string& adUnitId) {
    const auto it = m_Banners.find(adUnitId);
    if (it != m_Banners.end() && it->second.object) it->second.object->SetActive(false);
}

bool HouseAdNetwork::IsBannerVisible(const std::string& adUnitId) const {
    const auto it = m_Banners.find(adUnitId);
    return it != m_Banners.end() && it->second.object && it->second.object->ActiveInHierarchy();
}

float HouseAdNetwork::GetAdaptiveBannerHeight(const float width) const {
    // Keeps the art's proportions: a width of 720 gives 112, and 360 gives 56.
    return width * kBannerAspect;
}

}  // namespace engine
