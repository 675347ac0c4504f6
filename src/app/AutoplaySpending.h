#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenePaths.h"

namespace engine {
class Runtime;
}

namespace app {

class ScenarioInput;
class BotDice;
struct PlayerModel;

// What the bot took from the collection during a run.
struct SpendingReport {
    int chests = 0;
    int unlocks = 0;
    int levelUps = 0;
    int prizes = 0;
    int coinGifts = 0;
    int finalKnife = 0;
    std::string finalKnifeName;
};

// The bot's spending, as a player would between levels: it claims level prizes when offered, opens the
// bag when it holds 1000 coins, a knife it can step, a better knife to equip or a ready coin gift, and
// there buys chests (ten at once from 10000), unlocks and levels knives, equips the best one and takes
// the gift when an ad is ready, as far as the player's habits (PlayerModel) go. Everything goes through
// the same input a finger gives.
class AutoplaySpending {
public:
    AutoplaySpending(engine::Runtime& runtime, ScenarioInput& input, const PlayerModel& habits, BotDice& dice);

    // One frame; true when it acted or a collection screen is up (no throwing then). `clickReady` says
    // the bot's click cadence allows a click this frame; ClickedThisFrame tells whether it made one.
    bool Step(bool clickReady);
    bool ClickedThisFrame() const { return m_Clicked; }

    SpendingReport Report() const;

private:
    bool Shown(std::string_view path) const;
    bool Click(std::string_view path);
    bool AnswerPrizePanel();
    bool ShopInBag();
    bool WantsToShop();
    bool WantsChest() const;
    // The coin gift is rolling and an ad is ready to pay it.
    bool GiftReady() const;
    // The knife to step next, or 0.
    int KnifeToStep() const;
    int BestOwnedKnife() const;
    // Brings the knife's page into view and previews it; true while that takes clicks or drags.
    bool ShowKnife(int knifeId);
    void CountChanges();

    engine::Runtime& m_Runtime;
    ScenePaths m_Paths;
    ScenarioInput& m_Input;
    const PlayerModel& m_Habits;
    BotDice& m_Dice;
    bool m_WantsGift = false;
    int m_GiftDecidedAt = 0;
    bool m_Clicked = false;
    bool m_ClickReady = false;
    int m_ShoppedAtLevel = 0;
    std::uint64_t m_Frame = 0;
    std::uint64_t m_WaitUntil = 0;
    SpendingReport m_Report;
    std::vector<int> m_Levels;
    int m_Received = -1;
    int m_LastCoins = -1;
};

}  // namespace app
