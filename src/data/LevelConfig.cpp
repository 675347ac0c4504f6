#include "data/LevelConfig.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <spdlog/spdlog.h>

#include "data/DataController.h"
#include "data/MonsterConfig.h"
#include "data/TableRandom.h"

namespace {

constexpr int kLevelsPerBlock = 5;
constexpr int kBossSlot = 4;
constexpr int kBonusSlot = 0;
constexpr int kBonusHpStep = 10;
// No monster to leave out of a draw.
constexpr int kNoMonster = 0;

// Whether a monster may appear in a generated level of that kind: the normal sequence's own roster,
// without the monsters kept for authored levels and without the challenge modes' themed monsters and
// chests (a bonus-mode chest pays nothing in the normal sequence).
bool IsEligible(const MonsterData& monster, const TYPE_MONSTER type) {
    if (monster.TYPE_MONSTER != type || monster.IsChallengeModeMonster()) return false;
    return type != TYPE_MONSTER::NORMAL || !monster.IsAuthoredOnly();
}

bool Contains(const std::vector<int>& ids, const int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

int CountCandidates(const MonsterConfig& monsters, const TYPE_MONSTER type, const std::vector<int>& used,
                    const int excluded) {
    int count = 0;
    for (const MonsterData& monster : monsters.ListMonsterData)
        if (IsEligible(monster, type) && monster.Id != excluded && !Contains(used, monster.Id)) ++count;
    return count;
}

int PickCandidate(const MonsterConfig& monsters, const TYPE_MONSTER type, const std::vector<int>& used,
                  const int excluded, int pick) {
    for (const MonsterData& monster : monsters.ListMonsterData) {
        if (!IsEligible(monster, type) || monster.Id == excluded || Contains(used, monster.Id)) continue;
        if (pick-- == 0) return monster.Id;
    }
    return MonsterData::kFallbackId;
}

// A chest monster of the normal sequence, drawn anew for every generated bonus level.
int DrawBonusMonster(const MonsterConfig& monsters) {
    static const std::vector<int> kNothingUsed;
    const int count = CountCandidates(monsters, TYPE_MONSTER::BONUS, kNothingUsed, kNoMonster);
    if (count == 0) {
        spdlog::warn("No chest monster for a generated level; the fallback monster {} is used",
                     MonsterData::kFallbackId);
        return MonsterData::kFallbackId;
    }
    return PickCandidate(monsters, TYPE_MONSTER::BONUS, kNothingUsed, kNoMonster,
                         TableRandom().Range(0, count));
}

// Draws an eligible monster of the kind that `used` does not hold yet and appends it to `used`.
int DrawUnusedMonster(const MonsterConfig& monsters, const TYPE_MONSTER type, std::vector<int>& used) {
    int excluded = kNoMonster;
    int count = CountCandidates(monsters, type, used, excluded);
    if (count == 0 && !used.empty()) {
        // Every eligible monster has had its turn: start a new cycle, but not with the one just shown.
        excluded = used.back();
        used.clear();
        count = CountCandidates(monsters, type, used, excluded);
        if (count == 0) {  // the kind has a single eligible monster: it may follow itself
            excluded = kNoMonster;
            count = CountCandidates(monsters, type, used, excluded);
        }
    }
    if (count == 0) {
        spdlog::warn("No monster of type {} for a generated level; the fallback monster {} is used",
                     static_cast<int>(type), MonsterData::kFallbackId);
        return MonsterData::kFallbackId;
    }
    const int id = PickCandidate(monsters, type, used, excluded, TableRandom().Range(0, count));
    used.push_back(id);
    return id;
}

}  // namespace

LevelConfig::LevelConfig() : LevelTableConfig("LevelConfig", DataController::LevelConfigPath) {}

LevelData LevelConfig::RandomLevelData(const int CurrentLevel, const MonsterConfig& monsterConfig,
                                       std::vector<int>& ListNormalMonsterId,
                                       std::vector<int>& ListBossId) const {
    LevelData data;
    data.LevelId = CurrentLevel;
    data.KnifeNumber = 10;
    data.SpinSpeedIncrease = 0;

    const int fromEnd = CurrentLevel - static_cast<int>(ListLevelData.size());
    const int slot = (fromEnd % kLevelsPerBlock + kLevelsPerBlock) % kLevelsPerBlock;
    if (slot == kBonusSlot) {
        data.MonsterId = DrawBonusMonster(monsterConfig);
    } else if (slot == kBossSlot) {
        data.MonsterId = DrawUnusedMonster(monsterConfig, TYPE_MONSTER::BOSS, ListBossId);
    } else {
        data.MonsterId = DrawUnusedMonster(monsterConfig, TYPE_MONSTER::NORMAL, ListNormalMonsterId);
    }

    const MonsterData* monster = monsterConfig.GetMonsterDataById(data.MonsterId);
    if (!monster) {
        spdlog::warn("Generated level {} names the missing monster {}; the fallback monster {} is used",
                     CurrentLevel, data.MonsterId, MonsterData::kFallbackId);
    }
    data.MonsterId = monster ? monster->Id : MonsterData::kFallbackId;

    data.SpinType = SpinTypeByDraw(TableRandom().Range(1, 101));
    data.RatioBonusHp = GetBonusHpRatioByLevel(CurrentLevel);
    data.RewardItem = RewardItem{};
    return data;
}

int LevelConfig::GetBonusHpRatioByLevel(const int Level) const {
    if (ListLevelData.empty()) spdlog::warn("LevelConfig is empty; the bonus hit points start from 0");
    // In 64 bits, then saturated: a level near the 32-bit limit (from a stored profile) must not overflow.
    const std::int64_t count = static_cast<std::int64_t>(ListLevelData.size());
    const std::int64_t last = ListLevelData.empty() ? 0 : ListLevelData.back().RatioBonusHp;
    const std::int64_t d = Level - count;
    // C++ division truncates toward zero and the remainder takes the sign of d, as the rule wants.
    const std::int64_t q = d / kLevelsPerBlock;
    const std::int64_t r = d % kLevelsPerBlock;
    const std::int64_t ratio = (q + (r == kBossSlot ? 1 : 0)) * kBonusHpStep + last;
    return static_cast<int>(std::clamp<std::int64_t>(ratio, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

int LevelConfig::SpinTypeByDraw(const int x) {
    if (x <= 20) return 4001;
    if (x <= 50) return 4002;
    if (x <= 75) return 4003;
    if (x <= 90) return 4004;
    return 4005;
}
