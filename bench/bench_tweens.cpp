// The tween engine's frame cost and its heap use.
//
// BM_UpdateFloatTweens / BM_UpdatePositionTweens: one tween phase over 10,000 running tweens (float
// values through a getter and a setter; world positions of 10,000 root objects), looping back and forth
// for ever with the default ease. `ns_per_tween` is the time of one phase divided by the tween count;
// the target is at most 50 ns on one core.
//
// BM_SteadyFrame: whole frames (Runtime::Frame) of a scene of 200 objects with 100 running tweens:
// positions, axes, scales, rotations, getter/setter floats, looping shakes, yoyo sequences with
// intervals, and spinners that start a new turn from each turn's completion (so records are released
// and reused every few frames). After a warm-up, `allocs_per_frame` counts calls of the global operator
// new per frame (the engine's allocation counter) and `tween_phase_allocs` those of the tween phase
// alone over 600 further phases. Both must be 0.
//
// BM_CallbacksHoldingObjectRefs: every frame starts a delayed call capturing two ObjectRefs and a tween
// whose completion captures one, as the screens do; `allocs_per_frame` must be 0.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Object.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Runtime;
using engine::Tween;
using engine::Vec3;

constexpr int kTweenCount = 10000;
constexpr float kFrame = 1.0f / 60.0f;

float Cycle(int i) {
    return 1.0f + static_cast<float>(i % 17) * 0.125f;
}

// Times one tween phase per iteration and reports it per tween.
void RunPhases(benchmark::State& state, engine::TweenManager& tweens) {
    for (int i = 0; i < 60; ++i) tweens.Update(kFrame, kFrame);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tweens.Update(kFrame, kFrame);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double phases = static_cast<double>(state.iterations());
    state.counters["ns_per_tween"] = seconds * 1e9 / (phases * kTweenCount);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}

void BM_UpdateFloatTweens(benchmark::State& state) {
    Runtime rt({});
    std::vector<float> values(kTweenCount, 0.0f);
    for (int i = 0; i < kTweenCount; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        rt.Tweens()
            .To([v] { return *v; }, [v](float x) { *v = x; }, 100.0f, Cycle(i))
            .SetLoops(-1, LoopType::Yoyo);
    }
    RunPhases(state, rt.Tweens());
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_UpdateFloatTweens)->Unit(benchmark::kMicrosecond);

void BM_UpdatePositionTweens(benchmark::State& state) {
    Runtime rt({});
    for (int i = 0; i < kTweenCount; ++i) {
        engine::Transform& t = rt.GetScene().CreateObject("Mover").GetTransform();
        engine::TweenPosition(t, Vec3{static_cast<float>(i % 100), 5.0f, 0.0f}, Cycle(i))
            .SetLoops(-1, LoopType::Yoyo);
    }
    RunPhases(state, rt.Tweens());
}
BENCHMARK(BM_UpdatePositionTweens)->Unit(benchmark::kMicrosecond);

// Turns its object by a full turn, clockwise or not, and starts the next turn when one completes.
class Spinner : public engine::Component {
public:
    void Turn() {
        const float direction = GetRandom().Range(0, 2) == 0 ? -1.0f : 1.0f;
        engine::TweenLocalRotation(GetTransform(), GetTransform().LocalRotation() + direction * 360.0f, 0.4f)
            .OnComplete([this] { Turn(); });
    }

protected:
    void Start() override { Turn(); }
};

// 200 objects: 40 roots with 4 children each. 100 top-level tweens, some of them sequences.
struct SteadyScene {
    explicit SteadyScene(Runtime& rt) {
        engine::Scene& scene = rt.GetScene();
        for (int r = 0; r < 40; ++r) {
            engine::GameObject& root = scene.CreateObject("Root");
            objects.push_back(&root.GetTransform());
            for (int c = 0; c < 4; ++c) objects.push_back(&scene.CreateObject("Child", &root).GetTransform());
        }
        floats.assign(10, 0.0f);
        int n = 0;
        auto next = [&] { return objects[static_cast<std::size_t>(n++ * 7 % 200)]; };
        for (int i = 0; i < 25; ++i)
            engine::TweenLocalPosition(*next(), {1.0f, 2.0f, 0.0f}, Cycle(i)).SetLoops(-1, LoopType::Yoyo);
        for (int i = 0; i < 10; ++i)
            engine::TweenPositionX(*next(), 3.0f, Cycle(i))
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
        for (int i = 0; i < 20; ++i)
            engine::TweenScale(*next(), 1.5f, Cycle(i)).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
        for (int i = 0; i < 15; ++i)
            engine::TweenLocalRotation(*next(), 360.0f, Cycle(i))
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Incremental);
        for (int i = 0; i < 10; ++i) {
            float* v = &floats[static_cast<std::size_t>(i)];
            rt.Tweens()
                .To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, Cycle(i))
                .SetLoops(-1, LoopType::Yoyo);
        }
        for (int i = 0; i < 5; ++i) engine::ShakePosition(*next(), 0.5f, 0.1f, 20).SetLoops(-1);
        for (int i = 0; i < 10; ++i) {
            engine::Transform& t = *next();
            engine::Sequence s = rt.Tweens().CreateSequence();
            s.Append(engine::TweenLocalRotation(t, 1800.0f, 2.0f).SetEase(Ease::InOutQuart))
                .Join(engine::TweenScaleY(t, 0.5f, 1.0f))
                .AppendInterval(0.2f)
                .AppendCallback([this] { ++callbacks; })
                .SetDelay(0.2f)
                .SetLoops(-1, LoopType::Yoyo);
        }
        for (int i = 0; i < 5; ++i) next()->GetGameObject().AddComponent<Spinner>();
    }

    std::vector<engine::Transform*> objects;
    std::vector<float> floats;
    int callbacks = 0;
};

void BM_SteadyFrame(benchmark::State& state) {
    Runtime rt({});
    SteadyScene scene(rt);
    for (int i = 0; i < 240; ++i) rt.Frame(kFrame);
    std::uint64_t frameAllocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = engine::HeapAllocationCount();
        rt.Frame(kFrame);
        frameAllocations += engine::HeapAllocationCount() - before;
    }
    const std::uint64_t before = engine::HeapAllocationCount();
    for (int i = 0; i < 600; ++i) rt.Tweens().Update(kFrame, kFrame);
    const std::uint64_t phaseAllocations = engine::HeapAllocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(frameAllocations) / static_cast<double>(state.iterations());
    state.counters["tween_phase_allocs"] = static_cast<double>(phaseAllocations);
    state.counters["tweens"] = static_cast<double>(rt.Tweens().ActiveCount());
    state.counters["pool"] = static_cast<double>(rt.Tweens().PoolCapacity());
    if (frameAllocations != 0 || phaseAllocations != 0) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

// The game's usual delayed call and completion: a lambda holding references to the objects it acts on
// (ObjectRefs, whose shared count put such a capture on the heap in std::function), started and run
// out every frame, as popups, restarts and ad retries do.
void BM_CallbacksHoldingObjectRefs(benchmark::State& state) {
    Runtime rt({});
    engine::GameObject& panel = rt.GetScene().CreateObject("Panel");
    engine::GameObject& banner = rt.GetScene().CreateObject("Banner", &panel);
    int calls = 0;
    const auto start = [&] {
        const engine::ObjectRef<engine::GameObject> self(&panel);
        const engine::ObjectRef<engine::GameObject> shown(&banner);
        rt.Tweens().DelayedCall(kFrame, [self, shown, &calls] { calls += self && shown ? 1 : 0; });
        engine::TweenScale(banner.GetTransform(), 1.0f, kFrame).OnComplete([self, &calls] {
            calls += self ? 1 : 0;
        });
    };
    for (int i = 0; i < 240; ++i) {
        start();
        rt.Frame(kFrame);
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = engine::HeapAllocationCount();
        start();
        rt.Frame(kFrame);
        allocations += engine::HeapAllocationCount() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["calls"] = static_cast<double>(calls);
    if (allocations != 0) state.SkipWithError("starting a callback allocated");
}
BENCHMARK(BM_CallbacksHoldingObjectRefs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
