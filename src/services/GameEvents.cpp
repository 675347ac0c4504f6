/*
 * Serves as a hub between game code and event handlers: callers ask for ads or report results
 * here, and the handlers attached to the events do the work. Update turns the polled network state
 * into online and offline events. A closed interstitial sets isBlockInter, and a timer clears it
 * after the gap.
 */
#include "services/GameEvents.h"

#include <spdlog/spdlog.h>

#include "core/Constant.h"
#include "core/Locator.h"
#include "core/TweenHandler.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "services/INextLevel.h"

void GameEvents::Awake() {
    // The game's log stays at the level the command line chose; off silences it.
    if (!isDebugLogging) spdlog::set_level(spdlog::level::off);
    engine::KeepScreenAwake(true);
    instance = this;
    const auto block = [self = engine::ObjectRef<GameEvents>(this)] {
        // The handler acts on the current instance, but only while the hub that registered it
        // still exists.
        GameEvents* hub = instance.Get();
        if (!hub || !self.Get()) return;
        hub->isBlockInter = true;
        hub->RestartBlockTimer();
    };
    event_ads_close_inter.Add(block);
    event_ads_rewarded.Add(block);
}

void GameEvents::Start() {
    event_open_app.Raise();
}

// Each edge once, the state found at the first frame included.
void GameEvents::Update() {
    if (GetRuntime().Platform().reachability->IsReachable()) {
        // Two flags let the first frame raise either event. Online, online, offline raises the
        // online event on frame 1, nothing on frame 2 and the offline event on frame 3.
        if (!isCallbackWhenOnline) {
            isCallbackWhenOnline = true;
            event_on_start_online.Raise();
        }
        isCallbackWhenOffline = false;
    } else {
        isCallbackWhenOnline = false;
        if (!isCallbackWhenOffline) {
            isCallbackWhenOffline = true;
            event_on_start_offline.Raise();
        }
    }
}

void GameEvents::RestartBlockTimer() {
    // Restarting drops the earlier timer, so the gap counts from the latest ad.
    m_BlockTimer.Kill();
    m_BlockTimer = GetRuntime()
                       .Tweens()
                       .DelayedCall(static_cast<float>(Constant::gapTimeInter),
                                    [self = engine::ObjectRef<GameEvents>(this)] {
                                        if (GameEvents* hub = self.Get()) hub->isBlockInter = false;
                                    })
                       .SetTarget(GetGameObject());
}

bool GameEvents::showInterAd() const {
    if (isBlockInter) return false;
    // If no handler gives an answer, the result is false, as if no ad was shown.
    return event_ads_show_inter.Raise().value_or(false);
}

// Rewarded ads skip the isBlockInter check.
bool GameEvents::showRewardAd() const {
    return event_ads_show_reward.Raise().value_or(false);
}

void GameEvents::onAdsRewarded() {
    event_ads_rewarded.Raise();
    event_ads_rewarded.Clear();
}

void GameEvents::OnNextLevelDelay() {
    // Clearing the key first means repeated calls leave one pending advance, timed from the last
    // call.
    TweenHandler::KillAllTween(kNextLevelDelayKey);
    TweenHandler::DeleteTweener(kNextLevelDelayKey);
    const engine::Tween call = GetRuntime().Tweens().DelayedCall(kNextLevelDelaySeconds, [] {
        // The level is looked up when the delay ends, so the one bound at that moment advances;
        // with none bound nothing happens.
        if (INextLevel* level = Locator::Get<INextLevel>()) level->OnNextLevel();
    });
    TweenHandler::AddTween(call, kNextLevelDelayKey);
}
