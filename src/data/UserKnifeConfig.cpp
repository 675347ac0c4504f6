/*
 * Keeps the player's knife records, one per knife, in step with the knife catalogue.
 * CheckStoredList drops records that the catalogue does not know or that repeat a knife, and
 * CompleteWith adds the ones that are absent and brings levels into range. Neither saves; both
 * report what they changed, through the fault count or the return value, and SaveDataConfig writes
 * the list out.
 */
#include "data/UserKnifeConfig.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "data/AuthoredTable.h"
#include "data/DataController.h"
#include "data/KnifeConfig.h"
#include "data/StoredFaults.h"

namespace {
constexpr std::string_view kTableName = "UserKnifeConfig";
}

void UserKnifeConfig::LoadDataJsonFile() {
    DataJsonFile = authored_table::ReadDataJsonFile(kTableName);
    UpdateDataConfig();
}

// The pointer leads into the list itself, so changes through it are changes to the record; adding
// records or replacing the list makes it invalid.
UserKnifeData* UserKnifeConfig::GetKnifeDataById(const int value) {
    for (UserKnifeData& data : ListUserKnifeData)
        if (data.KnifeId == value) return &data;
    return nullptr;
}

const UserKnifeData* UserKnifeConfig::GetKnifeDataById(const int value) const {
    // Casting const away is sound because the other overload only searches, and the result is
    // const again on return.
    return const_cast<UserKnifeConfig*>(this)->GetKnifeDataById(value);
}

int UserKnifeConfig::GetHighestLevelKnifeIdWithConstraint(const std::span<const int> IdExclusives,
                                                          const KnifeConfig& knifeConfig) const {
    // The best score among the owned knives; on a tie the higher level, then the earlier in the list (the
    // first of a stable sort by level, highest first). One pass without a list: asking allocates nothing.
    const UserKnifeData* best = nullptr;
    int bestScore = 0;
    for (const UserKnifeData& data : ListUserKnifeData) {
        const bool excluded =
            std::find(IdExclusives.begin(), IdExclusives.end(), data.KnifeId) != IdExclusives.end();
        // Level 0 marks a knife the player does not own yet, so it cannot be chosen.
        if (excluded || data.KnifeLevel <= 0) continue;
        // Level times the rarity's number: level 3 at rarity 2 and level 2 at rarity 3 both score
        // 6, and the tie goes to the level 3 knife.
        const int score = data.KnifeLevel * static_cast<int>(knifeConfig.GetRarityById(data.KnifeId));
        if (!best || score > bestScore || (score == bestScore && data.KnifeLevel > best->KnifeLevel)) {
            best = &data;
            bestScore = score;
        }
    }
    // With no eligible knife the default id is returned, even if IdExclusives lists it.
    return best ? best->KnifeId : KnifeData::kDefaultKnifeId;
}

bool UserKnifeConfig::CompleteWith(const KnifeConfig& knifeConfig) {
    bool changed = false;
    for (const KnifeData& knife : knifeConfig.ListKnifeData) {
        UserKnifeData* record = GetKnifeDataById(knife.Id);
        if (!record) {
            // The default knife starts unlocked, so a new player has one to play with; the others
            // start locked with no pieces.
            const int level = knife.Id == KnifeData::kDefaultKnifeId ? 1 : 0;
            ListUserKnifeData.push_back({knife.Id, level, 0});
            spdlog::info("Knife {} had no ownership record; added at level {}", knife.Id, level);
            changed = true;
            continue;
        }
        const int clamped = std::clamp(record->KnifeLevel, 0, knife.MaxLevel());
        // Only a real change sets the flag, so a list already in order returns false.
        if (clamped != record->KnifeLevel) {
            spdlog::warn("Knife {} was at level {} of {}; set to {}", knife.Id, record->KnifeLevel,
                         knife.MaxLevel(), clamped);
            record->KnifeLevel = clamped;
            changed = true;
        }
    }
    return changed;
}

void UserKnifeConfig::CheckStoredList(const KnifeConfig& knifeConfig, StoredFaults& faults) {
    std::vector<UserKnifeData> kept;
    kept.reserve(ListUserKnifeData.size());
    for (UserKnifeData& data : ListUserKnifeData) {
        const KnifeData* knife = knifeConfig.GetKnifeDataById(data.KnifeId);
        if (!knife) {
            faults.Fault(fmt::format("knife {} is not in the catalogue; left out", data.KnifeId));
            continue;
        }
        // The first record of a knife wins, whatever a later one holds; the kept records stay in
        // file order.
        const bool seen = std::any_of(kept.begin(), kept.end(), [&](const UserKnifeData& other) {
            return other.KnifeId == data.KnifeId;
        });
        if (seen) {
            faults.Fault(fmt::format("knife {} has a second record; left out", data.KnifeId));
            continue;
        }
        if (data.KnifeLevel > knife->MaxLevel()) {
            faults.Fault(fmt::format("knife {} was at level {} of {}; set to {}", data.KnifeId,
                                     data.KnifeLevel, knife->MaxLevel(), knife->MaxLevel()));
            data.KnifeLevel = knife->MaxLevel();
        }
        kept.push_back(data);
    }
    ListUserKnifeData = std::move(kept);
}

void UserKnifeConfig::UpdateDataConfig() {
    authored_table::ParseInto(kTableName, DataJsonFile, ListUserKnifeData);
}

bool UserKnifeConfig::SaveDataConfig() const {
    // An error rather than a silent skip, because changes made in memory will be lost; refusing
    // here keeps the unreadable file from being overwritten.
    if (m_KeepStoredFile) {
        spdlog::error("Knife ownership is not saved: its stored file could not be read and is kept as it is");
        return false;
    }
    return DataController::WriteList(DataController::UserKnifeConfigPath, ListUserKnifeData);
}
