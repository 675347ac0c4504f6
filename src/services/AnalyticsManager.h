#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/analytics/AnalyticsRecord.h"

// The game's analytics: its event names and the logging calls. Events go to the analytics sink the
// composition binds in the Locator (JSON lines in the data folder, an optional collector); with none
// bound (unit tests) an event is only counted. The counts by name serve the scenario's `expect event`.
// Main thread only.
class AnalyticsManager {
public:
    // A name ending in "_" takes a decimal number appended without a separator.
    static constexpr std::string_view m_level_start = "level_start_";
    static constexpr std::string_view m_level_end = "level_end";
    static constexpr std::string_view level_inter_show = "level_inter_show_";
    static constexpr std::string_view level_reward_show = "level_reward_show_";
    static constexpr std::string_view reward_click = "reward_click";
    static constexpr std::string_view reward_show = "reward_show";
    static constexpr std::string_view inter_show = "inter_show";
    static constexpr std::string_view weapon_choice_ID = "weaponchoice_id_";
    static constexpr std::string_view weaponbuy = "weaponbuy";
    static constexpr std::string_view weaponsuccess = "weaponsuccess";
    static constexpr std::string_view reset_level_all = "reset_level_all";
    static constexpr std::string_view reward_reset_click = "reward_reset_click";
    static constexpr std::string_view reward_bag_click = "reward_bag_click";
    static constexpr std::string_view level_unlock_claim = "level_unlock_claim_";
    static constexpr std::string_view challenge_click = "challenge_click";
    static constexpr std::string_view bonus_mode_click = "bonus_mode_click";
    static constexpr std::string_view ghost_mode_click = "ghost_mode_click";
    static constexpr std::string_view bonus_reward_click = "bonus_reward_click";
    static constexpr std::string_view m_level_tutorial = "level_tutorial_";
    static constexpr std::string_view m_Show_Inter = "Show_inter";
    // The ad revenue reports.
    static constexpr std::string_view ad_max = "ad_max";
    static constexpr std::string_view ad_impression = "ad_impression";

    // The constraint keys already used in this run.
    static inline std::vector<std::string> Constraints;

    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName, std::string_view ParameterName,
                         std::string_view ParameterValue);
    // The event named `prefix` followed by `number` ("level_start_" and 12: "level_start_12"), the name
    // written in place rather than built as a string.
    static void LogNumberedEvent(std::string_view prefix, std::int64_t number);
    // An event with several typed parameters (the revenue reports).
    static void LogEvent(std::string_view eventName, std::span<const engine::AnalyticsParam> parameters);
    // Log only the first time this constraint key is used in the run.
    static void LogEventConstraint(std::string_view EventName, std::string_view ConstraintExclusive);
    static void LogEventConstraint(std::string_view EventName, std::string_view ParameterName,
                                   std::string_view ParameterValue, std::string_view ConstraintExclusive);

    // How many times `name` was logged since the last Reset.
    static std::size_t EventCount(std::string_view name);
    // Forgets the counts and the constraint keys (a new boot of the game).
    static void Reset();

private:
    // Adds the key; false when it was there already.
    static bool TakeConstraint(std::string_view key);
};
