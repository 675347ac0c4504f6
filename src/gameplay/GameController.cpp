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
#include "core/Facade.h"
#include "core/GameManager.h"
#include "core/TweenHandler.h"
#include "data/ConfigController.h"
#include "data/DataController.h"
#include "data/KnifeConfig.h"
#include "data/PlayerData.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/GameplayLinks.h"
#include "gameplay/KnifeController.h"
#include "gameplay/MonsterController.h"
#include "services/AdMediationManager.h"
#include "services/Analytics.h"
#include "ui/effects/pfb_ShowEffect.h"
#include "ui/pfb_Gameplay.h"
#include "ui/popups/pfb_Result.h"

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
    if (const ConfigController* config = gameplay::Config()) return &config->KnifeConfig;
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

// ---- Level flow -------------------------------------------------------------------------------------

namespace {

using Sound = SoundManager::SoundType;

// The decimal text of an id, as the pools file their templates, without touching the heap.
struct IdKey {
    explicit IdKey(const int id) {
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), id);
        length = static_cast<std::size_t>(written.ptr - digits.data());
    }
    std::string_view View() const { return {digits.data(), length}; }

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
    if (ConfigController* config = gameplay::Config()) config->SetListRewardItemSource(&ListRewardItem);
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
    if (ConfigController* config = gameplay::Config()) config->SetListRewardItemSource(nullptr);
}

void GameController::Update() {
    FitBackground();
}

void GameController::LoadData() {
    if (!IsChallengeMode(gameplay::Mode())) return;
    if (!DataController::IsExist(DataController::RewardChallengeModePath)) return;
    if (auto list = DataController::ReadList<RewardItem>(DataController::RewardChallengeModePath))
        ListRewardItem = std::move(*list);
}

void GameController::OnRestart() {
    EventHandler::ExecuteEvent(EventID::m_deactive);
    // The waiting knife went home with the rest: no knife waits until the next one is made.
    if (currentKnife && !currentKnife->GetGameObject().ActiveSelf()) currentKnife = nullptr;
    if (m_TutorialModeHook && m_TutorialModeHook()) return;
    OnCreateMap();
}

void GameController::OnCreateMap() {
    gameplay::PlaySound(Sound::READY);
    EventHandler::ExecuteEvent(EventID::m_start_game);
    ChooseLevelData();
    pfb_Gameplay* hud = gameplay::Hud();
    if (hud) hud->ShowButtonBoosterTime(false);
    ReadKnifeData();
    if (hud) hud->InitUI();
    SetTimeHits(CurrentLevelData ? CurrentLevelData->KnifeNumber : kMaxKnives);
    isRevived = false;
    if (GameManager* manager = gameplay::Manager()) manager->SetGAME_STATE(GAME_STATE::START);
    InitKnife();
    InitMonster();
    ChangeBGGame();
}

void GameController::ChooseLevelData() {
    const PlayerData* profile = gameplay::Profile();
    const ConfigController* config = gameplay::Config();
    if (!profile || !config) {
        spdlog::error("The level controller has no profile or tables: the level records stay as they are");
        return;
    }
    const GAME_MODE mode = gameplay::Mode();
    std::optional<LevelData> record;
    const auto take = [&record](const LevelData* found) {
        if (found) record = *found;
    };
    if (mode == GAME_MODE::NORMAL_MODE) {
        Analytics::LogEvent("level_start_" + std::to_string(profile->CurrentLevel()));
        if (CurrentLevel == profile->CurrentLevel() && CurrentLevelData) return;
        CurrentLevel = profile->CurrentLevel();
        const auto authored = static_cast<std::int64_t>(config->LevelConfig.ListLevelData.size());
        if (authored < CurrentLevel)
            record = config->LevelConfig.RandomLevelData(CurrentLevel, config->MonsterConfig,
                                                         ListNormalMonsterId, ListBossId);
        else
            take(config->LevelConfig.GetLevelDataById(CurrentLevel));
    } else if (const LevelTableConfig* table = ChallengeTable()) {
        take(table->GetLevelDataById(profile->LevelChallengeMode()));
    } else if (mode == GAME_MODE::TUTORIAL_MODE) {
        Analytics::LogEvent("level_tutorial_" + std::to_string(profile->LevelTutorialMode()));
        take(config->TutorialModeConfig.GetLevelDataById(profile->LevelTutorialMode()));
    } else {
        return;
    }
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
    CurrentMonsterData =
        monster ? *monster : MonsterData{MonsterData::kFallbackId, "", TYPE_MONSTER::NORMAL, 1};
}

const LevelTableConfig* GameController::ChallengeTable() const {
    const ConfigController* config = gameplay::Config();
    if (!config) return nullptr;
    switch (gameplay::Mode()) {
        case GAME_MODE::BONUS_MODE:
            return &config->BonusModeConfig;
        case GAME_MODE::GHOST_MODE:
            return &config->GhostModeConfig;
        case GAME_MODE::ORC_MODE:
            return &config->OrcModeConfig;
        case GAME_MODE::SOLAR_SYSTEM_MODE:
            return &config->SolarSystemModeConfig;
        case GAME_MODE::SLIME_MODE:
            return &config->SlimeModeConfig;
        default:
            return nullptr;
    }
}

// The equipped knife and its damage at the owned level (a locked or over-levelled record is read at the
// nearest level the knife has).
void GameController::ReadKnifeData() {
    const PlayerData* profile = gameplay::Profile();
    const ConfigController* config = gameplay::Config();
    if (!profile || !config) return;
    const KnifeData* knife = config->KnifeConfig.GetKnifeDataById(profile->CurrentKnifeId());
    if (!knife) {
        spdlog::error("The equipped knife {} is not in the catalogue: the default knife {} is used",
                      profile->CurrentKnifeId(), KnifeData::kDefaultKnifeId);
        knife = config->KnifeConfig.GetKnifeDataById(KnifeData::kDefaultKnifeId);
        if (!knife) return;
    }
    CurrentKnifeData = *knife;
    const UserKnifeData* owned = config->UserKnifeConfig.GetKnifeDataById(knife->Id);
    const int level = std::clamp(owned ? owned->KnifeLevel : 1, 1, std::max(knife->MaxLevel(), 1));
    const KnifeLevelData* levelData = knife->GetKnifeLevelDataByLevel(level);
    CurrentDamageKnife = levelData ? levelData->Damage : KnifeLevelData{}.Damage;
}

void GameController::InitMonster() {
    CreateController* pools = CreateController::Live();
    engine::GameObject* object = nullptr;
    if (pools) {
        object = pools->GetPoolObject(IdKey(CurrentMonsterData.Id).View(), false);
        if (!object) object = pools->GetPoolObject(IdKey(MonsterData::kFallbackId).View(), false);
    }
    MonsterController* monster = object ? object->GetComponent<MonsterController>() : nullptr;
    if (!monster) {
        spdlog::error("No pooled monster {} nor {}: the level has no monster", CurrentMonsterData.Id,
                      MonsterData::kFallbackId);
        currentMonster = nullptr;
        return;
    }
    currentMonster = monster;
    currentMonster->LoadData(CurrentLevelData ? *CurrentLevelData : FallbackLevel(), CurrentMonsterData);
    if (MonsterSpawnPos) object->GetTransform().SetPosition(MonsterSpawnPos->Position());
    if (pfb_Gameplay* hud = gameplay::Hud()) hud->OnShowBoss();
    object->SetActive(true);
}

void GameController::FindBackground() {
    if (BGGame) return;
    engine::Camera* camera = GetScene().FindFirstOfType<engine::Camera>();
    if (!camera) return;
    BGGame = camera->GetGameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (BGGame) return;
    // A camera without a background sprite gets one, drawn behind everything.
    engine::GameObject& background = GetScene().CreateObject("BGGame", &camera->GetGameObject());
    BGGame = &background.AddComponent<engine::SpriteRenderer>();
    BGGame->SetSortingLayer("Background");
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
    m_BackgroundAspect = 0.0f;
    FitBackground();
}

// The backgrounds are exactly the view's height at the reference 9:16; a wider screen scales them
// uniformly to cover its width.
void GameController::FitBackground() {
    if (!BGGame) return;
    const engine::Renderer* renderer = GetRuntime().GetRenderer();
    const engine::Vec2 output = renderer ? renderer->OutputSize() : engine::Vec2{540.0f, 960.0f};
    if (output.y <= 0.0f) return;
    const float aspect = output.x / output.y;
    if (aspect == m_BackgroundAspect) return;
    m_BackgroundAspect = aspect;
    constexpr float kReferenceAspect = 720.0f / 1280.0f;
    const float scale = std::max(1.0f, aspect / kReferenceAspect);
    BGGame->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

// ---- Knife queue ------------------------------------------------------------------------------------

bool GameController::KnifeWaits() const {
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
    const bool tutorial = gameplay::Mode() == GAME_MODE::TUTORIAL_MODE;
    const IdKey key(tutorial ? kTutorialKnifeId : CurrentKnifeData.Id);
    CreateController* pools = CreateController::Live();
    engine::GameObject* object = pools ? pools->GetPoolObject(key.View(), false) : nullptr;
    KnifeController* knife = object ? object->GetComponent<KnifeController>() : nullptr;
    if (!knife) {
        spdlog::error("No pooled knife {}: no knife is made", key.View());
        return;
    }
    currentKnife = knife;
    object->GetTransform().SetPosition(kKnifeStartPos);
    const Facade* facade = Facade::Live();
    knife->Damage = facade && facade->isHackMode ? kHackDamage : CurrentDamageKnife;
    knife->IdKnife = CurrentKnifeData.Id;
    knife->OnReset();
    object->SetActive(true);
    knife->MoveToSpawn(KnifeSpawnPos ? KnifeSpawnPos->Position() : kDefaultKnifeSpawn);
}

void GameController::TapToHit() {
    if (!currentKnife) return;
    LaunchKnife();
    InitKnife();
}

void GameController::LaunchKnife() {
    // The first tutorial level gives knives without end. Only inside the tutorial: a profile still at
    // tutorial level 1 in normal play (no tutorial has run yet) counts its knives like any other.
    const PlayerData* profile = gameplay::Profile();
    const bool firstTutorialLevel =
        profile && profile->LevelTutorialMode() == 1 && gameplay::Mode() == GAME_MODE::TUTORIAL_MODE;
    if (!firstTutorialLevel) SetTimeHits(m_TimeHits - 1);
    TweenHandler::DeleteTweener("spawn");
    currentKnife->Throw();
    currentKnife = nullptr;
}

void GameController::SetTimeHits(const std::int32_t value) {
    const std::int32_t previous = m_TimeHits;
    m_TimeHits = std::min(value, kMaxKnives);
    if (value == 0) {
        if (CurrentKnifeData.Id == kGhostKnifeId) {
            if (const PlayerData* profile = gameplay::Profile())
                tempCheckLevelGhostKnife = profile->CurrentLevel();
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
                                                        if (m_TimeHits == 0) CheckWin();
                                                    })
                                       .SetTarget(*this),
                                   "delay_check_win");
        } else {
            CheckWin();
        }
    }
    if (pfb_Gameplay* hud = gameplay::Hud()) hud->UpdateUITimeHit();
    if (previous == 0 && m_TimeHits > 0 && gameplay::State() == GAME_STATE::START) InitKnife();
}

// ---- Loss -------------------------------------------------------------------------------------------

void GameController::CheckWin() {
    TempCheckWinTw.Kill();
    TempCheckWinTw =
        GetRuntime().Tweens().DelayedCall(kLossCheckSeconds, [this] { RunLossCheck(); }).SetTarget(*this);
}

void GameController::RunLossCheck() {
    if (currentMonster && currentMonster->MonsterData.HP <= 0) return;
    if (m_TimeHits > 0) return;
    const PlayerData* profile = gameplay::Profile();
    if (CurrentKnifeData.Id == kGhostKnifeId && profile &&
        tempCheckLevelGhostKnife != profile->CurrentLevel())
        return;
    if (gameplay::Mode() == GAME_MODE::TUTORIAL_MODE) {
        OnRestart();
        return;
    }
    if (GameManager* manager = gameplay::Manager()) manager->SetGAME_STATE(GAME_STATE::END);
    Lose();
}

END_STATE GameController::LossEndState(const GAME_MODE mode, const bool revived) {
    if (mode != GAME_MODE::NORMAL_MODE) return END_STATE::END_CHALLENGE_MODE;
    return revived ? END_STATE::LOSE : END_STATE::PRELOSE;
}

void GameController::Lose() {
    const END_STATE state = LossEndState(gameplay::Mode(), isRevived);
    if (pfb_Result* result = gameplay::Result())
        result->ProcessEndgame(state);
    else
        spdlog::warn("No result panel to show the end of the level ({})", static_cast<int>(state));
}

void GameController::OnRevive() {
    if (GameManager* manager = gameplay::Manager()) manager->SetGAME_STATE(GAME_STATE::START);
    InitKnife();
}

engine::Routine GameController::CheckShowButtonAds() {
    for (;;) {
        co_await engine::WaitForSeconds(kBoosterCheckSeconds);
        pfb_Gameplay* hud = gameplay::Hud();
        if (!hud) continue;
        if (isRevived) {
            if (m_TimeHits > 0) hud->ShowButtonBoosterTime(false);
        } else if (m_TimeHits <= kBoosterAtOrBelow) {
            hud->ShowButtonBoosterTime(true);
        }
    }
}

// ---- Win sequence -----------------------------------------------------------------------------------

bool GameController::WinBonus() {
    const GAME_MODE mode = gameplay::Mode();
    pfb_Result* result = gameplay::Result();
    if (mode == GAME_MODE::NORMAL_MODE) {
        if (result) result->ProcessEndgame(END_STATE::WIN_BONUS);
        return true;
    }
    const LevelTableConfig* table = ChallengeTable();
    const PlayerData* profile = gameplay::Profile();
    if (!table || !profile) return false;
    if (profile->LevelChallengeMode() != static_cast<std::int32_t>(table->ListLevelData.size())) return false;
    if (result) result->ProcessEndgame(END_STATE::END_CHALLENGE_MODE);
    return true;
}

void GameController::OnNextLevel() {
    PlayerData* profile = gameplay::Profile();
    const GAME_MODE mode = gameplay::Mode();
    if (profile) {
        if (mode == GAME_MODE::NORMAL_MODE) {
            profile->SetCurrentLevel(profile->CurrentLevel() + 1);
        } else if (const LevelTableConfig* table = ChallengeTable()) {
            if (profile->LevelChallengeMode() < static_cast<std::int32_t>(table->ListLevelData.size())) {
                profile->SetLevelChallengeMode(profile->LevelChallengeMode() + 1);
                if (pfb_Gameplay* hud = gameplay::Hud()) hud->UpdateLevelText();
            }
        } else if (mode == GAME_MODE::TUTORIAL_MODE) {
            const ConfigController* config = gameplay::Config();
            if (config && config->TutorialModeConfig.IsNextLevelTutorial(*profile)) return;
        }
    }
    if (AdMediationManager* ads = AdMediationManager::Live()) ads->ShowInterstitial();
    OnRestart();
}

void GameController::OnBonusCoinWhenKillMonster() {
    const int coins = GetRandom().Range(kBonusCoinsMin, kBonusCoinsMax + 1);
    if (pfb_ShowEffect* effects = gameplay::ShowEffect()) effects->ShowFXCoin(coins, true);
}

void GameController::OnCreateRewardAfterWinning() {
    if (!CurrentLevelData || CurrentLevelData->RewardItem.REWARD_TYPE == REWARD_TYPE::NONE) return;
    ListRewardItem.push_back(CurrentLevelData->RewardItem);
    SaveRewards();
}

GameController::ChestReward GameController::DrawChestReward(const std::int32_t monsterId,
                                                            engine::Random& random) {
    ChestReward reward;
    reward.known = true;
    switch (monsterId) {
        case 2110:
            reward.coins = random.Range(200, 301);
            reward.knife = REWARD_TYPE::WEAPON_TYPE1;
            break;
        case 2111:
            reward.coins = random.Range(500, 2001);
            break;
        case 2112:
            reward.coins = random.Range(500, 801);
            if (random.Range(0, 5) == 3) reward.knife = REWARD_TYPE::WEAPON_TYPE1;
            break;
        case 2113:
            reward.coins = random.Range(500, 801);
            reward.knife = REWARD_TYPE::WEAPON_TYPE2;
            break;
        default:
            reward.known = false;
            break;
    }
    return reward;
}

void GameController::AddChestReward(std::vector<RewardItem>& list, const ChestReward& reward) {
    const auto coinEntry = std::find_if(list.begin(), list.end(), [](const RewardItem& item) {
        return item.REWARD_TYPE == REWARD_TYPE::COIN;
    });
    if (coinEntry != list.end()) {
        coinEntry->number += reward.coins;
    } else {
        RewardItem coins;
        coins.Init(REWARD_TYPE::COIN, reward.coins);
        list.push_back(coins);
    }
    if (reward.knife != REWARD_TYPE::NONE) {
        RewardItem knife;
        knife.Init(reward.knife, 1);
        list.push_back(knife);
    }
}

void GameController::OnCreateRewardAfterKillChest() {
    const ChestReward reward = DrawChestReward(CurrentMonsterData.Id, GetRandom());
    if (!reward.known) {
        OnNextLevel();
        SaveRewards();
        return;
    }
    AddChestReward(ListRewardItem, reward);
    SaveRewards();
}

void GameController::SaveRewards() const {
    if (const ConfigController* config = gameplay::Config()) config->SaveDataReward();
}

// ---- Weapon change and intro ------------------------------------------------------------------------

void GameController::OnChangeWeapon(const KnifeData* /*data*/) {
    if (!currentKnife) return;
    gameplay::ReturnToPool(currentKnife->GetGameObject());
    currentKnife = nullptr;
    ReadKnifeData();
    InitKnife();
}

void GameController::OnCheckUpdateKnife(const int id) {
    if (id == CurrentKnifeData.Id) OnChangeWeapon(nullptr);
}

void GameController::OnChangeWeaponWithoutSpawnNew() {
    if (!currentKnife) return;
    if (PlayerData* profile = gameplay::Profile()) profile->SetCurrentKnifeId(currentKnife->IdKnife);
    ReadKnifeData();
    currentKnife->Damage = CurrentDamageKnife;
}

void GameController::DoIntro() {
    if (!currentKnife) return;
    engine::Transform& knife = currentKnife->GetTransform();
    engine::KillTweens(knife);
    knife.SetPosition(KnifeSpawnPos ? KnifeSpawnPos->Position() : kDefaultKnifeSpawn);
    engine::TweenScale(knife, currentKnife->InitScale, kIntroGrowSeconds)
        .From(0.0f)
        .SetEase(engine::Ease::InOutBack)
        .OnComplete([] {
            if (GameManager* manager = gameplay::Manager()) manager->SetGAME_STATE(GAME_STATE::START);
        });
    GetRuntime().Tweens().DelayedCall(kIntroHudDelaySeconds, [] {
        if (pfb_Gameplay* hud = gameplay::Hud()) hud->DoIntro();
    });
}
