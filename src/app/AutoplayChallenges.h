#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/ScenarioInput.h"
#include "app/ScenePaths.h"
#include "core/GameEnums.h"

namespace engine {
class Runtime;
}
class MonsterController;

namespace app {

// The bot's part in the tutorial and the challenges, as a player would play them: it follows the
// tutorial overlay's highlight, and from level 30 on enters each of the five challenge modes once
// (from the HUD's challenge button; a watch-to-play entry after its rewarded ad), plays it to its end
// and claims the rewards. One mode (slime) it gives up from the HUD after that mode's first won level,
// so the give-up warning is played too.
class AutoplayChallenges {
public:
    static constexpr int kFirstChallengeLevel = 30;
    static constexpr int kModes = 5;

    AutoplayChallenges(engine::Runtime& runtime, ScenarioInput& input);

    // After every frame; true when it acted (the bot then does nothing else this frame).
    bool Step(std::uint64_t frame);

    // Tutorial levels are won on weak points: there the bot waits for one to turn to the impact point
    // (`impactDegrees`, in the monster's own frame).
    static bool WantsWeakPoint();
    static bool HitsWeakPoint(const MonsterController& monster, float impactDegrees);

    int TutorialLevels() const { return m_TutorialLevels; }
    int ChallengesPlayed() const { return m_Played; }
    int ChallengesWon() const { return m_Won; }
    int ChallengesLost() const { return m_Lost; }
    int ChallengesGivenUp() const { return m_GivenUp; }

private:
    void CountTutorial();
    bool FollowOverlay();
    bool ClaimChallengeEnd();
    void NoteChallengeStart();
    bool EnterNextChallenge();
    bool GiveUpWhenPlanned();
    bool Shown(std::string_view path) const;
    bool Click(std::string_view path);
    bool LevelIsLive() const;

    engine::Runtime& m_Runtime;
    ScenePaths m_Paths;
    ScenarioInput& m_Input;
    std::uint64_t m_Frame = 0;
    std::uint64_t m_LastClickFrame = 0;
    std::uint64_t m_LastWaitFrame = 0;
    std::array<bool, kModes> m_Entered{};
    // The entry pressed whose mode has not started yet (-1: none).
    int m_Chosen = -1;
    int m_WatchTries = 0;
    bool m_InChallenge = false;
    bool m_GivingUp = false;
    GAME_MODE m_Mode = GAME_MODE::NORMAL_MODE;
    int m_LastTutorialLevel = -1;
    int m_TutorialLevels = 0;
    int m_Played = 0;
    int m_Won = 0;
    int m_Lost = 0;
    int m_GivenUp = 0;
};

}  // namespace app
