/*
 * Plays an ad network from scripted state: the game's calls change a slot per full-screen format,
 * and the script's calls decide how a load or a show ends. A load marks its slot waiting and
 * CompleteLoad turns that into loaded; Show uses the loaded ad up and moves its info into
 * m_Showing, where it blocks further shows until FinishShownAd or CloseShownAdEarly empties it.
 * Banners live apart in a map keyed by ad unit and ignore the fill and the failure counters.
 * Results leave through the base class's Report calls.
 */
#include "engine/platform/ads/ScriptedAdNetwork.h"

namespace engine {

ScriptedAdNetwork::ScriptedAdNetwork(MainThreadQueue& mainThread) : IAdNetwork(mainThread) {}

void ScriptedAdNetwork::OnInitialize(const std::string_view sdkKey, const std::string_view userId) {
    m_SdkKey = sdkKey;
    m_UserId = userId;
    m_Initialized = true;
    ReportInitialized();
}

// Switching the fill on completes a request left waiting in either slot; switching it off expires
// what was loaded but leaves waiting requests in place. A slot stays waiting only while the fill
// is off, because Load completes at once otherwise.
void ScriptedAdNetwork::SetFill(const bool fill) {
    m_Fill = fill;
    for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        Unit& unit = Slot(format);
        if (!fill) {
            unit.loaded = false;  // expired
        } else if (unit.waiting) {
            CompleteLoad(format);
        }
    }
}

// Reads m_Revenue at the moment of the call, so SetRevenue affects an ad up to its Show; the copy
// kept in m_Showing then stays fixed for its click, reward and close reports.
AdInfo ScriptedAdNetwork::InfoFor(const AdFormat format, const std::string& adUnitId) const {
    return AdInfo{.adUnitId = adUnitId,
                  .format = format,
                  .networkName = std::string(kNetworkName),
                  .creative = std::string(AdFormatLabel(format)),
                  .revenue = m_Revenue};
}

// The request is counted and its ad unit stored before any early return. A second load during a
// wait therefore sends no report of its own, but its id is the one CompleteLoad later reports. It
// uses up no scripted failure either: after FailNextLoads(2), two loads that get past the waiting
// check fail and the third proceeds.
void ScriptedAdNetwork::Load(const AdFormat format, const std::string& adUnitId) {
    Unit& unit = Slot(format);
    ++unit.loadRequests;
    unit.adUnitId = adUnitId;
    if (unit.waiting) return;  // one request at a time
    if (!m_Initialized) {
        ReportLoadFailed(format, adUnitId, {AdError::Code::NotInitialized, "the SDK is not initialised"});
        return;
    }
    if (m_FailLoads > 0) {
        --m_FailLoads;
        unit.loaded = false;
        ReportLoadFailed(format, adUnitId, {AdError::Code::LoadFailed, "scripted load failure"});
        return;
    }
    unit.waiting = true;
    if (m_Fill) CompleteLoad(format);
}

void ScriptedAdNetwork::CompleteLoad(const AdFormat format) {
    Unit& unit = Slot(format);
    unit.waiting = false;
    unit.loaded = true;
    ReportLoaded(InfoFor(format, unit.adUnitId));
}

// The id must match too: a slot holds one ad, so loading unit B after unit A makes A no longer
// ready.
bool ScriptedAdNetwork::IsReady(const AdFormat format, const std::string& adUnitId) const {
    const Unit& unit = Slot(format);
    return unit.loaded && unit.adUnitId == adUnitId;
}

void ScriptedAdNetwork::Show(const AdFormat format, const std::string& adUnitId) {
    Unit& unit = Slot(format);
    const AdInfo info = InfoFor(format, adUnitId);
    if (!MayShow(info, m_Showing.has_value(), IsReady(format, adUnitId))) return;
    // The loaded ad is spent before the failure check, so a scripted display failure also costs
    // the ad and the game has to load again. A show refused by MayShow leaves the ad and the
    // failure counter untouched.
    unit.loaded = false;
    if (m_FailShows > 0) {
        --m_FailShows;
        ReportDisplayFailed(info, {AdError::Code::DisplayFailed, "scripted display failure"});
        return;
    }
    ++unit.shows;
    m_Showing = info;
    ReportDisplayed(info);
    ReportRevenuePaid(info);
}

std::optional<AdFormat> ScriptedAdNetwork::ShownFormat() const {
    if (!m_Showing) return std::nullopt;
    return m_Showing->format;
}

bool ScriptedAdNetwork::FinishShownAd() {
    if (!m_Showing) return false;
    // Copied because the reset destroys the stored info, which the reports below still need.
    const AdInfo info = *m_Showing;
    m_Showing.reset();
    if (info.format != AdFormat::Rewarded) {
        ReportHidden(info);
    } else if (m_RewardAfterClose) {
        ReportHidden(info);
        ReportRewardReceived(info, {});
    } else {
        ReportRewardReceived(info, {});
        ReportHidden(info);
    }
    return true;
}

bool ScriptedAdNetwork::CloseShownAdEarly() {
    if (!m_Showing) return false;
    const AdInfo info = *m_Showing;
    m_Showing.reset();
    ReportHidden(info);
    return true;
}

bool ScriptedAdNetwork::ClickShownAd() {
    if (!m_Showing) return false;
    ReportClicked(*m_Showing);
    return true;
}

// The pointer stays valid as long as the network: map nodes do not move and no banner is ever
// erased.
const ScriptedAdNetwork::Banner* ScriptedAdNetwork::FindBanner(const std::string& adUnitId) const {
    const auto it = m_Banners.find(adUnitId);
    return it == m_Banners.end() ? nullptr : &it->second;
}

// Creating a banner again changes just its position; visibility, colour and extras are kept. The
// setters below also add a missing entry, so they may run before this call.
void ScriptedAdNetwork::CreateBanner(const std::string& adUnitId, const BannerPosition position) {
    m_Banners[adUnitId].position = position;
    ReportLoaded(InfoFor(AdFormat::Banner, adUnitId));
}

void ScriptedAdNetwork::SetBannerExtraParameter(const std::string& adUnitId, const std::string_view key,
                                                const std::string_view value) {
    m_Banners[adUnitId].extras[std::string(key)] = std::string(value);
}

void ScriptedAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) {
    m_Banners[adUnitId].background = color;
}

// Revenue is reported on the change from hidden to visible: showing twice in a row pays once,
// while show, hide, show pays twice. An unknown ad unit is ignored.
void ScriptedAdNetwork::ShowBanner(const std::string& adUnitId) {
    const auto it = m_Banners.find(adUnitId);
    if (it == m_Banners.end() || it->second.visible) return;
    it->second.visible = true;
    ReportRevenuePaid(InfoFor(AdFormat::Banner, adUnitId));
}

void ScriptedAdNetwork::HideBanner(const std::string& adUnitId) {
    if (const auto it = m_Banners.find(adUnitId); it != m_Banners.end()) it->second.visible = false;
}

// Keeps the 320 by 50 shape: a width of 640 gives a height of 100.
float ScriptedAdNetwork::GetAdaptiveBannerHeight(const float width) const {
    return width * (50.0f / 320.0f);
}

}  // namespace engine
