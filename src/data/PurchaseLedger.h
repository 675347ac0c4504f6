#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/RewardItem.h"

class LevelPrizeConfig;
class PlayerData;
class UserKnifeConfig;
struct LevelPrizeData;

// A purchase changes two stores, the profile's coins (preferences) and the knife records (their
// file), and must land whole. Its outcome, the balance after it and each touched knife's record after
// it, is written to the preferences store first; then it is applied and saved, and the note dropped.
// A start that finds a note applies it again: the values are absolute, so applying twice changes
// nothing, and a kill at any moment leaves either no charge or the whole purchase.
class PurchaseLedger {
public:
    static constexpr std::string_view kPendingKey = "PendingPurchase";

    // Charges `price` coins and adds each entry's `number` pieces to knife `Id`, saved as one step.
    // Entries naming no knife record are skipped. Raises no event: the caller tells the screens.
    static void Commit(PlayerData& player, UserKnifeConfig& knives, std::int32_t price,
                       std::span<const RewardItem> pieces);
    // A level prize claimed as one saved step: the prize at `prizeIndex` marked received, `coins` added
    // and `pieces` credited (a locked knife is first set to level 1 when `unlockKnife`).
    static void ClaimPrize(PlayerData& player, UserKnifeConfig& knives, LevelPrizeConfig& prizes,
                           std::size_t prizeIndex, std::int32_t coins, const RewardItem* pieces,
                           bool unlockKnife);
    // Finishes a purchase or claim a kill interrupted; nothing when there is none or its note does not
    // parse.
    static void Recover(PlayerData& player, UserKnifeConfig& knives, LevelPrizeConfig& prizes);
};
