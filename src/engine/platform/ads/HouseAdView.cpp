/*
 * Runs the countdown of a house ad on screen and tells its listener about the reward, clicks and
 * the close. Begin starts in Counting, Update adds time until BecomeClosable, and the close
 * button, a script or the back key leads to Close. Refresh turns the phase and the time left into
 * captions and progress. Buttons, texts and badges are optional: a missing one is skipped.
 */
#include "engine/platform/ads/HouseAdView.h"

#include <cmath>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/EngineComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterAdComponents(ComponentRegistry& registry) {
    registry.Register<HouseAdView>("HouseAdView");
}

void HouseAdView::Awake() {
    if (Button* close = m_CloseButton.Get()) close->OnClick().AddListener([this] { RequestClose(); });
    if (Button* action = m_ActionButton.Get()) {
        action->OnClick().AddListener([this] {
            // Clicks count while the ad is Counting or Closable, not before Begin or after the
            // close.
            if (m_Phase != Phase::Idle && m_Phase != Phase::Closed && m_Listener) m_Listener->OnHouseAdClicked();
        });
    }
}

void HouseAdView::Begin(const AdFormat format, const float seconds, IHouseAdViewListener* listener) {
    m_Format = format;
    m_Seconds = seconds > 0.0f ? seconds : 0.0f;
    m_Elapsed = 0.0f;
    m_Phase = Phase::Counting;
    m_RewardEarned = false;
    // SecondsLeft never returns -1, so the next Refresh is sure to write the texts.
    m_ShownSeconds = -1;
    m_Listener = listener;
    if (GameObject* close = m_CloseButton ? &m_CloseButton->GetGameObject() : nullptr) close->SetActive(false);
    if (GameObject* notice = m_RewardNotice.Get()) notice->SetActive(false);
    if (GameObject* badge = m_CountdownBadge.Get()) badge->SetActive(true);
    Refresh();
    if (m_Seconds == 0.0f) BecomeClosable();
}

// Writes the first captions ahead of the show, such as "5" and "Reward in". The phase is Counting
// just for the Refresh call and is then restored, so no countdown starts; a running ad is left
// alone.
void HouseAdView::PrepareCaptions(const AdFormat format, const float seconds) {
    if (m_Phase != Phase::Idle && m_Phase != Phase::Closed) return;
    const Phase phase = m_Phase;
    m_Format = format;
    m_Seconds = seconds > 0.0f ? seconds : 0.0f;
    m_Elapsed = 0.0f;
    m_Phase = Phase::Counting;
    m_ShownSeconds = -1;
    Refresh();
    m_Phase = phase;
}

int HouseAdView::SecondsLeft() const {
    if (m_Phase != Phase::Counting) return 0;
    // Rounds up, so 4.2 of 5 seconds gone still shows 1 and a running countdown does not show 0.
    return static_cast<int>(std::ceil(m_Seconds - m_Elapsed));
}

void HouseAdView::Update() {
    if (m_Phase != Phase::Counting) return;
    // Unscaled time keeps the countdown going when the game's time scale is 0.
    m_Elapsed += GetTime().UnscaledDeltaTime();
    if (m_Elapsed >= m_Seconds) {
        BecomeClosable();
        return;
    }
    Refresh();
}

void HouseAdView::Refresh() {
    if (Image* progress = m_Progress.Get()) progress->SetFillAmount(m_Seconds > 0.0f ? m_Elapsed / m_Seconds : 1.0f);
    const int left = SecondsLeft();
    // The progress moves on every call, but the texts are set only when the whole second changes.
    if (left == m_ShownSeconds) return;
    m_ShownSeconds = left;
    const bool rewarded = m_Format == AdFormat::Rewarded;
    if (m_Phase == Phase::Counting) {
        m_Caption = std::to_string(left);
        m_Hint = rewarded ? "Reward in" : "Skip in";
    } else {
        m_Caption.clear();
        m_Hint = m_RewardEarned ? "Reward earned!" : "";
    }
    if (Text* text = m_CountdownText.Get()) text->SetText(m_Caption);
    if (Text* hint = m_HintText.Get()) hint->SetText(m_Hint);
}

void HouseAdView::BecomeClosable() {
    m_Elapsed = m_Seconds;
    m_Phase = Phase::Closable;
    if (GameObject* badge = m_CountdownBadge.Get()) badge->SetActive(false);
    if (m_CloseButton) m_CloseButton->GetGameObject().SetActive(true);
    if (m_Format == AdFormat::Rewarded) {
        // Set before Refresh, which picks the "Reward earned!" hint from it.
        m_RewardEarned = true;
        if (GameObject* notice = m_RewardNotice.Get()) notice->SetActive(true);
    }
    Refresh();
    // Last: the listener may act on the reward at once.
    if (m_RewardEarned && m_Listener) m_Listener->OnHouseAdRewardEarned();
}

bool HouseAdView::RequestClose() {
    if (m_Phase != Phase::Closable) return false;
    Close();
    return true;
}

// Also closes during the countdown, in which case a rewarded ad pays nothing.
void HouseAdView::CloseEarly() {
    if (m_Phase == Phase::Counting || m_Phase == Phase::Closable) Close();
}

void HouseAdView::Close() {
    // Changed before the listener is told, so a close requested from inside that call does nothing
    // and the ad closes once.
    m_Phase = Phase::Closed;
    if (m_Listener) m_Listener->OnHouseAdClosed();
}

// Leaving a rewarded ad early forfeits the reward, while a counting interstitial stays up; the
// result is true even then.
bool HouseAdView::OnBack() {
    if (m_Phase == Phase::Closable) {
        Close();
    } else if (m_Phase == Phase::Counting && m_Format == AdFormat::Rewarded) {
        CloseEarly();
    }
    return true;
}

}  // namespace engine
