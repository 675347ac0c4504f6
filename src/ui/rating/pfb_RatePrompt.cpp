/*
 * Hides itself on Awake and waits for RequestReview to show it. Either button plays the click and
 * hides the prompt, and the rate button then hands an address to the platform's URL opener.
 */
#include "ui/rating/pfb_RatePrompt.h"

#include <spdlog/spdlog.h>

#include "core/Locator.h"
#include "engine/runtime/Runtime.h"
#include "services/ServiceOptions.h"
#include "services/SoundManager.h"
#include "services/StoreSettings.h"

void pfb_RatePrompt::Awake() {
    UIBehavior::Awake();
    if (btnRate) btnRate->OnClick().AddListener([this] { OnRate(); });
    if (btnLater) btnLater->OnClick().AddListener([this] { OnLater(); });
    ActiveNormalPopup(false);
}

void pfb_RatePrompt::OnRate() {
    SoundManager::PlayClick();
    ActiveNormalPopup(false);
    const ServiceOptions* options = Locator::Get<ServiceOptions>();
    // The built-in address serves only when no ServiceOptions is registered.
    const std::string url = options ? options->storePageUrl : std::string(kStorePageUrl);
    spdlog::info("Opening the store page to rate the game");
    GetRuntime().Platform().urlOpener->OpenUrl(url);
}

void pfb_RatePrompt::OnLater() {
    SoundManager::PlayClick();
    ActiveNormalPopup(false);
}
