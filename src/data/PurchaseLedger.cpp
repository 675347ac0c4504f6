#include "data/PurchaseLedger.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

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

// Writes the outcome into memory and both stores. Absolute values: applying it again is harmless.
void Apply(PlayerData& player, UserKnifeConfig& knives, const std::int32_t coin,
           const std::vector<UserKnifeData>& records) {
    player.SetCoin(coin);
    for (const UserKnifeData& record : records)
        if (UserKnifeData* owned = knives.GetKnifeDataById(record.KnifeId)) *owned = record;
    knives.SaveDataConfig();
    Store().DeleteKey(PurchaseLedger::kPendingKey);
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
        for (UserKnifeData& record : records)
            if (record.KnifeId == item.Id) known = &record;
        if (!known) known = &records.emplace_back(*owned);
        known->piece += item.number;
    }
    const std::int32_t coin = player.Coin() - price;
    Store().SetString(kPendingKey, Json{{"Coin", coin}, {"Knives", records}}.dump());
    Apply(player, knives, coin, records);
}

void PurchaseLedger::Recover(PlayerData& player, UserKnifeConfig& knives) {
    engine::IPreferences& store = Store();
    if (!store.HasKey(kPendingKey)) return;
    const Json note = Json::parse(store.GetString(kPendingKey, ""), nullptr, false);
    if (note.is_discarded() || !note.is_object() || !note.contains("Coin") || !note.contains("Knives")) {
        spdlog::warn("An interrupted purchase could not be read; it is dropped");
        store.DeleteKey(kPendingKey);
        return;
    }
    try {
        const auto records = note.at("Knives").get<std::vector<UserKnifeData>>();
        Apply(player, knives, note.at("Coin").get<std::int32_t>(), records);
        spdlog::info("An interrupted purchase was completed");
    } catch (const Json::exception& error) {
        spdlog::warn("An interrupted purchase could not be read ({}); it is dropped", error.what());
        store.DeleteKey(kPendingKey);
    }
}
