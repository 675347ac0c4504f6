/*
 * Checks when routines, which are coroutines started on a component, run, wait and stop. A test
 * starts one on the fixture's host, steps frames of 1/60 s and reads a counter or list that the
 * routine writes through a reference, so those locals must outlive its last step. StartRoutine
 * runs the body up to its first wait and later frames resume it, which is why expected counts
 * include one for the start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0f / 60.0f);
    }
    // Must stay first: members initialise in this order, and object comes from rt's scene, host
    // from object.
    Runtime rt{{}};
    GameObject& object = rt.GetScene().CreateObject("Host");
    Host& host = object.AddComponent<Host>();
};

Routine WaitThenMark(RoutineWait::Kind kind, double seconds, const Time& time, std::uint64_t& markedAt) {
    if (kind == RoutineWait::Kind::ScaledSeconds)
        co_await WaitForSeconds(seconds);
    else
        co_await WaitForSecondsRealtime(seconds);
    markedAt = time.FrameCount();
}

// Under time scale 0.3 a scaled wait stretches by 1/0.3; a real-time wait does not.
TEST_F(RoutineTest, ScaledAndRealWaitsUnderTimeScale) {
    struct Case {
        RoutineWait::Kind kind;
        double seconds;
        float scale;
        std::uint64_t expectedFrame;
    };
    // At scale 0.3 a frame adds 0.3/60 s, so 1 s takes 200 frames; 0.35 real seconds take 21. A
    // wait of 0 still resumes in frame 1, not inside StartRoutine.
    const Case cases[] = {
        {RoutineWait::Kind::ScaledSeconds, 1.0, 1.0f, 60}, {RoutineWait::Kind::ScaledSeconds, 1.0, 0.3f, 200},
        {RoutineWait::Kind::RealSeconds, 1.0, 0.3f, 60},   {RoutineWait::Kind::RealSeconds, 0.35, 1.0f, 21},
        {RoutineWait::Kind::ScaledSeconds, 0.0, 1.0f, 1},
    };
    for (const auto& c : cases) {
        Runtime local({});
        GameObject& go = local.GetScene().CreateObject("H");
        Host& h = go.AddComponent<Host>();
        local.GetTime().SetTimeScale(c.scale);
        std::uint64_t markedAt = 0;
        h.StartRoutine(WaitThenMark(c.kind, c.seconds, local.GetTime(), markedAt));
        // A markedAt of 0 means not resumed yet. The limit of 400, twice the longest expected
        // wait, ends the loop if the routine never wakes.
        for (int i = 0; i < 400 && markedAt == 0; ++i) local.Frame(1.0f / 60.0f);
        EXPECT_EQ(markedAt, c.expectedFrame) << "wait " << c.seconds << " s at scale " << c.scale;
    }
}

Routine CountFrames(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    int count = 0;
    host.StartRoutine(CountFrames(count));
    EXPECT_EQ(count, 1);
    Frames(3);
    EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndReactivationDoesNotResume) {
    int count = 0;
    host.StartRoutine(CountFrames(count));
    Frames(2);
    object.SetActive(false);
    Frames(2);
    object.SetActive(true);
    Frames(2);
    // One run at the start and two in the first two frames; the frames after reactivation add
    // nothing.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(rt.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
    object.SetActive(false);
    int count = 0;
    // The handle tests false and the body has not run even as far as its first wait.
    EXPECT_FALSE(host.StartRoutine(CountFrames(count)));
    EXPECT_EQ(count, 0);
}

TEST_F(RoutineTest, StopOneAndStopAll) {
    int a = 0, b = 0;
    const RoutineHandle ha = host.StartRoutine(CountFrames(a));
    host.StartRoutine(CountFrames(b));
    host.StopRoutine(ha);
    Frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(rt.Routines().IsRunning(ha));
    host.StopAllRoutines();
    Frames(2);
    EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, DestroyedOwnerStopsRoutine) {
    int count = 0;
    host.StartRoutine(CountFrames(count));
    rt.GetScene().Destroy(object);
    Frames(3);
    EXPECT_EQ(count, 2);  // the frame of the destroy still ran it
}

Routine WaitForFlag(const bool& flag, int& resumed) {
    co_await WaitUntil([&flag] { return flag; });
    ++resumed;
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    bool flag = false;
    int resumed = 0;
    host.StartRoutine(WaitForFlag(flag, resumed));
    Frames(5);
    EXPECT_EQ(resumed, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(resumed, 1);
}

Routine Child(std::vector<int>& order) {
    order.push_back(2);
    co_await NextFrame();
    order.push_back(3);
}

Routine Parent(std::vector<int>& order) {
    order.push_back(1);
    co_await Child(order);
    order.push_back(4);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEndFirst) {
    std::vector<int> order;
    host.StartRoutine(Parent(order));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frames(1);
    // One frame resumes the child, and the parent goes on in that same frame instead of waiting
    // for another.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

Routine StopsItself(Component& owner, int& count) {
    ++count;
    // Stopping does not cut the current step short: the body goes on to its co_await, and the
    // second increment is what must not happen.
    owner.StopAllRoutines();
    co_await NextFrame();
    ++count;
}

TEST_F(RoutineTest, RoutineThatStopsItselfNeverResumes) {
    int count = 0;
    host.StartRoutine(StopsItself(host, count));
    Frames(2);
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace engine
