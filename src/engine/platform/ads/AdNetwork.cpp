#include "engine/platform/ads/AdNetwork.h"

#include <spdlog/spdlog.h>

#include "engine/core/MainThreadQueue.h"

namespace engine {

namespace {
std::size_t Slot(const AdFormat format) {
    return static_cast<std::size_t>(format);
}

// Calls a copy: the listener may replace its own callbacks while it runs.
template <class Listeners, class Member, class... Args>
void Call(Listeners& listeners, const AdFormat format, Member member, const Args&... args) {
    const auto callback = listeners.formats[Slot(format)].*member;
    if (callback) callback(args...);
}
}  // namespace

IAdNetwork::IAdNetwork(MainThreadQueue& mainThread)
    : m_MainThread(mainThread), m_Listeners(std::make_shared<Listeners>()) {}

IAdNetwork::~IAdNetwork() = default;

void IAdNetwork::Initialize(const std::string_view sdkKey, const std::string_view userId,
                            std::function<void()> initialized) {
    m_Listeners->initialized = std::move(initialized);
    OnInitialize(sdkKey, userId);
}

void IAdNetwork::SetCallbacks(const AdFormat format, AdCallbacks callbacks) {
    m_Listeners->formats[Slot(format)] = std::move(callbacks);
}

void IAdNetwork::ShowMediationDebugger() {
    spdlog::info("ads: the {} network has no mediation debugger", PlatformName());
}

void IAdNetwork::Post(std::function<void(Listeners&)> deliver) {
    m_MainThread.Post([weak = std::weak_ptr<Listeners>(m_Listeners), deliver = std::move(deliver)] {
        if (const auto listeners = weak.lock()) deliver(*listeners);
    });
}

void IAdNetwork::ReportInitialized() {
    Post([](Listeners& l) {
        const auto initialized = l.initialized;
        if (initialized) initialized();
    });
}

void IAdNetwork::ReportLoaded(const AdInfo& info) {
    Post([info](Listeners& l) { Call(l, info.format, &AdCallbacks::loaded, info); });
}

void IAdNetwork::ReportLoadFailed(const AdFormat format, const std::string& adUnitId, const AdError& error) {
    Post([format, adUnitId, error](Listeners& l) { Call(l, format, &AdCallbacks::loadFailed, adUnitId, error); });
}

void IAdNetwork::ReportDisplayed(const AdInfo& info) {
    Post([info](Listeners& l) { Call(l, info.format, &AdCallbacks::displayed, info); });
}

void IAdNetwork::ReportDisplayFailed(const AdInfo& info, const AdError& error) {
    Post([info, error](Listeners& l) { Call(l, info.format, &AdCallbacks::displayFailed, info, error); });
}

bool IAdNetwork::MayShow(const AdInfo& info, const bool anotherShowing, const bool ready) {
    if (anotherShowing) {
        ReportDisplayFailed(info, {AdError::Code::AlreadyShowing, "another ad is showing"});
        return false;
    }
    if (!ready) {
        ReportDisplayFailed(info, {AdError::Code::NotReady, "no ad is loaded"});
        return false;
    }
    return true;
}

void IAdNetwork::ReportClicked(const AdInfo& info) {
    Post([info](Listeners& l) { Call(l, info.format, &AdCallbacks::clicked, info); });
}

void IAdNetwork::ReportHidden(const AdInfo& info) {
    Post([info](Listeners& l) { Call(l, info.format, &AdCallbacks::hidden, info); });
}

void IAdNetwork::ReportRewardReceived(const AdInfo& info, const AdReward& reward) {
    Post([info, reward](Listeners& l) { Call(l, info.format, &AdCallbacks::rewardReceived, info, reward); });
}

void IAdNetwork::ReportExpanded(const AdInfo& info) {
    Post([info](Listeners& l) { Call(l, info.format, &AdCallbacks::expanded, info); });
}

void IAdNetwork::ReportCollapsed(const AdInfo& info) {
    Post([info](Listeners& l) { Call(l, info.format, &AdCallbacks::collapsed, info); });
}

void IAdNetwork::ReportRevenuePaid(const AdInfo& info) {
    Post([info](Listeners& l) { Call(l, info.format, &AdCallbacks::revenuePaid, info); });
}

}  // namespace engine
