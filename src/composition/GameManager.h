#pragma once

#include <memory>

#include "core/IGameFlow.h"
#include "core/MonoSingleton.h"
#include "core/StateMachine.h"
#include "engine/routine/Routine.h"

class GameController;

// The owner of the two global switches of a run: the game-flow state (may the player throw, is a level
// being introduced, has it ended) and the game mode (which level table is in force). Creates the level
// controller at wake-up and starts the first level at its first frame.
class GameManager : public MonoSingleton<GameManager>, public IGameFlow {
public:
    // How long INREVIEW may last before START is forced.
    static constexpr float kStuckStateSeconds = 3.0f;

    ::GAME_STATE GAME_STATE() const override { return m_game_state; }
    // Stores the value first, then: DEFAULT, START, RUNNING enter their state object (nothing when it is
    // the one in force); END logs "level_end" and enters GM_EndState; INREVIEW restarts the stuck-state
    // timer; REVIVE, PAUSE and any other value are only stored.
    void SetGAME_STATE(::GAME_STATE value) override;

    ::GAME_MODE GAME_MODE() const override { return m_GAME_MODE; }
    // Stores it, writes it to the profile and raises "CGM", also when the mode is the same.
    void SetGAME_MODE(::GAME_MODE value) override;

    // GAME_MODE = the profile's stored game mode.
    void LoadGameMode();
    // INREVIEW, then GameController.OnRestart(), then the DoIntro routine.
    void InitGameData();
    // Waits, frame by frame, for the level controller's first knife, then plays its intro.
    engine::Routine DoIntro();
    // After 3 s of game time, START if the state is still INREVIEW.
    engine::Routine CheckStuckState();
    // Opens the game's store page.
    void RateMe() const;

    StateMachine<GameManager>* GetStateMachine() const { return m_StateMachine.get(); }

    // Hooks of the four state objects, empty here, for a derived manager.
    virtual void OnDefaultEnter() {}
    virtual void OnDefaultExecute() {}
    virtual void OnDefaultExit() {}
    virtual void OnStartEnter() {}
    virtual void OnStartExecute() {}
    virtual void OnStartExit() {}
    virtual void OnRunningEnter() {}
    virtual void OnRunningExecute() {}
    virtual void OnRunningExit() {}
    virtual void OnEndEnter() {}
    virtual void OnEndExecute() {}
    virtual void OnEndExit() {}

    // The level controller, created at wake-up from the "GameController" prefab.
    ::GameController* GameController = nullptr;

protected:
    void Awake() override;
    void Start() override;

private:
    void RestartStuckTimer();

    ::GAME_STATE m_game_state = ::GAME_STATE::DEFAULT;
    std::unique_ptr<StateMachine<GameManager>> m_StateMachine;
    ::GAME_MODE m_GAME_MODE = ::GAME_MODE::NORMAL_MODE;
    engine::RoutineHandle m_StuckTimer;
};
