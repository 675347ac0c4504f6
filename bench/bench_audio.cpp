// Steady frames of a busy level's sound traffic: every third frame a hit fires two overlapping one-shots
// on an effects source (one by name, one by a preloaded id), every tenth frame a click, with looping
// music on a music source, and the effects switch flipped every second. The same frames run on the
// silent backend (headless, 1/60 s of simulated time per frame, so clips end on time and about ten
// voices sound at once) and on SDL_mixer over SDL's dummy driver, which mixes in real time as a sound
// card would (skipped when the driver does not open). Frames there run far faster than real time, so
// all 24 voices stay busy and every play also takes a voice from the oldest one-shot.
//
// After a warm-up, `new_per_frame` counts calls of the global operator new per frame (the engine's
// counting replacement) and `heap_allocs_per_frame` every C heap allocation of the process (bench/HeapCounter
// replaces malloc, so SDL_mixer's own allocations count too, from any thread). Both must be 0.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "HeapCounter.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/platform/TempFolder.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// A 16-bit mono WAV of `frames` silent samples at 22.05 kHz.
void WriteWav(const std::filesystem::path& file, std::uint32_t frames) {
    const auto put32 = [](std::ofstream& out, std::uint32_t v) {
        out.write(reinterpret_cast<const char*>(&v), 4);
    };
    const auto put16 = [](std::ofstream& out, std::uint16_t v) {
        out.write(reinterpret_cast<const char*>(&v), 2);
    };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t dataBytes = frames * 2;
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, 22050);
    put32(out, 44100);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    const std::vector<char> silence(dataBytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// Plays what a level plays: two hits every third frame, a click now and then, the sound switch flipped
// each second.
class HitSounds : public Component {
public:
    AudioSource* effects = nullptr;
    // By name, as a table authors it; the other one preloaded.
    SoundRef hit{"hit"};
    SoundId weakPoint = kNoSound;

protected:
    void Update() override {
        const std::uint64_t frame = GetTime().FrameCount();
        if (frame % 3 == 0) {
            effects->PlayOneShot(hit);
            effects->PlayOneShot(weakPoint, 0.8f);
        }
        if (frame % 10 == 0) GetRuntime().Audio().PlayOneShot("click");
        if (frame % 60 == 0) effects->SetMute(!effects->Mute());
    }
};

void RunFrames(benchmark::State& state, bool headless) {
    const TempFolder assets("bladespin-bench-audio");
    WriteWav(assets.GetPath() / "sounds" / "hit.wav", 4410);
    WriteWav(assets.GetPath() / "sounds" / "weak.wav", 6615);
    WriteWav(assets.GetPath() / "sounds" / "click.wav", 1100);
    WriteWav(assets.GetPath() / "sounds" / "music.wav", 22050 * 2);
    if (!headless) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    RuntimeOptions options;
    options.assetsDir = assets.GetPath();
    options.headless = headless;
    Runtime rt(options);
    if (!headless && rt.Audio().IsSilent()) {
        state.SkipWithError("SDL's dummy audio driver did not open");
        return;
    }

    GameObject& manager = rt.GetScene().CreateObject("SoundManager");
    GameObject& effectsObject = rt.GetScene().CreateObject("SoundProcessor", &manager, false);
    auto& effects = effectsObject.AddComponent<AudioSource>();
    effects.SetPlayOnAwake(false);
    effectsObject.SetActive(true);
    GameObject& musicObject = rt.GetScene().CreateObject("BackgroundProcessor", &manager, false);
    auto& music = musicObject.AddComponent<AudioSource>();
    music.SetClip(SoundRef{"music"});
    music.SetMusic(true);
    music.SetLoop(true);
    musicObject.SetActive(true);
    auto& hits = manager.AddComponent<HitSounds>();
    hits.effects = &effects;
    hits.weakPoint = rt.Audio().Load("weak");

    // Warm-up: every clip loaded, every voice used at least once, and a quarter second of real time for
    // the device's mixing thread to be under way (it allocates while it starts).
    const auto warmEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    for (int i = 0; i < 120 || std::chrono::steady_clock::now() < warmEnd; ++i) {
        rt.Frame(1.0f / 60.0f);
        if (!headless) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::uint64_t frames = 0;
    const std::uint64_t newBefore = HeapAllocationCount();
    const std::size_t heapBefore = bench::CHeapAllocationCount();
    for (auto _ : state) {
        rt.Frame(1.0f / 60.0f);
        ++frames;
    }
    const std::size_t heapAllocations = bench::CHeapAllocationCount() - heapBefore;
    const std::uint64_t newCalls = HeapAllocationCount() - newBefore;

    state.counters["plays"] = rt.Audio().TotalPlayCount();
    state.counters["voices_playing"] = rt.Audio().PlayingVoiceCount();
    state.counters["new_per_frame"] = static_cast<double>(newCalls) / static_cast<double>(frames);
    state.counters["heap_allocs_per_frame"] =
        static_cast<double>(heapAllocations) / static_cast<double>(frames);
}

void BM_SoundFrameSilent(benchmark::State& state) {
    RunFrames(state, true);
}
void BM_SoundFrameMixer(benchmark::State& state) {
    RunFrames(state, false);
}

BENCHMARK(BM_SoundFrameSilent);
BENCHMARK(BM_SoundFrameMixer);

}  // namespace

BENCHMARK_MAIN();
