#pragma once

#include <cstdint>
#include <string_view>

#include "app/AutoplayChallenges.h"
#include "app/AutoplaySpending.h"
#include "app/ScenarioInput.h"

namespace engine {
class Runtime;
class GameObject;
}  // namespace engine

namespace app {

// A bot that plays as a player would, through the same input a finger gives: it taps when the knife will
// land clear of the stuck knives and shields (reading the monster's turn and the stuck angles), and it
// answers the popups (watch an ad when one is ready, else play again; claim rewards; move on). Between
// levels it spends what it won (AutoplaySpending).
class AutoplayBot {
public:
    // Stops once `levelsToWin` levels are won.
    AutoplayBot(engine::Runtime& runtime, int levelsToWin);

    // Called after every frame.
    void Step();
    bool Done() const { return m_LevelsWon >= m_LevelsToWin; }

    int LevelsWon() const { return m_LevelsWon; }
    int LevelsLost() const { return m_LevelsLost; }
    int Throws() const { return m_Throws; }
    // The tutorial levels played and the challenges entered, won, lost and given up.
    const AutoplayChallenges& Challenges() const { return m_Challenges; }
    SpendingReport Spending() const { return m_Spending.Report(); }

private:
    bool AnswerHouseAd();
    bool AnswerPopups();
    void MaybeThrow();
    bool ThrowIsClear(float predictedRotation) const;
    bool Shown(std::string_view path) const;
    bool TryClick(std::string_view path);
    void CountResults();

    engine::Runtime& m_Runtime;
    ScenarioInput m_Input;
    AutoplayChallenges m_Challenges;
    AutoplaySpending m_Spending{m_Runtime, m_Input};
    int m_LevelsToWin;
    int m_LevelsWon = 0;
    int m_LevelsLost = 0;
    int m_Throws = 0;
    int m_LastLevel = 0;
    bool m_LossShown = false;
    std::uint64_t m_Frame = 0;
    std::uint64_t m_LastThrowFrame = 0;
    std::uint64_t m_LastClickFrame = 0;
    std::uint64_t m_WaitingSince = 0;
    float m_LastRotation = 0.0f;
    bool m_HasLastRotation = false;
    float m_DegreesPerFrame = 0.0f;
};

}  // namespace app
