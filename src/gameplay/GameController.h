#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/GameEnums.h"
#include "data/KnifeData.h"
#include "data/LevelData.h"
#include "data/MonsterData.h"
#include "data/RewardItem.h"
#include "engine/math/Vec.h"
#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace engine {
class Random;
class SpriteRenderer;
class Transform;
}  // namespace engine
class KnifeConfig;
class KnifeController;
class MonsterController;
class LevelTableConfig;

// The level controller: runs one level at a time. It picks the level record for the game mode, spawns
// the monster and a queue of knives from the pools, counts the knives left, throws the waiting knife on
// a tap, decides the loss when the knives run out while the monster lives, and offers the operations of
// the win sequence, the revive, the rewards and the weapon choice. Created by GameManager from the
// "GameController" prefab, which authors MonsterSpawnPos, KnifeSpawnPos, Curve4003 and the backgrounds.
//
// Rules it adds to the level flow:
// - No second knife is made while one waits at the spawn point (a revive with knives left would
//   otherwise leave a knife there that can never be thrown).
// - When the count rises from 0 while the level is live and no knife waits (a skill gave a knife after
//   the last throw), a new knife is made at once, so the level goes on instead of ending while a knife
//   is owed.
// - The loss check also stands down when knives are held again by the time it runs (a revive inside
//   the 0.35 s, or the case above).
class GameController : public engine::Component {
public:
    static constexpr std::int32_t kMaxKnives = 10;
    static constexpr engine::Vec3 kKnifeStartPos{0.0f, -6.18f, 0.0f};
    static constexpr float kLossCheckSeconds = 0.35f;
    static constexpr float kGhostKnifeWaitSeconds = 4.0f;
    static constexpr float kKitchenKnifeWaitSeconds = 0.2f;
    static constexpr float kBoosterCheckSeconds = 2.5f;
    static constexpr std::int32_t kBoosterAtOrBelow = 5;
    static constexpr std::int32_t kBonusCoinsMin = 15;
    static constexpr std::int32_t kBonusCoinsMax = 30;
    static constexpr float kIntroGrowSeconds = 1.0f;
    static constexpr float kIntroHudDelaySeconds = 0.4f;
    static constexpr std::int32_t kGhostKnifeId = 3017;
    static constexpr std::int32_t kKitchenKnifeId = 3009;
    static constexpr std::int32_t kTutorialKnifeId = 3002;
    // The damage of every knife while the facade's debug flag isHackMode is on.
    static constexpr std::int32_t kHackDamage = 1000;
    // Where a knife rests when the prefab authors no KnifeSpawnPos.
    static constexpr engine::Vec3 kDefaultKnifeSpawn{0.0f, -3.9f, 0.0f};

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("MonsterSpawnPos", &GameController::MonsterSpawnPos)
            .Add("KnifeSpawnPos", &GameController::KnifeSpawnPos)
            .Add("Curve4003", &GameController::Curve4003)
            .Add("BGNormal", &GameController::BGNormal)
            .Add("BGBoss", &GameController::BGBoss)
            .Add("BGBonus", &GameController::BGBonus);
    }

    // "deactive" (every pooled object goes home), then the level build unless the tutorial takes over.
    void OnRestart();
    // Builds the level of the game mode: records, knife, HUD, knives count, START, knife, monster,
    // background.
    void OnCreateMap();
    // Makes the next knife (the work of GenerateKnife) when knives are left and none waits.
    void InitKnife();
    void InitMonster();
    void ChangeBGGame();
    // Takes a knife of the equipped kind ("3002" in the tutorial), readies it and slides it in, then
    // waits a frame.
    engine::Routine GenerateKnife();
    // A throw, when a knife waits; then the next knife.
    void TapToHit();
    void LaunchKnife();

    std::int32_t TimeHits() const { return m_TimeHits; }
    // Stores the count (at most 10; negatives as they are), starts the loss check at 0 (after 4 s for
    // the ghost knife, 0.2 s for knife 3009), refreshes the HUD's knives, and makes a knife when the
    // count rises from 0 in a live level with none waiting.
    void SetTimeHits(std::int32_t value);

    // The loss check: 0.35 s of real time later, a loss unless the monster died, knives are held again,
    // the ghost knife's level changed, or the tutorial replays the level.
    void CheckWin();
    // Opens the result panel with PRELOSE (normal mode, first loss), LOSE (after a revive) or
    // END_CHALLENGE_MODE (any challenge mode).
    void Lose();
    // The result of a loss: END_CHALLENGE_MODE in any mode but normal, else LOSE after a revive and
    // PRELOSE (the second-chance offer) before one.
    static END_STATE LossEndState(GAME_MODE mode, bool revived);
    // START again and the next knife; the caller has set isRevived and added the knives.
    void OnRevive();
    // For a chest monster in normal mode, or the last level of a challenge: opens its result and
    // returns true.
    bool WinBonus();
    // The next level of the mode (the tutorial advances itself), an interstitial chance, the restart.
    void OnNextLevel();
    // 15 to 30 coins fly to the counter.
    void OnBonusCoinWhenKillMonster();
    // Queues the level's own reward and saves the list.
    void OnCreateRewardAfterWinning();
    // Queues and saves the chest's coins (merged into a waiting COIN entry) and knife piece.
    void OnCreateRewardAfterKillChest();

    // The bag chose another knife: the waiting knife is replaced by one of the equipped kind.
    void OnChangeWeapon(const KnifeData* data);
    // A knife was levelled up: the waiting knife is remade when it is the equipped one.
    void OnCheckUpdateKnife(int id);
    // The weapon swap put another knife in currentKnife: it becomes the equipped knife.
    void OnChangeWeaponWithoutSpawnNew();
    // The booster button check, every 2.5 s of game time, for ever.
    engine::Routine CheckShowButtonAds();
    // The first knife grows in over 1 s, then START; the HUD's intro 0.4 s after the call.
    void DoIntro();
    // In a challenge mode, the pending rewards are read back from "RewardChallengeModePath".
    void LoadData();

    // The knife draw (KnifeDraw) on the running game's catalogue and the engine's seeded random source;
    // COMMON and none while no tables run.
    static KNIFE_RARITY GetRarityByLuckyNumber(int number);
    static const KnifeData* GetKnifeByType(int type);

    // The knife waiting at the spawn point; none between a throw and the next knife.
    KnifeController* currentKnife = nullptr;
    MonsterController* currentMonster = nullptr;
    engine::Transform* MonsterSpawnPos = nullptr;
    engine::Transform* KnifeSpawnPos = nullptr;
    // Emptied by every path back to normal mode from a challenge, so the normal level is looked up again.
    std::optional<::LevelData> CurrentLevelData;
    ::MonsterData CurrentMonsterData;
    ::KnifeData CurrentKnifeData;
    std::int32_t CurrentLevel = 0;
    std::int32_t CurrentDamageKnife = 0;
    bool isRevived = false;
    // Rewards earned in challenge modes and from chests, waiting to be claimed; saved to
    // "RewardChallengeModePath" by ConfigController::SaveDataReward, which the controller points at
    // this list (ConfigController::SetListRewardItemSource) at its wake-up.
    std::vector<RewardItem> ListRewardItem;
    // Monster ids already used by generated levels, passed to LevelConfig::RandomLevelData. They start
    // empty and are never saved.
    std::vector<int> ListNormalMonsterId;
    std::vector<int> ListBossId;
    engine::AnimationCurve Curve4003;
    engine::SpriteRenderer* BGGame = nullptr;
    engine::SpriteRef BGNormal;
    engine::SpriteRef BGBoss;
    engine::SpriteRef BGBonus;
    std::int32_t tempCheckLevelGhostKnife = 0;
    engine::Tween TempCheckWinTw;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The records of the level to play in the game mode (kept as they are on a replay of the same
    // normal level, or in an unknown mode).
    void ChooseLevelData();
    // A knife rests at the spawn point, not yet thrown.
    bool KnifeWaits() const;
    void SpawnKnife();
    void ReadKnifeData();
    void RunLossCheck();
    void SaveRewards() const;
    // The mode's level table (challenge modes only), or none.
    const LevelTableConfig* ChallengeTable() const;
    void FindBackground();

    std::int32_t m_TimeHits = kMaxKnives;
    bool m_Registered = false;
};
