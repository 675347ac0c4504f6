#pragma once

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ISplashScreen.h"

// The loading screen over the start-up. It waits for the remote settings (StartLoad, once they are in or
// the first fetch failed), then fills its bar over timeFakeLoading seconds after a short delay, shows
// the percentage every frame, and fades out. On the first launch with the remote consent flag on it
// shows the consent notice, whose button closes the splash at once.
class SplashScreenIOS : public engine::Component, public ISplashScreen {
public:
    static constexpr float kStartDelaySeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.6f;
    static constexpr int kOverlaySortingOrder = 9000;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("OKButton", &SplashScreenIOS::OKButton)
            .Add("fill", &SplashScreenIOS::fill)
            .Add("textLoading", &SplashScreenIOS::textLoading)
            .Add("LoadingIOS", &SplashScreenIOS::LoadingIOS)
            .Add("canvasIOS", &SplashScreenIOS::canvasIOS)
            .Add("canvasGroupIOS", &SplashScreenIOS::canvasGroupIOS)
            .Add("notifGO", &SplashScreenIOS::notifGO)
            .Add("btnGotIt", &SplashScreenIOS::btnGotIt)
            .Add("timeFakeLoading", &SplashScreenIOS::timeFakeLoading);
    }

    void StartLoad() override;
    void IGotItPressed();
    void HideSplashScreenIOS();

    engine::GameObject* OKButton = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* textLoading = nullptr;
    engine::GameObject* LoadingIOS = nullptr;
    engine::Canvas* canvasIOS = nullptr;
    engine::CanvasGroup* canvasGroupIOS = nullptr;
    engine::GameObject* notifGO = nullptr;
    engine::Button* btnGotIt = nullptr;
    float timeFakeLoading = 3.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowPercent();

    bool m_Started = false;
    bool m_Hiding = false;
    int m_ShownPercent = -1;
    engine::Tween m_Fill;
    engine::Tween m_Fade;
};
