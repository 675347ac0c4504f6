#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/platform/ads/AdNetwork.h"
#include "engine/platform/ads/HouseAdNetwork.h"
#include "engine/platform/analytics/AnalyticsSink.h"
#include "services/ServiceOptions.h"

namespace engine {
class Runtime;
class ScriptedAdNetwork;
}  // namespace engine

// The services' platform objects of one boot: the ad network, the analytics sink and the services'
// options, bound in the Locator for as long as the host lives. The application creates it right after
// the runtime and destroys it before the runtime goes (the house network draws in the runtime's scene).
class ServiceHost final : public engine::Object {
public:
    enum class Ads {
        // The game's own promotions, drawn over everything (the desktop).
        House,
        // Nothing happens by itself: a scenario drives the network.
        Scripted,
    };
    struct Config {
        Ads ads = Ads::House;
        ServiceOptions options;
        // An http(s) analytics collector; empty = the local log only.
        std::string analyticsCollectorUrl;
    };

    // The creatives of the house network.
    static engine::HouseAdSettings HousePromotions();

    ServiceHost(engine::Runtime& runtime, Config config);
    ~ServiceHost() override;

    engine::IAdNetwork& Network() { return *m_Network; }
    // The scripted network, when this host runs one.
    engine::ScriptedAdNetwork* Scripted() const { return m_Scripted; }
    engine::AnalyticsSink& Analytics() { return *m_Analytics; }
    const ServiceOptions& Options() const { return m_Options; }

private:
    ServiceOptions m_Options;
    std::unique_ptr<engine::AnalyticsSink> m_Analytics;
    std::unique_ptr<engine::IAdNetwork> m_Network;
    engine::ScriptedAdNetwork* m_Scripted = nullptr;
};
