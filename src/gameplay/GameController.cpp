/*
 * Runs a level from its setup to its result. OnCreateMap chooses the records, reads the equipped
 * knife, sets the knife count and then takes a knife and a monster from the pools; TapToHit throws
 * the waiting knife, lowers the count and asks for the next. The count drives the rest: setting it
 * to 0 schedules the loss check, and raising it from 0 in a live level refills the spawn point.
 * The records have to be chosen before the knife, monster and background are set up, because those
 * steps read them. Collaborators are looked up at each use, and most steps carry on or stop
 * quietly when one is absent.
 */
#include "gameplay/GameController.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

#include <spdlog/spdlog.h>

#include "core/CreateController.h"
#include "core/Delegate.h"
#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/IFacade.h"
#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "core/SmartPool.h"
#include "core/TweenHandler.h"
#include "data/ConfigController.h"
#include "data/DataController.h"
#include "data/KnifeConfig.h"
#include "data/KnifeDraw.h"
#include "data/PlayerData.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/IHitEffects.h"
#include "gameplay/ILevelHud.h"
#include "gameplay/ILevelResult.h"
#include "gameplay/ITutorialDriver.h"
#include "gameplay/BackgroundFit.h"
#include "gameplay/CameraFit.h"
#include "gameplay/KnifeController.h"
#include "gameplay/MonsterController.h"
#include "services/AdMediationManager.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"

namespace {

// The running game's catalogue; none (logged) when no tables are running.
const KnifeConfig* LiveKnifeConfig() {
    const ConfigController* config = Locator::Get<ConfigController>();
    if (!config) spdlog::error("The knife draw has no tables to draw from");
    // The result points into the controller, so it is good only while that lives; callers use it
    // at once and don't keep it.
    return config ? &config->KnifeConfig : nullptr;
}

}  // namespace

KNIFE_RARITY GameController::GetRarityByLuckyNumber(const int number) {
    const KnifeConfig* knifeConfig = LiveKnifeConfig();
    return knifeConfig ? KnifeDraw::RarityByLuckyNumber(number, *knifeConfig) : KNIFE_RARITY::COMMON;
}

const KnifeData* GameController::GetKnifeByType(const int type) {
    const KnifeConfig* knifeConfig = LiveKnifeConfig();
    // Being static, this has no component to ask for a random source and takes the current
    // runtime's.
    return knifeConfig ? KnifeDraw::KnifeByType(type, *knifeConfig, engine::Runtime::Current()->GetRandom())
                       : nullptr;
}

// ---- Level flow -------------------------------------------------------------------------------------

namespace {

using Sound = SoundManager::SoundType;

// The decimal text of an id, as the pools file their templates, without touching the heap.
struct IdKey {
    explicit IdKey(const int id) {
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), id);
        length = static_cast<std::size_t>(written.ptr - digits.data());
    }
    // The view points into this key, so the key must outlive it. A temporary passed straight into
    // a pool lookup lasts until that call has returned.
    std::string_view View() const { return {digits.data(), length}; }

    // The longest 32-bit id, -2147483648, takes 11 characters, so the conversion can't run out of
    // room and its error code isn't checked.
    std::array<char, 12> digits{};
    std::size_t length = 0;
};

LevelData FallbackLevel() {
    LevelData level;
    level.MonsterId = MonsterData::kFallbackId;
    level.SpinType = 4001;
    return level;
}

}  // namespace

void GameController::Awake() {
    // The tables keep a pointer to the list member itself. Its contents can be replaced, as
    // LoadData does, without handing the pointer over again.
    if (ConfigController* config = Locator::Get<ConfigController>()) config->SetListRewardItemSource(&ListRewardItem);
    FindBackground();
}

void GameController::Start() {
    EventHandler::RegisterEvent(EventID::m_choose_skin_knife,
                                Delegate<const KnifeData*>::Bind<&GameController::OnChangeWeapon>(this));
    EventHandler::RegisterEvent(EventID::m_update_knife_data,
                                Delegate<int>::Bind<&GameController::OnCheckUpdateKnife>(this));
    m_Registered = true;
    StartRoutine(CheckShowButtonAds());
    LoadData();
}

void GameController::OnDestroy() {
    if (m_Registered) {
        EventHandler::UnregisterEvent(
            EventID::m_choose_skin_knife,
            Delegate<const KnifeData*>::Bind<&GameController::OnChangeWeapon>(this));
        EventHandler::UnregisterEvent(EventID::m_update_knife_data,
                                      Delegate<int>::Bind<&GameController::OnCheckUpdateKnife>(this));
    }
    // Stands outside the registration check because Awake sets this pointer even if Start never
    // runs. Without it the tables would keep the address of a destroyed list.
    if (ConfigController* config = Locator::Get<ConfigController>()) config->SetListRewardItemSource(nullptr);
}

void GameController::LoadData() {
    if (!IsChallengeMode(game_flow::Mode())) return;
    if (!DataController::IsExist(DataController::RewardChallengeModePath)) return;
    // A file that can't be read leaves the list as it was.
    if (auto list = DataController::ReadList<RewardItem>(DataController::RewardChallengeModePath))
        ListRewardItem = std::move(*list);
}

void GameController::OnRestart() {
    EventHandler::ExecuteEvent(EventID::m_deactive);
    // The waiting knife went home with the rest: no knife waits until the next one is made.
    if (currentKnife && !currentKnife->GetGameObject().ActiveSelf()) currentKnife = nullptr;
    if (ITutorialDriver* tutorial = Locator::Get<ITutorialDriver>(); tutorial && tutorial->IsTutorialMode()) return;
    OnCreateMap();
}

void GameController::OnCreateMap() {
    SoundManager::Play(Sound::READY);
    EventHandler::ExecuteEvent(EventID::m_start_game);
    ChooseLevelData();
    ILevelHud* hud = Locator::Get<ILevelHud>();
    if (hud) hud->ShowButtonBoosterTime(false);
    // Read before the count is set, because SetTimeHits picks its loss delay by
    // CurrentKnifeData.Id.
    ReadKnifeData();
    if (hud) hud->InitUI();
    // With no level record the player gets the full 10 knives. If the state is still START and the
    // count rises from 0, this call already makes the knife, and KnifeWaits keeps InitKnife below
    // from adding a second.
    SetTimeHits(CurrentLevelData ? CurrentLevelData->KnifeNumber : kMaxKnives);
    // Cleared for each new build, so the first loss in normal mode leads to PRELOSE again.
    isRevived = false;
    if (IGameFlow* flow = Locator::Get<IGameFlow>()) flow->SetGAME_STATE(GAME_STATE::START);
    InitKnife();
    InitMonster();
    ChangeBGGame();
}

void GameController::ChooseLevelData() {
    const PlayerData* profile = Locator::Get<PlayerData>();
    const ConfigController* config = Locator::Get<ConfigController>();
    if (!profile || !config) {
        spdlog::error("The level controller has no profile or tables: the level records stay as they are");
        return;
    }
    const GAME_MODE mode = game_flow::Mode();
    std::optional<LevelData> record;
    // Copies the table's record, so authored and generated levels end up in the same optional and
    // CurrentLevelData never points into a table.
    const auto take = [&record](const LevelData* found) {
        if (found) record = *found;
    };
    if (mode == GAME_MODE::NORMAL_MODE) {
        AnalyticsManager::LogNumberedEvent(AnalyticsManager::m_level_start, profile->CurrentLevel());
        // A replay keeps both the level and the monster record, so a generated level comes back
        // the same instead of being drawn anew. The start event above is logged for replays too.
        if (CurrentLevel == profile->CurrentLevel() && CurrentLevelData) return;
        CurrentLevel = profile->CurrentLevel();
        const auto authored = static_cast<std::int64_t>(config->LevelConfig.ListLevelData.size());
        // Levels past the end of the table are generated. With 50 authored levels, level 50 is
        // looked up and level 51 is drawn, with the lists of used monster ids passed along.
        if (authored < CurrentLevel)
            record = config->LevelConfig.RandomLevelData(CurrentLevel, config->MonsterConfig,
                                                         ListNormalMonsterId, ListBossId);
        else
            take(config->LevelConfig.GetLevelDataById(CurrentLevel));
    } else if (const LevelTableConfig* table = ChallengeTable()) {
        take(table->GetLevelDataById(profile->LevelChallengeMode()));
    } else if (mode == GAME_MODE::TUTORIAL_MODE) {
        AnalyticsManager::LogNumberedEvent(AnalyticsManager::m_level_tutorial, profile->LevelTutorialMode());
        take(config->TutorialModeConfig.GetLevelDataById(profile->LevelTutorialMode()));
    } else {
        return;
    }
    // Reached when a lookup or the generator gave nothing; an unhandled mode has returned already
    // with the old records in place.
    if (!record) {
        spdlog::error("No level record for mode {}: the fallback monster {} is played",
                      static_cast<int>(mode), MonsterData::kFallbackId);
        record = FallbackLevel();
    }
    CurrentLevelData = std::move(record);
    const MonsterData* monster = config->MonsterConfig.GetMonsterDataById(CurrentLevelData->MonsterId);
    if (!monster) {
        spdlog::error("No monster {} in the monster table: the fallback monster {} is played",
                      CurrentLevelData->MonsterId, MonsterData::kFallbackId);
        monster = config->MonsterConfig.GetMonsterDataById(MonsterData::kFallbackId);
    }
    // If even the fallback monster has no row, a plain NORMAL record with its id is stored, so the
    // previous level's monster isn't carried into this one.
    CurrentMonsterData =
        monster ? *monster : MonsterData{MonsterData::kFallbackId, "", TYPE_MONSTER::NORMAL, 1};
}

const LevelTableConfig* GameController::ChallengeTable() const {
    const ConfigController* config = Locator::Get<ConfigController>();
    // The flow methods also use a null result to tell that the mode isn't a challenge.
    return config ? config->ChallengeTable(game_flow::Mode()) : nullptr;
}

// The equipped knife and its damage at the owned level (a locked or over-levelled record is read at the
// nearest level the knife has).
void GameController::ReadKnifeData() {
    const PlayerData* profile = Locator::Get<PlayerData>();
    const ConfigController* config = Locator::Get<ConfigController>();
    if (!profile || !config) return;
    const KnifeData* knife = config->KnifeConfig.GetKnifeDataById(profile->CurrentKnifeId());
    if (!knife) {
        spdlog::error("The equipped knife {} is not in the catalogue: the default knife {} is used",
                      profile->CurrentKnifeId(), KnifeData::kDefaultKnifeId);
        knife = config->KnifeConfig.GetKnifeDataById(KnifeData::kDefaultKnifeId);
        // With no default knife either, the knife and damage read earlier stay in force.
        if (!knife) return;
    }
    CurrentKnifeData = *knife;
    const UserKnifeData* owned = config->UserKnifeConfig.GetKnifeDataById(knife->Id);
    // An unowned knife is read at level 1. With a maximum of 5, an owned level of 0 reads as 1 and
    // 9 reads as 5. The inner max keeps the upper bound from falling below 1, since clamp needs
    // its bounds in order.
    const int level = std::clamp(owned ? owned->KnifeLevel : 1, 1, std::max(knife->MaxLevel(), 1));
    const KnifeLevelData* levelData = knife->GetKnifeLevelDataByLevel(level);
    CurrentDamageKnife = levelData ? levelData->Damage : KnifeLevelData{}.Damage;
}

void GameController::InitMonster() {
    CreateController* pools = Locator::Get<CreateController>();
    engine::GameObject* object = nullptr;
    if (pools) {
        object = pools->GetPoolObject(IdKey(CurrentMonsterData.Id).View(), false);
        if (!object) object = pools->GetPoolObject(IdKey(MonsterData::kFallbackId).View(), false);
    }
    MonsterController* monster = object ? object->GetComponent<MonsterController>() : nullptr;
    if (!monster) {
        spdlog::error("No pooled monster {} nor {}: the level has no monster", CurrentMonsterData.Id,
                      MonsterData::kFallbackId);
        // Cleared so that RunLossCheck doesn't judge this level by the last one's monster; with
        // none, the level can still be lost.
        currentMonster = nullptr;
        return;
    }
    currentMonster = monster;
    currentMonster->LoadData(CurrentLevelData ? *CurrentLevelData : FallbackLevel(), CurrentMonsterData);
    if (MonsterSpawnPos) object->GetTransform().SetPosition(MonsterSpawnPos->Position());
    if (ILevelHud* hud = Locator::Get<ILevelHud>()) hud->OnShowBoss();
    // Switched on last, so that whatever runs on activation finds the level's data and position in
    // place.
    object->SetActive(true);
}

void GameController::FindBackground() {
    // Called at wake-up and again on each level build, so a camera that appears later is still
    // picked up. Once a sprite is found, further calls end here.
    if (BGGame) return;
    engine::Camera* camera = GetScene().FindFirstOfType<engine::Camera>();
    if (!camera) return;
    // Added only when absent, so a camera that already carries the component doesn't get a second
    // one.
    if (!camera->GetGameObject().GetComponent<CameraFit>()) camera->GetGameObject().AddComponent<CameraFit>();
    BGGame = camera->GetGameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!BGGame) {
        // A camera without a background sprite gets one, drawn behind everything.
        engine::GameObject& background = GetScene().CreateObject("BGGame", &camera->GetGameObject());
        BGGame = &background.AddComponent<engine::SpriteRenderer>();
        BGGame->SetSortingLayer("Background");
    }
    if (!BGGame->GetGameObject().GetComponent<BackgroundFit>()) BGGame->GetGameObject().AddComponent<BackgroundFit>();
}

void GameController::ChangeBGGame() {
    FindBackground();
    if (!BGGame) return;
    switch (CurrentMonsterData.TYPE_MONSTER) {
        case TYPE_MONSTER::NORMAL:
            BGGame->SetSprite(BGNormal);
            break;
        case TYPE_MONSTER::BOSS:
            BGGame->SetSprite(BGBoss);
            break;
        case TYPE_MONSTER::BONUS:
            BGGame->SetSprite(BGBonus);
            break;
    }
    // Fitted again after the switch, because the new sprite may differ in size from the old one.
    if (BackgroundFit* fit = BGGame->GetGameObject().GetComponent<BackgroundFit>()) fit->Refit();
}

// ---- Knife queue ------------------------------------------------------------------------------------

bool GameController::KnifeWaits() const {
    // The pointer alone isn't enough: it can still name a knife that has gone back to the pool,
    // which shows as an inactive object.
    return currentKnife && currentKnife->GetGameObject().ActiveSelf() && !currentKnife->isFire;
}

// GenerateKnife's wait after the spawn changes nothing, so the knife is made at once here: a throw
// then starts no routine and touches no heap.
void GameController::InitKnife() {
    if (m_TimeHits == 0 || KnifeWaits()) return;
    SpawnKnife();
}

engine::Routine GameController::GenerateKnife() {
    SpawnKnife();
    co_await engine::NextFrame();
}

void GameController::SpawnKnife() {
    const bool tutorial = game_flow::Mode() == GAME_MODE::TUTORIAL_MODE;
    // In the tutorial only the pooled object is the tutorial knife; the damage and IdKnife set
    // below still come from the equipped one.
    const IdKey key(tutorial ? kTutorialKnifeId : CurrentKnifeData.Id);
    CreateController* pools = Locator::Get<CreateController>();
    engine::GameObject* object = pools ? pools->GetPoolObject(key.View(), false) : nullptr;
    KnifeController* knife = object ? object->GetComponent<KnifeController>() : nullptr;
    if (!knife) {
        spdlog::error("No pooled knife {}: no knife is made", key.View());
        return;
    }
    currentKnife = knife;
    // Starts below its resting place: from y -6.18 to the default rest at -3.9 it has 2.28 units
    // to climb.
    object->GetTransform().SetPosition(kKnifeStartPos);
    const IFacade* facade = Locator::Get<IFacade>();
    knife->Damage = facade && facade->IsHackMode() ? kHackDamage : CurrentDamageKnife;
    knife->IdKnife = CurrentKnifeData.Id;
    // Reset before it is switched on, so a reused knife doesn't appear in the state its last throw
    // left it in.
    knife->OnReset();
    object->SetActive(true);
    knife->MoveToSpawn(KnifeSpawnPos ? KnifeSpawnPos->Position() : kDefaultKnifeSpawn);
}

void GameController::TapToHit() {
    // With 2 knives left, this tap lowers the count to 1 and InitKnife makes the last knife. The
    // next tap lowers it to 0, InitKnife makes none, and further taps stop here because
    // currentKnife is null.
    if (!currentKnife) return;
    LaunchKnife();
    InitKnife();
}

void GameController::LaunchKnife() {
    // The first tutorial level gives knives without end. Only inside the tutorial: a profile still at
    // tutorial level 1 in normal play (no tutorial has run yet) counts its knives like any other.
    const PlayerData* profile = Locator::Get<PlayerData>();
    const bool firstTutorialLevel =
        profile && profile->LevelTutorialMode() == 1 && game_flow::Mode() == GAME_MODE::TUTORIAL_MODE;
    // The caller must have checked that a knife waits. When this brings the count to 0 the loss
    // check is only scheduled, which leaves the last knife time to land.
    if (!firstTutorialLevel) SetTimeHits(m_TimeHits - 1);
    // Whatever tween is filed under this key is stopped before the throw, so a quick tap doesn't
    // leave it running against the flight.
    TweenHandler::DeleteTweener("spawn");
    currentKnife->Throw();
    currentKnife = nullptr;
}

void GameController::SetTimeHits(const std::int32_t value) {
    const std::int32_t previous = m_TimeHits;
    // Only the upper end is limited: 12 is stored as 10.
    m_TimeHits = std::min(value, kMaxKnives);
    if (value == 0) {
        if (CurrentKnifeData.Id == kGhostKnifeId) {
            // Remembers which level the last ghost knife was thrown in, so that RunLossCheck can
            // tell after the long wait whether the player has moved on.
            if (const PlayerData* profile = Locator::Get<PlayerData>())
                tempCheckLevelGhostKnife = profile->CurrentLevel();
            // Dropping the tween already filed under this key keeps a second arrival at 0 from
            // leaving two waits running. The wait adds to CheckWin's own delay: 4 + 0.35 = 4.35
            // seconds from the last throw to the verdict.
            TweenHandler::DeleteTweener("delay_check_win");
            TweenHandler::AddTween(GetRuntime()
                                       .Tweens()
                                       .DelayedCall(kGhostKnifeWaitSeconds, [this] { CheckWin(); })
                                       .SetTarget(*this),
                                   "delay_check_win");
        } else if (CurrentKnifeData.Id == kKitchenKnifeId) {
            TweenHandler::DeleteTweener("delay_check_win");
            TweenHandler::AddTween(GetRuntime()
                                       .Tweens()
                                       .DelayedCall(kKitchenKnifeWaitSeconds,
                                                    [this] {
                                                        // A knife gained during the 0.2 seconds calls the
                                                        // check off. If none comes, the verdict falls 0.55
                                                        // seconds after the count reached 0.
                                                        if (m_TimeHits == 0) CheckWin();
                                                    })
                                       .SetTarget(*this),
                                   "delay_check_win");
        } else {
            CheckWin();
        }
    }
    if (ILevelHud* hud = Locator::Get<ILevelHud>()) hud->UpdateUITimeHit();
    // Covers a knife gained after the last throw, such as a count going from 0 to 1. After a loss
    // the state is END, so knives added for a revive don't trigger this, and OnRevive makes the
    // knife instead.
    if (previous == 0 && m_TimeHits > 0 && game_flow::State() == GAME_STATE::START) InitKnife();
}

// ---- Loss -------------------------------------------------------------------------------------------

void GameController::CheckWin() {
    // Only the latest request counts: a new one restarts the delay, so one loss can't be reported
    // twice by overlapping checks.
    TempCheckWinTw.Kill();
    TempCheckWinTw =
        GetRuntime().Tweens().DelayedCall(kLossCheckSeconds, [this] { RunLossCheck(); }).SetTarget(*this);
}

void GameController::RunLossCheck() {
    // Tested first, because the last knife may have killed the monster while the count stood at 0.
    if (currentMonster && currentMonster->MonsterData.HP <= 0) return;
    if (m_TimeHits > 0) return;
    const PlayerData* profile = Locator::Get<PlayerData>();
    // If the throw was stored at level 7 and the profile now says 8, the check belongs to a level
    // already passed.
    if (CurrentKnifeData.Id == kGhostKnifeId && profile &&
        tempCheckLevelGhostKnife != profile->CurrentLevel())
        return;
    if (game_flow::Mode() == GAME_MODE::TUTORIAL_MODE) {
        // The tutorial has no loss: running out of knives restarts it and opens no result panel.
        OnRestart();
        return;
    }
    // Set before the panel opens, so that a count raised from there doesn't make a knife while the
    // level is over.
    if (IGameFlow* flow = Locator::Get<IGameFlow>()) flow->SetGAME_STATE(GAME_STATE::END);
    Lose();
}

END_STATE GameController::LossEndState(const GAME_MODE mode, const bool revived) {
    // The mode is tested first, so a revive changes the result in normal mode only.
    if (mode != GAME_MODE::NORMAL_MODE) return END_STATE::END_CHALLENGE_MODE;
    return revived ? END_STATE::LOSE : END_STATE::PRELOSE;
}

void GameController::Lose() {
    const END_STATE state = LossEndState(game_flow::Mode(), isRevived);
    if (ILevelResult* result = Locator::Get<ILevelResult>())
        result->ProcessEndgame(state);
    else
        spdlog::warn("No result panel to show the end of the level ({})", static_cast<int>(state));
}

void GameController::OnRevive() {
    if (IGameFlow* flow = Locator::Get<IGameFlow>()) flow->SetGAME_STATE(GAME_STATE::START);
    // Makes nothing if the count is still 0 or a knife already waits, so the caller has to add the
    // knives first.
    InitKnife();
}

engine::Routine GameController::CheckShowButtonAds() {
    for (;;) {
        // The wait opens the loop, so the continue below can't spin without giving way.
        co_await engine::WaitForSeconds(kBoosterCheckSeconds);
        ILevelHud* hud = Locator::Get<ILevelHud>();
        if (!hud) continue;
        if (isRevived) {
            // After a revive the button is only ever hidden here, never offered again in the same
            // level.
            if (m_TimeHits > 0) hud->ShowButtonBoosterTime(false);
        } else if (m_TimeHits <= kBoosterAtOrBelow) {
            hud->ShowButtonBoosterTime(true);
        }
    }
}

// ---- Win sequence -----------------------------------------------------------------------------------

bool GameController::WinBonus() {
    const GAME_MODE mode = game_flow::Mode();
    ILevelResult* result = Locator::Get<ILevelResult>();
    if (mode == GAME_MODE::NORMAL_MODE) {
        if (result) result->ProcessEndgame(END_STATE::WIN_BONUS);
        // True even when no panel is there to open: it reports that the level ended here, not that
        // something was shown.
        return true;
    }
    const LevelTableConfig* table = ChallengeTable();
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (!table || !profile) return false;
    // Levels count from 1, so the last one equals the table's size: with 20 records, level 20 ends
    // the challenge and level 19 doesn't.
    if (profile->LevelChallengeMode() != static_cast<std::int32_t>(table->ListLevelData.size())) return false;
    if (result) result->ProcessEndgame(END_STATE::END_CHALLENGE_MODE);
    return true;
}

void GameController::OnNextLevel() {
    PlayerData* profile = Locator::Get<PlayerData>();
    const GAME_MODE mode = game_flow::Mode();
    if (profile) {
        if (mode == GAME_MODE::NORMAL_MODE) {
            // Raising the level also makes ChooseLevelData's replay test fail, so a new record is
            // chosen in the restart below.
            profile->SetCurrentLevel(profile->CurrentLevel() + 1);
        } else if (const LevelTableConfig* table = ChallengeTable()) {
            // The last level isn't passed: at 20 of 20 the number stays and the restart plays that
            // level again.
            if (profile->LevelChallengeMode() < static_cast<std::int32_t>(table->ListLevelData.size())) {
                profile->SetLevelChallengeMode(profile->LevelChallengeMode() + 1);
                if (ILevelHud* hud = Locator::Get<ILevelHud>()) hud->UpdateLevelText();
            }
        } else if (mode == GAME_MODE::TUTORIAL_MODE) {
            const ConfigController* config = Locator::Get<ConfigController>();
            // The tutorial has handled the step itself, so neither the ad nor the restart below
            // applies.
            if (config && config->TutorialModeConfig.IsNextLevelTutorial(*profile)) return;
        }
    }
    if (AdMediationManager* ads = Locator::Get<AdMediationManager>()) ads->ShowInterstitial();
    OnRestart();
}

void GameController::OnBonusCoinWhenKillMonster() {
    // The upper bound is exclusive, so the 1 is added to let 30 come up.
    const int coins = GetRandom().Range(kBonusCoinsMin, kBonusCoinsMax + 1);
    if (IHitEffects* effects = Locator::Get<IHitEffects>()) effects->ShowFXCoin(coins, true);
}

void GameController::OnCreateRewardAfterWinning() {
    if (!CurrentLevelData || CurrentLevelData->RewardItem.REWARD_TYPE == REWARD_TYPE::NONE) return;
    ListRewardItem.push_back(CurrentLevelData->RewardItem);
    SaveRewards();
}

void GameController::OnCreateRewardAfterKillChest() {
    const ConfigController* config = Locator::Get<ConfigController>();
    const ChestRewardConfig::Draw reward =
        config ? config->ChestRewardConfig.DrawReward(CurrentMonsterData.Id, GetRandom()) : ChestRewardConfig::Draw{};
    // An unknown draw queues nothing: the game goes straight to the next level and the list is
    // saved as it stands.
    if (!reward.known) {
        OnNextLevel();
        SaveRewards();
        return;
    }
    ChestRewardConfig::AddReward(ListRewardItem, reward);
    SaveRewards();
}

void GameController::SaveRewards() const {
    // No list is passed, because the tables read ListRewardItem through the pointer they got in
    // Awake.
    if (const ConfigController* config = Locator::Get<ConfigController>()) config->SaveDataReward();
}

// ---- Weapon change and intro ------------------------------------------------------------------------

void GameController::OnChangeWeapon(const KnifeData* /*data*/) {
    // With no knife at hand nothing is reread here; the new choice is picked up by the next level
    // build.
    if (!currentKnife) return;
    SmartPool::ReturnToPool(currentKnife->GetGameObject());
    // Cleared before InitKnife, which would otherwise be looking at the returned knife. The count
    // isn't touched, so a swap costs no throw.
    currentKnife = nullptr;
    ReadKnifeData();
    InitKnife();
}

void GameController::OnCheckUpdateKnife(const int id) {
    // The argument is unused by OnChangeWeapon, so null will do.
    if (id == CurrentKnifeData.Id) OnChangeWeapon(nullptr);
}

void GameController::OnChangeWeaponWithoutSpawnNew() {
    if (!currentKnife) return;
    // The profile is written first because ReadKnifeData takes the equipped id from it; the new
    // damage then goes to the knife already waiting, which stays in place.
    if (PlayerData* profile = Locator::Get<PlayerData>()) profile->SetCurrentKnifeId(currentKnife->IdKnife);
    ReadKnifeData();
    currentKnife->Damage = CurrentDamageKnife;
}

void GameController::DoIntro() {
    if (!currentKnife) return;
    engine::Transform& knife = currentKnife->GetTransform();
    // Ends any tween still moving the knife, such as its slide to the spawn point, which would
    // pull against the position and scale set next.
    engine::KillTweens(knife);
    knife.SetPosition(KnifeSpawnPos ? KnifeSpawnPos->Position() : kDefaultKnifeSpawn);
    engine::TweenScale(knife, currentKnife->InitScale, kIntroGrowSeconds)
        .From(0.0f)
        .SetEase(engine::Ease::InOutBack)
        .OnComplete([] {
            // The callback captures nothing and looks the flow up when it fires, so it doesn't
            // rely on this controller still being there.
            if (IGameFlow* flow = Locator::Get<IGameFlow>()) flow->SetGAME_STATE(GAME_STATE::START);
        });
    GetRuntime().Tweens().DelayedCall(kIntroHudDelaySeconds, [] {
        if (ILevelHud* hud = Locator::Get<ILevelHud>()) hud->DoIntro();
    });
}
