/*
 * Works out the end state of a purchase or prize claim, stores it as a JSON note, then puts it
 * into effect. Commit and ClaimPrize only read the live data while building an Outcome; nothing is
 * changed until Note has stored it. Recover turns a note left by an earlier run back into an
 * Outcome and sends it through the same Apply, so both paths end alike.
 */
#include "data/PurchaseLedger.h"

#include <string>
#include <vector>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "data/LevelPrizeConfig.h"
#include "data/LevelPrizeData.h"
#include "data/PlayerData.h"
#include "data/UserKnifeConfig.h"
#include "data/UserKnifeData.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/runtime/Runtime.h"

namespace {

using Json = nlohmann::ordered_json;

engine::IPreferences& Store() {
    return *engine::Runtime::Current()->Platform().preferences;
}

// What a purchase or claim leaves behind, in absolute values.
struct Outcome {
    std::int32_t coin = 0;
    std::vector<UserKnifeData> knives;
    // The prize record and its place, when a level prize was claimed.
    std::int64_t prizeIndex = -1;
    LevelPrizeData prize;
};

Json ToJson(const Outcome& outcome) {
    Json note{{"Coin", outcome.coin}, {"Knives", outcome.knives}};
    // The comma puts both writes under the one condition, so a note has both prize keys or
    // neither; Recover counts on this when it reads Prize after finding only PrizeIndex.
    if (outcome.prizeIndex >= 0) note["PrizeIndex"] = outcome.prizeIndex, note["Prize"] = outcome.prize;
    return note;
}

// Writes the outcome into memory and the stores, then drops the note. Applying it again is harmless.
void Apply(PlayerData& player, UserKnifeConfig& knives, LevelPrizeConfig* prizes, const Outcome& outcome) {
    player.SetCoin(outcome.coin);
    for (const UserKnifeData& record : outcome.knives)
        if (UserKnifeData* owned = knives.GetKnifeDataById(record.KnifeId)) *owned = record;
    knives.SaveDataConfig();
    // The place is tested again because a note read back may come from a longer list; the coins
    // and knives still land when it no longer fits.
    if (prizes && outcome.prizeIndex >= 0 &&
        static_cast<std::size_t>(outcome.prizeIndex) < prizes->LevelPrizeList.size()) {
        prizes->LevelPrizeList[static_cast<std::size_t>(outcome.prizeIndex)] = outcome.prize;
        prizes->SaveDataConfig();
    }
    // This has to come last: with the note gone, a kill before the saves above would leave a
    // half-applied purchase that nothing could finish.
    Store().DeleteKey(PurchaseLedger::kPendingKey);
}

void Note(const Outcome& outcome) {
    Store().SetString(PurchaseLedger::kPendingKey, ToJson(outcome).dump());
}

}  // namespace

void PurchaseLedger::Commit(PlayerData& player, UserKnifeConfig& knives, const std::int32_t price,
                            const std::span<const RewardItem> pieces) {
    std::vector<UserKnifeData> records;
    records.reserve(pieces.size());
    for (const RewardItem& item : pieces) {
        const UserKnifeData* owned = knives.GetKnifeDataById(item.Id);
        if (!owned) continue;
        UserKnifeData* known = nullptr;
        // Entries for the same knife add up in one record. With 5 pieces owned, entries of 3 and 4
        // give 12; two separate records would each start from 5, and the later would overwrite the
        // earlier with 9.
        for (UserKnifeData& record : records)
            if (record.KnifeId == item.Id) known = &record;
        if (!known) known = &records.emplace_back(*owned);
        known->piece += item.number;
    }
    Outcome outcome;
    // The balance is not compared with the price here, so that check belongs to the caller; 100
    // coins at a price of 30 are noted as 70.
    outcome.coin = player.Coin() - price;
    outcome.knives = std::move(records);
    Note(outcome);
    Apply(player, knives, nullptr, outcome);
}

void PurchaseLedger::ClaimPrize(PlayerData& player, UserKnifeConfig& knives, LevelPrizeConfig& prizes,
                                const std::size_t prizeIndex, const std::int32_t coins,
                                const RewardItem* pieces, const bool unlockKnife) {
    if (prizeIndex >= prizes.LevelPrizeList.size()) return;
    Outcome outcome;
    outcome.coin = player.Coin() + coins;
    outcome.prizeIndex = static_cast<std::int64_t>(prizeIndex);
    // A copy, so the list itself stays unclaimed until the note is stored.
    outcome.prize = prizes.LevelPrizeList[prizeIndex];
    outcome.prize.IsReceived = true;
    if (pieces)
        if (const UserKnifeData* owned = knives.GetKnifeDataById(pieces->Id)) {
            UserKnifeData after = *owned;
            if (unlockKnife && after.KnifeLevel <= 0) {
                after.KnifeLevel = 1;
                // Unlocking uses up one of the pieces: a locked knife holding 2 that is paid 5
                // ends at level 1 with 6, while one already unlocked would end with 7.
                after.piece += pieces->number - 1;
            } else {
                after.piece += pieces->number;
            }
            outcome.knives.push_back(after);
        }
    Note(outcome);
    Apply(player, knives, &prizes, outcome);
}

void PurchaseLedger::Recover(PlayerData& player, UserKnifeConfig& knives, LevelPrizeConfig& prizes) {
    engine::IPreferences& store = Store();
    if (!store.HasKey(kPendingKey)) return;
    // With exceptions switched off, broken text comes back as a discarded value, which the next
    // test catches.
    const Json note = Json::parse(store.GetString(kPendingKey, ""), nullptr, false);
    if (note.is_discarded() || !note.is_object() || !note.contains("Coin") || !note.contains("Knives")) {
        spdlog::warn("An interrupted purchase could not be read; it is dropped");
        store.DeleteKey(kPendingKey);
        return;
    }
    try {
        Outcome outcome;
        outcome.coin = note.at("Coin").get<std::int32_t>();
        outcome.knives = note.at("Knives").get<std::vector<UserKnifeData>>();
        if (note.contains("PrizeIndex")) {
            outcome.prizeIndex = note.at("PrizeIndex").get<std::int64_t>();
            outcome.prize = note.at("Prize").get<LevelPrizeData>();
        }
        // The outcome is complete before this call, so a missing key or wrong type throws while
        // the profile is still untouched.
        Apply(player, knives, &prizes, outcome);
        spdlog::info("An interrupted purchase was completed");
    } catch (const Json::exception& error) {
        spdlog::warn("An interrupted purchase could not be read ({}); it is dropped", error.what());
        store.DeleteKey(kPendingKey);
    }
}
