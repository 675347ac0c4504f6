/*
 * Drives the flow of a run: waking up prepares the state machine, the game mode and the level
 * controller, and the first frame starts the level. State changes go through SetGAME_STATE, which
 * stores the value and then either switches the state object or restarts the timer that keeps an
 * introduction from lasting forever. Mode changes go through SetGAME_MODE, which keeps the profile
 * in step.
 */
#include "composition/GameManager.h"

#include "composition/GM_DefaultState.h"
#include "composition/GM_EndState.h"
#include "composition/GM_RunningState.h"
#include "composition/GM_StartState.h"
#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/platform/PlatformServices.h"
#include "engine/resources/Resources.h"
#include "gameplay/GameController.h"
#include "services/AnalyticsManager.h"
#include "services/StoreSettings.h"

namespace {
PlayerData* Profile() {
    return Locator::Get<PlayerData>();
}
}  // namespace

void GameManager::Awake() {
    MonoSingleton<GameManager>::Awake();
    // A duplicate stops here, so it neither takes over the IGameFlow binding nor creates a second
    // level controller.
    if (!IsRegisteredInstance()) return;
    m_StateMachine = std::make_unique<StateMachine<GameManager>>(*this);
    // Bound before the mode event and the prefab below, so that code run by either can already
    // look up the game flow.
    Locator::Bind<IGameFlow>(*this, *this);
    LoadGameMode();
    if (engine::GameObject* controller = GetRuntime().GetResources().Instantiate("GameController")) {
        GameController = controller->GetComponent<::GameController>();
        if (GameController)
            Locator::Bind<::GameController>(*GameController, *GameController);
        else
            spdlog::error("The prefab \"GameController\" has no GameController component");
    }
}

void GameManager::Start() {
    if (IsRegisteredInstance()) InitGameData();
}

void GameManager::SetGAME_STATE(const ::GAME_STATE value) {
    // Stored first, so an Enter hook that reads GAME_STATE() sees the new value.
    m_game_state = value;
    if (!m_StateMachine) return;  // not awake yet: only stored
    switch (value) {
        case ::GAME_STATE::DEFAULT:
            m_StateMachine->ChangeState(GM_DefaultState::Instance());
            break;
        case ::GAME_STATE::START:
            m_StateMachine->ChangeState(GM_StartState::Instance());
            break;
        case ::GAME_STATE::RUNNING:
            m_StateMachine->ChangeState(GM_RunningState::Instance());
            break;
        case ::GAME_STATE::END:
            // Logged before the state change and without comparing states, so setting END twice
            // logs twice.
            AnalyticsManager::LogEvent("level_end");
            m_StateMachine->ChangeState(GM_EndState::Instance());
            break;
        case ::GAME_STATE::INREVIEW:
            RestartStuckTimer();
            break;
        default:  // REVIVE, PAUSE: only stored
            break;
    }
}

void GameManager::SetGAME_MODE(const ::GAME_MODE value) {
    m_GAME_MODE = value;
    if (PlayerData* profile = Profile()) profile->SetGameMode(static_cast<std::int32_t>(value));
    EventHandler::ExecuteEvent(EventID::m_Change_Game_Mode);
}

void GameManager::LoadGameMode() {
    const PlayerData* profile = Profile();
    // Goes through the setter, so loading also writes the value back and raises the mode event;
    // without a profile the mode is NORMAL_MODE.
    SetGAME_MODE(profile ? static_cast<::GAME_MODE>(profile->GameMode()) : ::GAME_MODE::NORMAL_MODE);
}

void GameManager::InitGameData() {
    // Set before the controller check, so the stuck timer runs even when no level can be built.
    SetGAME_STATE(::GAME_STATE::INREVIEW);
    if (!GameController) {
        spdlog::error("GameManager has no GameController: no level is built");
        return;
    }
    GameController->OnRestart();
    StartRoutine(DoIntro());
}

engine::Routine GameManager::DoIntro() {
    co_await engine::WaitUntil([this] { return GameController->currentKnife != nullptr; });
    GameController->DoIntro();
}

// Waits on game time: the stuck state is a fault of play, and play is what the time scale slows.
engine::Routine GameManager::CheckStuckState() {
    co_await engine::WaitForSeconds(kStuckStateSeconds);
    // The state may have moved on during the wait; without this check a level already RUNNING
    // would be put back to START.
    if (m_game_state == ::GAME_STATE::INREVIEW) SetGAME_STATE(::GAME_STATE::START);
}

void GameManager::RestartStuckTimer() {
    // The earlier wait must end first. With INREVIEW set at second 10 and again at 12, START is
    // forced at 15; the old timer would have forced it at 13.
    StopRoutine(m_StuckTimer);
    m_StuckTimer = StartRoutine(CheckStuckState());
}

void GameManager::RateMe() const {
    GetRuntime().Platform().urlOpener->OpenUrl(kStorePageUrl);
}
