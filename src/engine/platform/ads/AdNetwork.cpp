/*
 * Carries ad events from the thread that raises them to the game's callbacks on the main thread. A
 * Report* call copies its arguments into a ring record through Post, which then queues one
 * main-thread item; that item takes the oldest record and calls the listener set at that moment.
 * The mutex covers the ring, its head and its count, while the callbacks belong to the main
 * thread. One record is pushed for each queued item, and before it, so the two stay in step.
 */
#include "engine/platform/ads/AdNetwork.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

#include "engine/core/MainThreadQueue.h"

namespace engine {

namespace {
// Indexes Listeners::formats, whose three entries match the enum values 0 to 2. A new AdFormat
// value needs a larger array, or the index runs past its end.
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
                            InlineFunction<void()> initialized) {
    // Looked up at delivery, not when the report is made: two Initialize calls that both report
    // before a drain run the second callback twice.
    m_Listeners->initialized = std::move(initialized);
    OnInitialize(sdkKey, userId);
}

void IAdNetwork::SetCallbacks(const AdFormat format, AdCallbacks callbacks) {
    m_Listeners->formats[Slot(format)] = std::move(callbacks);
}

void IAdNetwork::ShowMediationDebugger() {
    spdlog::info("ads: the {} network has no mediation debugger", PlatformName());
}

// Returns the record after the newest one. The caller holds the mutex until it has filled the
// record, which still has an earlier report's values so that its strings can reuse their buffers.
IAdNetwork::Delivery& IAdNetwork::Listeners::Push() {
    if (count == ring.size()) {
        // Full: unroll the ring so the oldest is first again, then make room at its end.
        std::rotate(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(head), ring.end());
        // With 4 records, head 1 and count 4, the ring grows to 5 and the new record lands at (0 +
        // 4) % 5 = 4. Without the rotation it would be (1 + 4) % 5 = 0, on top of the newest
        // waiting report.
        head = 0;
        ring.emplace_back();
    }
    return ring[(head + count++) % ring.size()];
}

void IAdNetwork::Listeners::DeliverOldest() {
    {
        // Held for the swap alone. A callback may call the network, whose reports lock this mutex
        // again, so holding it through the call would deadlock.
        const std::lock_guard lock(mutex);
        if (count == 0) return;
        std::swap(current, ring[head]);
        head = (head + 1) % ring.size();
        --count;
    }
    const Delivery& d = current;
    using Kind = Delivery::Kind;
    // Each case reads just the fields its Report* call filled; the others may be left over from
    // earlier reports.
    switch (d.kind) {
        case Kind::Initialized: {
            const auto callback = initialized;
            if (callback) callback();
            break;
        }
        case Kind::Loaded:
            Call(*this, d.format, &AdCallbacks::loaded, d.info);
            break;
        case Kind::LoadFailed:
            Call(*this, d.format, &AdCallbacks::loadFailed, d.adUnitId, d.error);
            break;
        case Kind::Displayed:
            Call(*this, d.format, &AdCallbacks::displayed, d.info);
            break;
        case Kind::DisplayFailed:
            Call(*this, d.format, &AdCallbacks::displayFailed, d.info, d.error);
            break;
        case Kind::Clicked:
            Call(*this, d.format, &AdCallbacks::clicked, d.info);
            break;
        case Kind::Hidden:
            Call(*this, d.format, &AdCallbacks::hidden, d.info);
            break;
        case Kind::RewardReceived:
            Call(*this, d.format, &AdCallbacks::rewardReceived, d.info, d.reward);
            break;
        case Kind::Expanded:
            Call(*this, d.format, &AdCallbacks::expanded, d.info);
            break;
        case Kind::Collapsed:
            Call(*this, d.format, &AdCallbacks::collapsed, d.info);
            break;
        case Kind::RevenuePaid:
            Call(*this, d.format, &AdCallbacks::revenuePaid, d.info);
            break;
    }
}

template <class Fill>
void IAdNetwork::Post(const Delivery::Kind kind, const AdFormat format, Fill fill) {
    {
        const std::lock_guard lock(m_Listeners->mutex);
        Delivery& d = m_Listeners->Push();
        d.kind = kind;
        d.format = format;
        fill(d);
    }
    // Posted after the record is in place; an item that ran first would find count 0 and leave the
    // record waiting for a later item. Items carry no record of their own: if threads A and B push
    // in that order but B posts first, B's item delivers A's report.
    m_MainThread.Post([weak = std::weak_ptr<Listeners>(m_Listeners)] {
        // The locked pointer keeps the listeners alive through the callback, even if it destroys
        // the network.
        if (const auto listeners = weak.lock()) listeners->DeliverOldest();
    });
}

void IAdNetwork::ReportInitialized() {
    Post(Delivery::Kind::Initialized, AdFormat::Interstitial, [](Delivery&) {});
}

void IAdNetwork::ReportLoaded(const AdInfo& info) {
    Post(Delivery::Kind::Loaded, info.format, [&](Delivery& d) { d.info = info; });
}

void IAdNetwork::ReportLoadFailed(const AdFormat format, const std::string& adUnitId, const AdError& error) {
    Post(Delivery::Kind::LoadFailed, format, [&](Delivery& d) {
        d.adUnitId = adUnitId;
        d.error = error;
    });
}

void IAdNetwork::ReportDisplayed(const AdInfo& info) {
    Post(Delivery::Kind::Displayed, info.format, [&](Delivery& d) { d.info = info; });
}

void IAdNetwork::ReportDisplayFailed(const AdInfo& info, const AdError& error) {
    Post(Delivery::Kind::DisplayFailed, info.format, [&](Delivery& d) {
        d.info = info;
        d.error = error;
    });
}

// The order decides the error: when another ad is showing and none is loaded, the listener gets
// AlreadyShowing, not NotReady.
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
    Post(Delivery::Kind::Clicked, info.format, [&](Delivery& d) { d.info = info; });
}

void IAdNetwork::ReportHidden(const AdInfo& info) {
    Post(Delivery::Kind::Hidden, info.format, [&](Delivery& d) { d.info = info; });
}

void IAdNetwork::ReportRewardReceived(const AdInfo& info, const AdReward& reward) {
    Post(Delivery::Kind::RewardReceived, info.format, [&](Delivery& d) {
        d.info = info;
        d.reward = reward;
    });
}

void IAdNetwork::ReportExpanded(const AdInfo& info) {
    Post(Delivery::Kind::Expanded, info.format, [&](Delivery& d) { d.info = info; });
}

void IAdNetwork::ReportCollapsed(const AdInfo& info) {
    Post(Delivery::Kind::Collapsed, info.format, [&](Delivery& d) { d.info = info; });
}

void IAdNetwork::ReportRevenuePaid(const AdInfo& info) {
    Post(Delivery::Kind::RevenuePaid, info.format, [&](Delivery& d) { d.info = info; });
}

}  // namespace engine
