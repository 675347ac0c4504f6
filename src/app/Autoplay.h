#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/AutoplayChallenges.h"
#include "app/AutoplaySpending.h"
#include "app/LevelLog.h"
#include "app/PlayerModel.h"
#include "app/ScenarioInput.h"
#include "app/ScenePaths.h"

namespace engine {
class Runtime;
class GameObject;
}  // namespace engine

namespace app {

// A bot that plays as a player of the given skill would, through the same input a finger gives: it
// reads the stuck knives and shields off the screen (with the player's error), judges where they will be
// when a tap decided now lands (the player's reaction time), and taps with the player's jitter once the
// gap is clear or its patience runs out. It answers the popups (watching an ad as often as the player
// would, else playing again; claiming rewards; moving on) and between levels spends what it won
// (AutoplaySpending). Every level it plays goes into its LevelLog.
class AutoplayBot {
public:
    // Stops once `levelsToWin` levels are won. `seed` drives the player's own errors and choices.
    AutoplayBot(engine::Runtime& runtime, int levelsToWin, const PlayerModel& model = ExpertPlayer(),
                std::uint64_t seed = 1);

    // Called after every frame.
    void Step();
    bool Done() const { return m_LevelsWon >= m_LevelsToWin; }

    int LevelsWon() const { return m_LevelsWon; }
    int LevelsLost() const { return m_LevelsLost; }
    int Throws() const { return m_Throws; }
    // The tutorial levels played and the challenges entered, won, lost and given up.
    const AutoplayChallenges& Challenges() const { return m_Challenges; }
    SpendingReport Spending() const { return m_Spending.Report(); }
    const LevelLog& Levels() const { return m_Log; }

private:
    bool AnswerHouseAd();
    bool AnswerPopups();
    void MaybeThrow();
    // The gap where the knife will meet the rim, `turnDegrees` of monster turn from now.
    bool ThrowIsClear(float turnDegrees);
    void WatchSatellites();
    bool SatellitesClear(float frames) const;
    float Room() const;
    bool MaybeSwap();
    void WatchNewAttempt();
    bool Shown(std::string_view path) const;
    bool TryClick(std::string_view path);
    void CountResults();

    engine::Runtime& m_Runtime;
    ScenePaths m_Paths;
    PlayerModel m_Model;
    BotDice m_Dice;
    ScenarioInput m_Input;
    AutoplayChallenges m_Challenges;
    AutoplaySpending m_Spending{m_Runtime, m_Input, m_Model, m_Dice};
    LevelLog m_Log;
    int m_LevelsToWin;
    int m_LevelsWon = 0;
    int m_LevelsLost = 0;
    int m_Throws = 0;
    int m_LastLevel = 0;
    bool m_LossShown = false;
    bool m_ResetShown = false;
    // The popup answered last (index in the answer list) and whether the player watches its ad.
    int m_PopupUp = -1;
    bool m_WatchesThisAd = false;
    bool m_SwapWanted = false;
    // A tap decided and on its way (the frame it lands).
    std::optional<std::uint64_t> m_TapAt;
    // The player's reading errors: per stuck knife and shield (in list order), and of the spin speed.
    const void* m_SeenMonster = nullptr;
    std::vector<float> m_KnifeErrors;
    std::vector<float> m_ShieldErrors;
    struct SeenSatellite {
        std::optional<float> angle;  // on screen, last frame
        std::optional<float> error;
        float degreesPerFrame = 0.0f;
    };
    std::vector<SeenSatellite> m_Satellites;
    float m_SpinError = 0.0f;
    std::uint64_t m_Frame = 0;
    std::uint64_t m_LastThrowFrame = 0;
    std::uint64_t m_LastClickFrame = 0;
    std::uint64_t m_WaitingSince = 0;
    float m_LastRotation = 0.0f;
    bool m_HasLastRotation = false;
    float m_DegreesPerFrame = 0.0f;
};

}  // namespace app
