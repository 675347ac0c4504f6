/*
 * Runs the loading screen from a fake progress bar. Awake resets the bar and may switch the splash
 * off, StartLoad begins the fill tween once, and Update turns the current fill into text. The end
 * of the fill and the notice's button both lead to HideSplashScreenIOS, which fades the splash and
 * then deactivates it.
 */
#include "ui/splash/SplashScreenIOS.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Constant.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "services/ServiceOptions.h"

void SplashScreenIOS::Awake() {
    // The game runs a single scene: nothing to keep across scene loads.
    if (btnGotIt) btnGotIt->OnClick().AddListener([this] { IGotItPressed(); });
    if (notifGO) notifGO->SetActive(false);
    if (fill) fill->SetFillAmount(0.0f);
    const ServiceOptions* options = Locator::Get<ServiceOptions>();
    // An inactive LoadingIOS also makes StartLoad return at once, so the first-launch flag is then
    // left untouched.
    if (LoadingIOS && (!options || !options->showSplash)) LoadingIOS->SetActive(false);
    ShowPercent();
}

void SplashScreenIOS::StartLoad() {
    if (m_Started || !LoadingIOS || !LoadingIOS->ActiveSelf()) return;
    m_Started = true;
    if (fill) {
        // The cubic ease starts slowly: halfway through the fill time the bar stands at 0.5 cubed,
        // 0.125, which is shown as 13 %.
        m_Fill = engine::TweenFillAmount(*fill, 1.0f, timeFakeLoading)
                     .SetDelay(kStartDelaySeconds)
                     .SetEase(engine::Ease::InCubic)
                     .OnComplete([self = engine::ObjectRef<SplashScreenIOS>(this)] {
                         // The component may be gone when the tween ends, so the callback goes
                         // through an ObjectRef and not a bare pointer.
                         if (SplashScreenIOS* splash = self.Get()) splash->HideSplashScreenIOS();
                     });
    }
    PlayerData* profile = Locator::Get<PlayerData>();
    const bool ask = Constant::enableAskGDPRPopup && profile && profile->IsFirstOpenGame();
    if (notifGO) notifGO->SetActive(ask);
    // Cleared as soon as the notice is shown, not when its button is pressed.
    if (ask) profile->SetIsFirstOpenGame(false);
}

void SplashScreenIOS::Update() {
    ShowPercent();
}

// "{0:F0} %": the whole per-cent, rounded half away from zero.
void SplashScreenIOS::ShowPercent() {
    if (!textLoading) return;
    const float amount = fill ? std::clamp(fill->FillAmount(), 0.0f, 1.0f) : 0.0f;
    const int percent = static_cast<int>(std::lround(amount * 100.0f));
    // Update calls this every frame, so the text is set only when the whole number changes. The
    // initial -1 matches no percentage and lets the first 0 % through.
    if (percent == m_ShownPercent) return;
    m_ShownPercent = percent;
    char text[16];
    std::snprintf(text, sizeof text, "%d %%", percent);
    textLoading->SetText(text);
}

void SplashScreenIOS::IGotItPressed() {
    HideSplashScreenIOS();
}

void SplashScreenIOS::HideSplashScreenIOS() {
    // The bar can fill up while a fade begun by the button is running; m_Hiding keeps that second
    // call from starting another fade.
    if (!LoadingIOS || !LoadingIOS->ActiveInHierarchy() || m_Hiding) return;
    m_Hiding = true;
    if (canvasIOS) canvasIOS->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceOverlay);
    spdlog::info("Hide splash screen");
    const auto done = [self = engine::ObjectRef<SplashScreenIOS>(this)] {
        SplashScreenIOS* splash = self.Get();
        if (!splash) return;
        splash->m_Fill.Kill();
        splash->StopAllRoutines();
        if (splash->LoadingIOS) splash->LoadingIOS->SetActive(false);
    };
    // With no group to fade, the splash is taken down in the same call.
    if (!canvasGroupIOS) {
        done();
        return;
    }
    // The game under it is usable as the splash fades.
    canvasGroupIOS->SetBlocksRaycasts(false);
    m_Fade = engine::TweenAlpha(*canvasGroupIOS, 0.0f, kFadeSeconds).OnComplete(done);
}
