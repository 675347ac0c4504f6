/*
 * Forwards calls from the game to handlers that integrations attach at run time. A caller uses one
 * of the inline methods, which raises the matching HubEvent; the event copies its handler list
 * under a lock, then runs the copy on the calling thread before the method returns. A void event
 * without handlers does nothing, while an event with a bool result leaves its caller to choose the
 * answer for that case. The inline methods are const and change nothing in the hub.
 */
#pragma once

#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "services/HubEvent.h"

namespace engine {
// Forward declarations are enough, as the events below carry these types only by pointer or
// reference.
class GameObject;
struct Collision;
}  // namespace engine

// A hook point for integrations: events of ads, levels, connectivity and a few others, the
// network-reachability watcher (each edge reported once, the state found at the first frame included)
// and its own interstitial block timer. Nothing in the game raises or listens to these events.
class GameEvents : public engine::Component {
public:
    // Of the members here only isDebugLogging joins the field set; the other flags start from the
    // initialisers below.
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("isDebugLogging", &GameEvents::isDebugLogging);
    }

    static constexpr float kNextLevelDelaySeconds = 2.0f;
    static constexpr std::string_view kNextLevelDelayKey = "NextLevelDelay";

    // The hub woken last.
    static inline engine::ObjectRef<GameEvents> instance;

    bool isCallbackWhenOnline = false;
    bool isCallbackWhenOffline = false;
    // Authored: the engine's log writes while on.
    bool isDebugLogging = true;
    bool isBlockInter = false;

    // The events are public so that integrations can attach with Add, which returns the id that
    // Remove needs. The event holds a handler until Remove or Clear, so one that captures an
    // object must be removed before that object goes away.
    HubEvent<void()> event_on_start_online;
    HubEvent<void()> event_on_start_offline;
    // Object pointers are passed on as given, without a null check or any ownership; a handler
    // checks them itself and must not assume they outlive the call.
    HubEvent<void(engine::GameObject*)> event_on_object_spawn;
    HubEvent<void(engine::GameObject*, engine::GameObject*)> event_on_object_spawn_at_spawner;
    HubEvent<void(engine::GameObject*)> event_on_object_reach_target;
    HubEvent<void(int)> event_on_global_settings_update;
    HubEvent<void(const std::string&)> event_update_from_ui;
    HubEvent<void(const std::string&)> event_update_to_ui;
    HubEvent<void(int)> event_play_level;
    HubEvent<void(int)> event_win_level;
    HubEvent<void(int)> event_lose_level;
    HubEvent<void(const std::string&)> event_log_string;
    HubEvent<void()> event_open_app;
    HubEvent<void()> event_show_AOA;
    HubEvent<void()> event_call_inter;
    HubEvent<void()> event_show_inter;
    HubEvent<void()> event_call_reward;
    HubEvent<void()> event_show_reward;
    HubEvent<void()> event_rewarded;
    // Every attached handler runs, but the last answer wins: with two handlers answering true and
    // then false, the result is false.
    HubEvent<bool()> event_ads_show_inter;
    HubEvent<bool()> event_ads_show_reward;
    HubEvent<void()> event_ads_rewarded;
    HubEvent<void()> event_ads_close_reward;
    HubEvent<void()> event_ads_close_inter;
    // The events with and without an id are independent. Raising event_walkman_run_with_id does
    // not reach handlers of event_walkman_run, so an integration that wants both must attach to
    // both.
    HubEvent<void(int, engine::Vec3, float)> event_walkman_run_with_id;
    HubEvent<void(engine::Vec3, float)> event_walkman_run;
    HubEvent<void(int)> event_walkman_idle_with_id;
    HubEvent<void()> event_walkman_idle;
    HubEvent<void(int, engine::GameObject*, float, bool)> event_walkman_spray_with_id;
    HubEvent<void(engine::GameObject*, float, bool)> event_walkman_spray;
    HubEvent<void(int)> event_walkman_stopspray_with_id;
    HubEvent<void()> event_walkman_stopspray;
    HubEvent<void(int, float)> event_walkman_jump_with_id;
    HubEvent<void(float)> event_walkman_jump;
    // The collision reaches the handlers by reference; one that needs it after the call must copy
    // what it uses.
    HubEvent<void(int, const engine::Collision&)> event_walkman_collision;
    HubEvent<void(int)> event_firebutton_hold;
    HubEvent<void(int)> event_firebutton_release;
    HubEvent<bool(engine::GameObject*, engine::GameObject*)> isTwoObjectCompetitor;
    HubEvent<void(engine::GameObject*)> event_monster_attack;
    HubEvent<void(engine::GameObject*)> event_monster_attack_object;

    // Handlers run in the order they were added, and an exception from one skips the rest and
    // reaches the caller.
    void onObjectSpawn(engine::GameObject* o) const { event_on_object_spawn.Raise(o); }
    void onObjectSpawnAtSpawner(engine::GameObject* o, engine::GameObject* s) const {
        event_on_object_spawn_at_spawner.Raise(o, s);
    }
    void onObjectReachTarget(engine::GameObject* o) const { event_on_object_reach_target.Raise(o); }
    void onGlobalSettingsUpdate(int id) const { event_on_global_settings_update.Raise(id); }
    // Messages from and to the UI travel on separate events, so a handler of one can raise the
    // other without calling itself again.
    void updateFromUI(const std::string& key) const { event_update_from_ui.Raise(key); }
    void updateToUI(const std::string& key) const { event_update_to_ui.Raise(key); }
    void logEventPlayLevel(int level) const { event_play_level.Raise(level); }
    void logEventWinLevel(int level) const { event_win_level.Raise(level); }
    void logEventLostLevel(int level) const { event_lose_level.Raise(level); }
    void logEventString(const std::string& text) const { event_log_string.Raise(text); }
    void logEventOpenApp() const { event_open_app.Raise(); }
    void logEventShowAOA() const { event_show_AOA.Raise(); }
    void logEventCallInter() const { event_call_inter.Raise(); }
    void logEventShowInter() const { event_show_inter.Raise(); }
    void logEventCallReward() const { event_call_reward.Raise(); }
    void logEventShowReward() const { event_show_reward.Raise(); }
    // Raises event_rewarded, not event_ads_rewarded, and leaves the handlers attached, so they run
    // again at the next call.
    void logEventRewarded() const { event_rewarded.Raise(); }
    void onCloseRewardAd() const { event_ads_close_reward.Raise(); }
    void onCloseInterAd() const { event_ads_close_inter.Raise(); }
    // Direction and speed go through unchanged, neither normalised nor clamped.
    void walkManRunWithId(int id, engine::Vec3 direction, float speed) const {
        event_walkman_run_with_id.Raise(id, direction, speed);
    }
    void walkManRun(engine::Vec3 direction, float speed) const { event_walkman_run.Raise(direction, speed); }
    void walkManIdleWithId(int id) const { event_walkman_idle_with_id.Raise(id); }
    void walkManIdle() const { event_walkman_idle.Raise(); }
    void walkManSprayWithId(int id, engine::GameObject* o, float rate, bool on) const {
        event_walkman_spray_with_id.Raise(id, o, rate, on);
    }
    void walkManSpray(engine::GameObject* o, float rate, bool on) const {
        event_walkman_spray.Raise(o, rate, on);
    }
    void walkManStopSprayWithId(int id) const { event_walkman_stopspray_with_id.Raise(id); }
    void walkManStopSpray() const { event_walkman_stopspray.Raise(); }
    void walkManJumpWithId(int id, float height) const { event_walkman_jump_with_id.Raise(id, height); }
    void walkManJump(float height) const { event_walkman_jump.Raise(height); }
    void onWalkmanCollision(int id, const engine::Collision& c) const {
        event_walkman_collision.Raise(id, c);
    }
    void fireButtonHold(int id) const { event_firebutton_hold.Raise(id); }
    void fireButtonRelease(int id) const { event_firebutton_release.Raise(id); }
    // True when no handler answers.
    bool isTwoObjectCompetitorCheck(engine::GameObject* a, engine::GameObject* b) const {
        // Raise gives an empty optional without handlers, which becomes true here; a handler's
        // false is a real value and stays false.
        return isTwoObjectCompetitor.Raise(a, b).value_or(true);
    }
    // Raises event_monster_attack; event_monster_attack_object belongs to monsterAttackObject
    // below, and neither call raises the other.
    void onMonsterAttackHited(engine::GameObject* o) const { event_monster_attack.Raise(o); }
    void monsterAttackObject(engine::GameObject* o) const { event_monster_attack_object.Raise(o); }

    // False while the hub's block runs; else what the handler answers (false without one).
    bool showInterAd() const;
    bool showRewardAd() const;
    // Raises the rewarded event once, then forgets every handler of it (the hub's own block too).
    void onAdsRewarded();
    // The level controller's OnNextLevel 2 s of real time from now; a pending one is dropped.
    void OnNextLevelDelay();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void RestartBlockTimer();

    engine::Tween m_BlockTimer;
};
