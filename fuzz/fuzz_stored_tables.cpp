// The player's stored tables (knife ownership, level prizes, challenge rewards) as the game reads them at
// start-up: the first byte picks the file, the rest is its text. Whatever the text, the lists that come
// out hold the promises the rest of the game relies on.

#include <algorithm>
#include <fstream>
#include <set>

#include "FuzzRuntime.h"
#include "data/DataController.h"
#include "data/KnifeConfig.h"
#include "data/LevelPrizeConfig.h"
#include "data/RewardItem.h"
#include "data/UserKnifeConfig.h"

namespace {

// Built once, on the first input, and shared by each later one. The first call comes after
// fuzz::GameRuntime() and before the data folder is emptied.
const KnifeConfig& Catalogue() {
    static const KnifeConfig catalogue = [] {
        KnifeConfig knives;
        knives.LoadDataJsonFile();
        return knives;
    }();
    return catalogue;
}

// Follows the order the check depends on: read the records, check them together with the faults
// found while reading, then complete the list from the catalogue.
void CheckKnives(const KnifeConfig& catalogue) {
    StoredList<UserKnifeData> stored =
        DataController::ReadRecords<UserKnifeData>(DataController::UserKnifeConfigPath);
    UserKnifeConfig user;
    user.ListUserKnifeData = std::move(stored.records);
    user.CheckStoredList(catalogue, stored.faults);
    user.CompleteWith(catalogue);
    std::set<int> ids;
    for (const UserKnifeData& data : user.ListUserKnifeData) {
        const KnifeData* knife = catalogue.GetKnifeDataById(data.KnifeId);
        // insert().second is false for an id already seen, so a duplicate fails here. The null
        // test has to come before the level check, which dereferences knife.
        fuzz::Require(knife != nullptr && ids.insert(data.KnifeId).second);
        fuzz::Require(data.KnifeLevel >= 0 && data.KnifeLevel <= knife->MaxLevel());
        fuzz::Require(data.piece >= 0 && data.piece <= StoredFaults::kMaxCount);
    }
    // The ids are known and distinct by now, so equal sizes mean no catalogue knife lacks a
    // record.
    fuzz::Require(ids.size() == catalogue.ListKnifeData.size());
}

void CheckPrizes(const KnifeConfig& catalogue) {
    StoredList<LevelPrizeData> stored =
        DataController::ReadRecords<LevelPrizeData>(DataController::LevelPrizeConfigPath);
    LevelPrizeConfig prizes;
    prizes.LevelPrizeList = std::move(stored.records);
    prizes.CheckStoredList(catalogue, stored.faults);
    for (std::size_t i = 0; i < prizes.LevelPrizeList.size(); ++i) {
        const LevelPrizeData& prize = prizes.LevelPrizeList[i];
        fuzz::Require(prize.LevelUnlock >= 1 && prize.NumberPrize >= 1);
        // A coin prize skips the lookup; for other prizes IdPrize must be a catalogue knife.
        fuzz::Require(prize.IsCoinPrize() || catalogue.GetKnifeDataById(prize.IdPrize));
        // Levels must rise strictly: 3, 5, 5 fails at the third entry. Testing i == 0 first keeps
        // i - 1 from wrapping around.
        fuzz::Require(i == 0 || prize.LevelUnlock > prizes.LevelPrizeList[i - 1].LevelUnlock);
    }
}

void CheckRewards() {
    const auto rewards = DataController::ReadList<RewardItem>(DataController::RewardChallengeModePath);
    // No list at all is an accepted outcome; only a list that was read has to keep the ranges
    // below.
    if (!rewards) return;
    for (const RewardItem& item : *rewards) {
        const auto type = static_cast<int>(item.REWARD_TYPE);
        fuzz::Require(type >= 1 && type <= 5 && item.Id >= 0);
        fuzz::Require(item.number >= 1 && item.number <= StoredFaults::kMaxCount);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    engine::Runtime& runtime = fuzz::GameRuntime();
    const KnifeConfig& catalogue = Catalogue();
    // The selector byte and size - 1 below both need at least one byte.
    if (size == 0) return 0;
    constexpr std::string_view kFiles[] = {DataController::UserKnifeConfigPath,
                                           DataController::LevelPrizeConfigPath,
                                           DataController::RewardChallengeModePath};
    // A byte of 7 gives 7 % 3 = 1, the level prizes. The checks below rely on the order of kFiles.
    const std::size_t which = data[0] % std::size(kFiles);
    const std::filesystem::path folder = runtime.Platform().dataFolder.GetRoot();
    // Clears what an earlier input left, so a result depends on this input alone.
    fuzz::EmptyFolder(folder);
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a check reads it.
    std::ofstream(folder / kFiles[which], std::ios::binary) << fuzz::Text(data + 1, size - 1);
    if (which == 0) CheckKnives(catalogue);
    if (which == 1) CheckPrizes(catalogue);
    if (which == 2) CheckRewards();
    return 0;
}
