/*
 * Runs a GameManager in a headless runtime and checks what its mode and state setters do to the
 * stored profile, the state machine, analytics and the raised events. ManagerWorld builds the
 * scene in a fixed order, the profile's object first and the manager second, then steps one frame
 * so that a test begins in INREVIEW. RecordingManager turns the state hooks into a list of
 * strings, while s_ModeChanges counts mode events through a free function on the event bus. The
 * timer cases build a ManagerWorld each, because they depend on time counted from the manager's
 * first frame.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/EventID.h"
#include "composition/Facade.h"
#include "composition/GM_EndState.h"
#include "composition/GM_StartState.h"
#include "composition/GameManager.h"
#include "core_test_support.h"
#include "data/PlayerData.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "services/StoreSettings.h"

namespace {

using core_test::CoreWorld;

// Notes every state hook it hears.
class RecordingManager : public GameManager {
public:
    std::vector<std::string> hooks;

    void OnDefaultEnter() override { hooks.push_back("DefaultEnter"); }
    void OnDefaultExit() override { hooks.push_back("DefaultExit"); }
    void OnStartEnter() override { hooks.push_back("StartEnter"); }
    void OnStartExit() override { hooks.push_back("StartExit"); }
    void OnRunningEnter() override { hooks.push_back("RunningEnter"); }
    void OnRunningExit() override { hooks.push_back("RunningExit"); }
    void OnEndEnter() override { hooks.push_back("EndEnter"); }
    void OnEndExit() override { hooks.push_back("EndExit"); }
};

// Shared by the whole process because the bus calls a free function; ManagerWorld zeroes it so
// that counts do not carry over from an earlier test.
int s_ModeChanges = 0;
void CountModeChange() {
    ++s_ModeChanges;
}

// A Facade with its profile (its first-frame start-up switched off), then the manager, one frame on:
// the manager's first frame has set INREVIEW.
struct ManagerWorld {
    ManagerWorld() {
        s_ModeChanges = 0;
        // Created switched off, so Facade is in place before the object wakes. Disabling Facade
        // after SetActive but before the first frame lets it wake without its start-up.
        engine::GameObject& root = world.Scene().CreateObject("Facade", nullptr, false);
        facade = &root.AddComponent<Facade>();
        root.SetActive(true);
        facade->SetEnabled(false);
        // Registered before the manager is added, because adding a manager already raises the mode
        // event.
        EventHandler::RegisterEvent(EventID::m_Change_Game_Mode, Delegate<>::Bind<&CountModeChange>());
        manager = &world.Scene().CreateObject("GameManager").AddComponent<RecordingManager>();
        world.Frames(1);
    }

    CoreWorld world;
    Facade* facade = nullptr;
    RecordingManager* manager = nullptr;
};

class GameManagerTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on INREVIEW.
    void SetUp() override { ASSERT_EQ(manager->GAME_STATE(), GAME_STATE::INREVIEW); }

    PlayerData& Profile() { return *facade->PlayerData; }
    StateMachine<GameManager>& Machine() { return *manager->GetStateMachine(); }

    // Must stay the first member: the three below are initialised from it, in declaration order.
    ManagerWorld game;
    CoreWorld& world = game.world;
    Facade* facade = game.facade;
    RecordingManager* manager = game.manager;
};

TEST_F(GameManagerTest, WakeUpRestoresTheStoredModeAndRaisesCGM) {
    EXPECT_EQ(manager->GAME_MODE(), GAME_MODE::NORMAL_MODE);
    EXPECT_EQ(world.log.Errors("no prefab named \"GameController\""), 1);
    EXPECT_EQ(Machine().CurrentState(), nullptr);  // INREVIEW enters no state object

    // A later manager reads the mode that was stored.
    Profile().SetGameMode(static_cast<int>(GAME_MODE::ORC_MODE));
    s_ModeChanges = 0;
    // The first manager has to be gone at once, or the second would destroy itself as a duplicate.
    // From here on the fixture's manager pointer must not be used.
    world.Scene().DestroyImmediate(manager->GetGameObject());
    GameManager& second = world.Scene().CreateObject("GameManager2").AddComponent<GameManager>();
    EXPECT_EQ(second.GAME_MODE(), GAME_MODE::ORC_MODE);
    EXPECT_EQ(s_ModeChanges, 1);
}

TEST_F(GameManagerTest, SettingTheSameModeStillWritesAndRaises) {
    s_ModeChanges = 0;
    manager->SetGAME_MODE(GAME_MODE::SLIME_MODE);
    EXPECT_EQ(Profile().GameMode(), 7);
    // The manager still holds SLIME_MODE, so a setter that skipped equal values would leave 1 in
    // the store; getting 7 back proves the second write.
    Profile().SetGameMode(1);  // the store changes behind the manager's back
    manager->SetGAME_MODE(GAME_MODE::SLIME_MODE);
    EXPECT_EQ(Profile().GameMode(), 7);
    EXPECT_EQ(world.rt.Platform().preferences->GetInt("GameMode", 0), 7);
    EXPECT_EQ(s_ModeChanges, 2);
}

TEST_F(GameManagerTest, StatesEnterTheirObjectOnceAndOnlyStoreTheRest) {
    // The rows run in order on one manager, so each starts from the state the row before left. A
    // null current or previous means the pointer is not compared, not that it must be null.
    struct Step {
        GAME_STATE set;
        std::vector<std::string> hooks;  // heard by this set
        IState<GameManager>* current;
        IState<GameManager>* previous;
    };
    // The state objects are shared instances, so comparing pointers is enough to tell which state
    // the machine is in.
    IState<GameManager>* const start = GM_StartState::Instance();
    IState<GameManager>* const end = GM_EndState::Instance();
    const Step steps[] = {
        {GAME_STATE::START, {"StartEnter"}, start, nullptr},  // the first entry has nothing to exit
        {GAME_STATE::START, {}, start, nullptr},              // the state in force: no hook, previous kept
        {GAME_STATE::REVIVE, {}, start, nullptr},
        {GAME_STATE::PAUSE, {}, start, nullptr},
        {GAME_STATE::END, {"StartExit", "EndEnter"}, end, start},
        {GAME_STATE::END, {}, end, start},
        {GAME_STATE::INREVIEW, {}, end, start},
        {GAME_STATE::DEFAULT, {"EndExit", "DefaultEnter"}, nullptr, end},
        {GAME_STATE::RUNNING, {"DefaultExit", "RunningEnter"}, nullptr, nullptr},
    };
    // REVIVE and PAUSE change the stored state but leave the machine in start, which is why the
    // later END still reports StartExit before EndEnter.
    for (const Step& step : steps) {
        manager->hooks.clear();
        manager->SetGAME_STATE(step.set);
        const std::string label = std::to_string(static_cast<int>(step.set));
        EXPECT_EQ(manager->GAME_STATE(), step.set) << label;
        EXPECT_EQ(manager->hooks, step.hooks) << label;
        if (step.current) {
            EXPECT_EQ(Machine().CurrentState(), step.current) << label;
        }
        if (step.previous) {
            EXPECT_EQ(Machine().PreviousState(), step.previous) << label;
        }
    }
}

TEST_F(GameManagerTest, EveryEndLogsLevelEnd) {
    // The second END enters nothing, yet it is logged: two events against one EndEnter hook.
    manager->SetGAME_STATE(GAME_STATE::END);
    manager->SetGAME_STATE(GAME_STATE::END);
    EXPECT_EQ(AnalyticsManager::EventCount("level_end"), 2u);
    EXPECT_EQ(std::count(manager->hooks.begin(), manager->hooks.end(), "EndEnter"), 1);
}

TEST(GameManagerTimerTest, TheStuckTimerForcesStartThreeSecondsAfterTheLastInreview) {
    struct Case {
        const char* name;
        double secondInreviewAt;  // < 0: none
        double startAt;           // < 0: none
        double checkAt;
        GAME_STATE expected;
    };
    // Times are seconds after the first INREVIEW (set by the manager's first frame).
    const Case cases[] = {
        {"still introducing", -1, -1, 2.9, GAME_STATE::INREVIEW},
        {"forced", -1, -1, 3.1, GAME_STATE::START},
        {"started in time, then left alone", -1, 1.0, 3.5, GAME_STATE::START},
        {"second INREVIEW restarts the wait", 2.0, -1, 4.9, GAME_STATE::INREVIEW},
        {"forced after the second", 2.0, -1, 5.1, GAME_STATE::START},
    };
    for (const Case& c : cases) {
        ManagerWorld game;
        RecordingManager& m = *game.manager;
        ASSERT_EQ(m.GAME_STATE(), GAME_STATE::INREVIEW) << c.name;
        double now = 0.0;
        // Takes absolute times and runs the difference, so calls must go forwards. For "forced
        // after the second" it runs 2.0 s, then 3.1 s to reach 5.1, just past the 2.0 + 3 limit.
        auto runTo = [&](double t) {
            game.world.Seconds(t - now);
            now = t;
        };
        if (c.startAt >= 0) {
            runTo(c.startAt);
            m.SetGAME_STATE(GAME_STATE::START);
        }
        if (c.secondInreviewAt >= 0) {
            runTo(c.secondInreviewAt);
            m.SetGAME_STATE(GAME_STATE::INREVIEW);
        }
        runTo(c.checkAt);
        EXPECT_EQ(m.GAME_STATE(), c.expected) << c.name;
        // The timer that finds START leaves the state machine alone.
        EXPECT_EQ(std::count(m.hooks.begin(), m.hooks.end(), "StartEnter"),
                  c.expected == GAME_STATE::START ? 1 : 0)
            << c.name;
    }
}

TEST_F(GameManagerTest, ASecondManagerDestroysItself) {
    engine::GameObject& other = world.Scene().CreateObject("Other");
    // The duplicate removes itself while being added, as no frame runs before the checks. The
    // returned reference is dropped because its component is already gone.
    other.AddComponent<GameManager>();
    EXPECT_EQ(world.log.Errors("Another instance of GameManager is already exist! Destroying self..."), 1);
    EXPECT_EQ(other.GetComponent<GameManager>(), nullptr);
    EXPECT_EQ(GameManager::Instance(), manager);
}

TEST_F(GameManagerTest, RateMeOpensTheStorePage) {
    manager->RateMe();
    // The headless platform records addresses instead of opening them; the cast gives null if
    // another opener is installed, which the assertion catches.
    const auto* opener = dynamic_cast<const engine::RecordingUrlOpener*>(world.rt.Platform().urlOpener.get());
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->GetOpened(), std::vector<std::string>{std::string(kStorePageUrl)});
}

}  // namespace
