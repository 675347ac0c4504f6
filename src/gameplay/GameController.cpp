#include "gameplay/GameController.h"

#include <optional>

#include <spdlog/spdlog.h>

#include "data/ConfigController.h"
#include "data/KnifeConfig.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kFirstRarity = static_cast<int>(KNIFE_RARITY::COMMON);
constexpr int kLastRarity = static_cast<int>(KNIFE_RARITY::LEGENDARY);

int CountOfRarity(const KnifeConfig& knifeConfig, const KNIFE_RARITY rarity) {
    int count = 0;
    for (const KnifeData& knife : knifeConfig.ListKnifeData) count += knife.KNIFE_RARITY == rarity ? 1 : 0;
    return count;
}

// The drawn rarity when it has knives, else the nearest one that has (the lower one first on a tie).
// Nothing when the catalogue has no knife of any rarity.
std::optional<KNIFE_RARITY> RarityWithKnives(const KnifeConfig& knifeConfig, const KNIFE_RARITY drawn) {
    const int center = static_cast<int>(drawn);
    for (int distance = 0; distance <= kLastRarity - kFirstRarity; ++distance) {
        for (const int candidate : {center - distance, center + distance}) {
            if (candidate < kFirstRarity || candidate > kLastRarity) continue;
            const auto rarity = static_cast<KNIFE_RARITY>(candidate);
            if (CountOfRarity(knifeConfig, rarity) > 0) {
                if (distance > 0) {
                    spdlog::warn("The knife draw found no knife of rarity {}; rarity {} is used", center,
                                 candidate);
                }
                return rarity;
            }
        }
    }
    return std::nullopt;
}

const KnifeData* PickOfRarity(const KnifeConfig& knifeConfig, const KNIFE_RARITY rarity,
                              engine::Random& random) {
    int pick = random.Range(0, CountOfRarity(knifeConfig, rarity));
    for (const KnifeData& knife : knifeConfig.ListKnifeData) {
        if (knife.KNIFE_RARITY != rarity) continue;
        if (pick-- == 0) return &knife;
    }
    return nullptr;
}

// The catalogue of the running game.
const KnifeConfig* LiveKnifeConfig() {
    engine::Runtime* runtime = engine::Runtime::Current();
    const ConfigController* config =
        runtime ? runtime->GetScene().FindFirstOfType<ConfigController>(true) : nullptr;
    if (!config) spdlog::error("The knife draw found no ConfigController in the scene");
    return config ? &config->KnifeConfig : nullptr;
}

}  // namespace

KNIFE_RARITY GameController::GetRarityByLuckyNumber(const int number, const KnifeConfig& knifeConfig) {
    if (number > knifeConfig.NumberCommon && number <= knifeConfig.NumberUncommon)
        return KNIFE_RARITY::UNCOMMON;
    if (number > knifeConfig.NumberUncommon && number <= knifeConfig.NumberRare) return KNIFE_RARITY::RARE;
    if (number > knifeConfig.NumberRare && number <= knifeConfig.NumberEpic) return KNIFE_RARITY::EPIC;
    if (number > knifeConfig.NumberEpic && number <= knifeConfig.NumberLegendary)
        return KNIFE_RARITY::LEGENDARY;
    return KNIFE_RARITY::COMMON;
}

const KnifeData* GameController::GetKnifeByType(const int type, const KnifeConfig& knifeConfig,
                                                engine::Random& random) {
    int low = 1;
    int high = 0;
    switch (static_cast<REWARD_TYPE>(type)) {
        case REWARD_TYPE::WEAPON_TYPE3:
            high = knifeConfig.TotalKnife;
            break;
        case REWARD_TYPE::WEAPON_TYPE2:
            low = knifeConfig.NumberUncommon;
            high = knifeConfig.TotalKnife;
            break;
        case REWARD_TYPE::WEAPON_TYPE1:
            high = knifeConfig.NumberRare;
            break;
        default:
            return nullptr;
    }
    // An empty range (no weight above its start) draws its start: the rarity there, or the nearest one.
    if (high <= low) spdlog::warn("The knife draw of kind {} has the empty range {} to {}", type, low, high);
    const int number = random.Range(low, high);
    const auto rarity = RarityWithKnives(knifeConfig, GetRarityByLuckyNumber(number, knifeConfig));
    if (!rarity) {
        spdlog::error("The knife draw found an empty catalogue");
        return nullptr;
    }
    return PickOfRarity(knifeConfig, *rarity, random);
}

KNIFE_RARITY GameController::GetRarityByLuckyNumber(const int number) {
    const KnifeConfig* knifeConfig = LiveKnifeConfig();
    return knifeConfig ? GetRarityByLuckyNumber(number, *knifeConfig) : KNIFE_RARITY::COMMON;
}

const KnifeData* GameController::GetKnifeByType(const int type) {
    const KnifeConfig* knifeConfig = LiveKnifeConfig();
    return knifeConfig ? GetKnifeByType(type, *knifeConfig, engine::Runtime::Current()->GetRandom())
                       : nullptr;
}

void GameController::OnRestart() {}
void GameController::OnCreateMap() {}
void GameController::InitKnife() {}
void GameController::InitMonster() {}
void GameController::ChangeBGGame() {}
engine::Routine GameController::GenerateKnife() {
    co_return;
}
void GameController::TapToHit() {}
void GameController::LaunchKnife() {}
void GameController::SetTimeHits(std::int32_t v) {
    m_TimeHits = v;
}
void GameController::CheckWin() {}
void GameController::Lose() {}
void GameController::OnRevive() {}
bool GameController::WinBonus() {
    return false;
}
void GameController::OnNextLevel() {}
void GameController::OnBonusCoinWhenKillMonster() {}
void GameController::OnCreateRewardAfterWinning() {}
void GameController::OnCreateRewardAfterKillChest() {}
void GameController::OnChangeWeapon(const KnifeData*) {}
void GameController::OnCheckUpdateKnife(int) {}
void GameController::OnChangeWeaponWithoutSpawnNew() {}
engine::Routine GameController::CheckShowButtonAds() {
    co_return;
}
void GameController::DoIntro() {}
void GameController::LoadData() {}
GameController::ChestReward GameController::DrawChestReward(std::int32_t, engine::Random&) {
    return {};
}
void GameController::AddChestReward(std::vector<RewardItem>&, const ChestReward&) {}
void GameController::Awake() {}
void GameController::Start() {}
void GameController::Update() {}
void GameController::OnDestroy() {}
bool GameController::ChooseLevelData() {
    return false;
}
void GameController::ReadKnifeData() {}
void GameController::RunLossCheck() {}
void GameController::SaveRewards() const {}
const LevelTableConfig* GameController::ChallengeTable() const {
    return nullptr;
}
void GameController::FindBackground() {}
void GameController::FitBackground() {}
