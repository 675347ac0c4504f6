/*
 * Builds the analytics sink and one of two ad networks, then publishes them with the options
 * through the Locator. Callers see only IAdNetwork, whichever network was chosen.
 */
#include "composition/ServiceHost.h"

#include "core/Locator.h"
#include "engine/platform/ads/HouseAdNetwork.h"
#include "engine/platform/ads/ScriptedAdNetwork.h"
#include "engine/runtime/Runtime.h"

engine::HouseAdSettings ServiceHost::HousePromotions() {
    engine::HouseAdSettings settings;
    settings.interstitialCreatives = {"HouseAd_Knife", "HouseAd_Challenge", "HouseAd_Chest"};
    settings.rewardedCreatives = {"HouseAd_Chest", "HouseAd_Knife", "HouseAd_Challenge"};
    settings.bannerCreative = "HouseAd_Banner";
    // About what a mediated network takes to fill.
    settings.loadSeconds = 1.0f;
    return settings;
}

// Only the options are moved out of config here; the body still reads its ads choice and collector
// address.
ServiceHost::ServiceHost(engine::Runtime& runtime, Config config) : m_Options(std::move(config.options)) {
    engine::AnalyticsSettings analytics;
    analytics.folder = runtime.Platform().dataFolder.GetRoot();
    analytics.collectorUrl = std::move(config.analyticsCollectorUrl);
    m_Analytics = std::make_unique<engine::AnalyticsSink>(std::move(analytics));
    if (config.ads == Ads::Scripted) {
        auto scripted = std::make_unique<engine::ScriptedAdNetwork>(runtime.MainThread());
        // The raw pointer is taken before ownership passes to m_Network. It stays null with the
        // house network, and is valid only as long as the host.
        m_Scripted = scripted.get();
        m_Network = std::move(scripted);
    } else {
        m_Network = std::make_unique<engine::HouseAdNetwork>(runtime, HousePromotions());
    }
    Locator::Bind<engine::IAdNetwork>(*m_Network, *this);
    Locator::Bind<engine::AnalyticsSink>(*m_Analytics, *this);
    Locator::Bind<ServiceOptions>(m_Options, *this);
}

ServiceHost::~ServiceHost() {
    MarkDestroyed();
    // Unbound while the objects still exist: the members are destroyed after this body, so a
    // lookup cannot return one that is already gone.
    Locator::Unbind<engine::IAdNetwork>(*m_Network);
    Locator::Unbind<engine::AnalyticsSink>(*m_Analytics);
    Locator::Unbind<ServiceOptions>(m_Options);
}
