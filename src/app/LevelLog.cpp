/*
 * Builds a list of per-level records by comparing the profile's level and coins and the chest
 * total with their values on the previous frame. Frame opens a record when the level changes and
 * closes the last one when the level went up; the event methods add to the record still open.
 * Since coins and chests are counted as differences, Frame has to run regularly for a change to
 * land on the right level. ToJson and Write turn the list into a file.
 */
#include "app/LevelLog.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "engine/platform/AtomicFile.h"
#include "gameplay/GameController.h"

namespace app {

LevelRecord* LevelLog::Current() {
    if (m_Records.empty() || m_Records.back().won) return nullptr;
    return &m_Records.back();
}

void LevelLog::Frame(const int chestsOpenedSoFar) {
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (!profile) return;
    const int level = profile->CurrentLevel();
    if (level != m_LastLevel) {
        // A higher level counts as a win. Going from 5 to 6 closes the record of 5, while dropping
        // from 5 to 1 leaves it with won false and starts a new record for 1.
        if (LevelRecord* done = Current(); done && level > done->level) Close(*done);
        m_Records.push_back(LevelRecord{.level = level});
        m_LastLevel = level;
    }
    LevelRecord& record = m_Records.back();
    const int coins = profile->Coin();
    // -1 means no balance was read yet, so the starting coins are not earnings. Balances of 100,
    // 150 and 120 on successive frames give 50 earned and 30 spent.
    if (m_LastCoins >= 0) {
        if (coins > m_LastCoins) record.coinsEarned += coins - m_LastCoins;
        if (coins < m_LastCoins) record.coinsSpent += m_LastCoins - coins;
    }
    m_LastCoins = coins;
    record.chestsOpened += chestsOpenedSoFar - m_LastChests;
    m_LastChests = chestsOpenedSoFar;
    // Coins and chests above count in other modes too; frames and the monster below do not.
    if (game_flow::Mode() != GAME_MODE::NORMAL_MODE) return;
    ++record.frames;
    // The monster is copied just while the controller's level matches the profile's, so a record
    // does not take the monster of another level.
    if (const GameController* controller = Locator::Get<GameController>();
        controller && controller->CurrentLevel == level && controller->CurrentLevelData) {
        record.monsterId = controller->CurrentMonsterData.Id;
        record.spinType = controller->CurrentLevelData->SpinType;
    }
}

// Runs after the profile has moved on, so coins and knife are those of the frame that noticed the
// new level. won is set before the null checks, so the record closes even without a profile or
// configs.
void LevelLog::Close(LevelRecord& record) const {
    record.won = true;
    const PlayerData* profile = Locator::Get<PlayerData>();
    const ConfigController* configs = Locator::Get<ConfigController>();
    if (!profile || !configs) return;
    record.coinsHeld = profile->Coin();
    record.knifeId = profile->CurrentKnifeId();
    if (const UserKnifeData* owned = configs->UserKnifeConfig.GetKnifeDataById(record.knifeId))
        record.knifeLevel = owned->KnifeLevel;
    if (const KnifeData* knife = configs->KnifeConfig.GetKnifeDataById(record.knifeId))
        if (const KnifeLevelData* at = knife->GetKnifeLevelDataByLevel(record.knifeLevel))
            record.knifeDamage = at->Damage;
    for (const UserKnifeData& owned : configs->UserKnifeConfig.ListUserKnifeData)
        if (owned.KnifeLevel > 0)
            record.bestRarityOwned = std::max(
                record.bestRarityOwned, static_cast<int>(configs->KnifeConfig.GetRarityById(owned.KnifeId)));
}

void LevelLog::Throw() {
    if (LevelRecord* record = Current(); record && game_flow::Mode() == GAME_MODE::NORMAL_MODE) ++record->throws;
}

void LevelLog::AttemptLost() {
    if (LevelRecord* record = Current()) ++record->attemptsLost;
}

void LevelLog::SecondChance() {
    if (LevelRecord* record = Current()) ++record->secondChances;
}

void LevelLog::ResetOffered() {
    if (LevelRecord* record = Current()) ++record->resetOffers;
}

// Seconds assume 60 frames a second: 90 frames give 1.5.
std::string LevelLog::ToJson() const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelRecord& r : m_Records) {
        levels.push_back({{"level", r.level},
                          {"monster_id", r.monsterId},
                          {"spin_type", r.spinType},
                          {"won", r.won},
                          {"attempts_lost", r.attemptsLost},
                          {"second_chances", r.secondChances},
                          {"reset_offers", r.resetOffers},
                          {"throws", r.throws},
                          {"seconds", static_cast<double>(r.frames) / 60.0},
                          {"coins_earned", r.coinsEarned},
                          {"coins_spent", r.coinsSpent},
                          {"coins_held", r.coinsHeld},
                          {"chests_opened", r.chestsOpened},
                          {"knife_id", r.knifeId},
                          {"knife_level", r.knifeLevel},
                          {"knife_damage", r.knifeDamage},
                          {"best_rarity_owned", r.bestRarityOwned}});
    }
    return levels.dump(1) + "\n";
}

bool LevelLog::Write(const std::string& path) const {
    if (!engine::AtomicFile::WriteTextAtomic(path, ToJson())) {
        spdlog::error("Could not write the level log to {}", path);
        return false;
    }
    return true;
}

}  // namespace app
