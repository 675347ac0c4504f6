/*
 * Checks two hooks: a tap that hears input events as they are delivered, and a gate that limits
 * how many worker results a drain of the main-thread queue runs. Queued input reaches the tap
 * during the next Frame(), while direct clicks reach it at once. The queue tests post from real
 * threads, because work from a worker and work from the main thread are treated differently.
 */
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputSystem.h"

namespace engine {
namespace {

// A copy of one event that outlives the callback: the path is copied into a string of its own. The
// object pointer is kept only for comparison.
struct Heard {
    InputEvent::Kind kind;
    int pointerId;
    Vec2 position;
    UiKey key;
    std::string path;
    const GameObject* object;
    std::uint64_t frame;
};

class ListeningTap : public IInputTap {
public:
    explicit ListeningTap(Runtime& runtime) : m_Runtime(runtime) {}
    void OnInput(const InputEvent& e) override {
        heard.push_back({e.kind, e.pointerId, e.position, e.key, std::string(e.path), e.object,
                         m_Runtime.GetTime().FrameCount()});
    }
    std::vector<Heard> heard;

private:
    Runtime& m_Runtime;
};

TEST(InputTapTest, HearsEachEventInTheFrameItIsDeliveredAndDirectClicks) {
    Runtime runtime(RuntimeOptions{});
    ListeningTap tap(runtime);
    InputSystem& input = runtime.Input();
    input.SetTap(&tap);
    input.QueuePointerDown(3, {10, 20});
    input.QueuePointerMove(3, {15, 25});
    input.QueuePointerUp(3, {15, 25});
    EXPECT_TRUE(tap.heard.empty()) << "queued is not yet delivered";
    runtime.Frame(1.0f / 60.0f);
    input.QueueKey(UiKey::Escape);
    GameObject& button =
        runtime.GetScene().CreateObject("btnPlay", &runtime.GetScene().CreateObject("Canvas"));
    // The Escape key was queued first but is heard second: the click is recorded at once under
    // frame 1, the key during frame 2.
    input.ReportDirectClick(button);
    runtime.Frame(1.0f / 60.0f);
    // Once the tap is removed, the Space key goes unheard, so the total stays at five.
    input.SetTap(nullptr);
    input.QueueKey(UiKey::Space);
    runtime.Frame(1.0f / 60.0f);

    ASSERT_EQ(tap.heard.size(), 5u);
    EXPECT_EQ(tap.heard[0].kind, InputEvent::Kind::Down);
    EXPECT_EQ(tap.heard[0].pointerId, 3);
    EXPECT_EQ(tap.heard[0].position.y, 20.0f);
    EXPECT_EQ(tap.heard[0].frame, 1u);
    EXPECT_EQ(tap.heard[1].kind, InputEvent::Kind::Move);
    EXPECT_EQ(tap.heard[2].kind, InputEvent::Kind::Up);
    // The click is reported when it happens, between frames; the key waits for the next input phase.
    EXPECT_EQ(tap.heard[3].kind, InputEvent::Kind::DirectClick);
    EXPECT_EQ(tap.heard[3].path, "Canvas/btnPlay");
    EXPECT_EQ(tap.heard[3].object, &button);
    EXPECT_EQ(tap.heard[3].frame, 1u);
    EXPECT_EQ(tap.heard[4].kind, InputEvent::Kind::Key);
    EXPECT_EQ(tap.heard[4].key, UiKey::Escape);
    EXPECT_EQ(tap.heard[4].frame, 2u);
}

// Admits a fixed number whatever is waiting, and notes the waiting count at each call so the test
// can check what the queue reported.
class FixedGate : public MainThreadQueue::Gate {
public:
    std::size_t Admit(MainThreadQueue& queue) override {
        waitingSeen.push_back(queue.Waiting());
        return admit;
    }
    std::size_t admit = 0;
    std::vector<std::size_t> waitingSeen;
};

// Posts from a thread of its own, as a worker would, and returns once the work is queued.
void PostFromWorker(MainThreadQueue& queue, std::function<void()> work) {
    // Joining before returning fixes the order of posts and keeps the captured references valid
    // while the thread runs.
    std::thread([&queue, &work] { queue.Post(std::move(work)); }).join();
}

TEST(MainThreadGateTest, HoldsBackWorkersResultsBeyondWhatItAdmitsButNeverTheMainThreads) {
    MainThreadQueue queue;
    FixedGate gate;
    queue.SetGate(&gate);
    std::vector<std::string> ran;
    PostFromWorker(queue, [&ran] { ran.push_back("w1"); });
    queue.Post([&ran] { ran.push_back("m1"); });
    PostFromWorker(queue, [&ran] { ran.push_back("w2"); });
    PostFromWorker(queue, [&ran] { ran.push_back("w3"); });
    gate.admit = 0;
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"m1"}));
    gate.admit = 2;
    queue.Post([&ran] { ran.push_back("m2"); });
    queue.Drain();
    // The main thread's own work comes first whenever the worker's result arrived.
    EXPECT_EQ(ran, (std::vector<std::string>{"m1", "m2", "w1", "w2"}));
    gate.admit = 5;  // more than waits: everything that waits
    queue.Drain();
    EXPECT_EQ(ran.back(), "w3");
    // Only worker results count as waiting: m1 and m2 are absent from the 3s. The second drain
    // runs w1 and w2, leaving 1 for the third.
    EXPECT_EQ(gate.waitingSeen, (std::vector<std::size_t>{3, 3, 1}));
    queue.SetGate(nullptr);
    PostFromWorker(queue, [&ran] { ran.push_back("w4"); });
    queue.Drain();
    EXPECT_EQ(ran.back(), "w4");
    EXPECT_TRUE(queue.Empty());
}

TEST(MainThreadGateTest, WaitForCountsWorkersResultsAndTimesOutWhenTheyDoNotCome) {
    MainThreadQueue queue;
    queue.Post([] {});
    EXPECT_FALSE(queue.WaitFor(1, std::chrono::milliseconds(20)))
        << "the main thread's own work is not waited for";
    std::thread worker([&queue] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        queue.Post([] {});
        queue.Post([] {});
    });
    // The timeout is only an upper bound, as the wait ends once both results are in. A failed
    // EXPECT carries on to the join; returning early would destroy a joinable thread and terminate
    // the program.
    EXPECT_TRUE(queue.WaitFor(2, std::chrono::seconds(10)));
    worker.join();
    // Waiting does not run or remove the work; both results stay queued for a later drain.
    EXPECT_EQ(queue.Waiting(), 2u);
}

}  // namespace
}  // namespace engine
