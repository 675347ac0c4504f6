#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// What one normal-mode level took the bot, from entering it to winning it.
struct LevelRecord {
    int level = 0;
    int monsterId = 0;        // the monster fought (a generated level's or a pick code's draw)
    int spinType = 0;         // as the level record names it (9998: a pattern drawn at each load)
    bool won = false;
    int attemptsLost = 0;     // attempts that ended in a loss (a second chance keeps the attempt going)
    int secondChances = 0;    // ads watched after running out of knives
    int resetOffers = 0;      // times the game offered to reset progress
    int throws = 0;
    std::uint64_t frames = 0; // frames played at this level (its popups included)
    int coinsEarned = 0;      // coins gained while at this level (its challenges included)
    int coinsSpent = 0;
    int coinsHeld = 0;        // at the win
    int chestsOpened = 0;
    int knifeId = 0;          // equipped at the win, with its level and damage
    int knifeLevel = 0;
    int knifeDamage = 0;
    int bestRarityOwned = 0;  // the rarest knife owned (1 common .. 5 legendary)
};

// The per-level log of a bot run: the bot reports its throws and the losses and second chances it
// answers; the rest is read off the profile each frame.
class LevelLog {
public:
    void Frame(int chestsOpenedSoFar);
    void Throw();
    void AttemptLost();
    void SecondChance();
    void ResetOffered();

    const std::vector<LevelRecord>& Records() const { return m_Records; }
    std::string ToJson() const;
    // False (logged) when the file cannot be written.
    bool Write(const std::string& path) const;

private:
    LevelRecord* Current();
    void Close(LevelRecord& record) const;

    std::vector<LevelRecord> m_Records;
    int m_LastLevel = 0;
    int m_LastCoins = -1;
    int m_LastChests = 0;
};

}  // namespace app
