#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"

namespace app {

// A recorded session, as text lines. The header says what the session started from:
//   bladespin-replay 1
//   version TEXT              the build that recorded it
//   seed N
//   output W H                output pixels the pointer positions refer to
//   remote-settings URL       the remote settings address the session used (when one was given)
//   no-interstitials          the session showed no interstitial ads
//   file NAME HEX             one line per file of the data folder at the start (the profile)
//   begin
// then one line per event, in the order they happened, each starting with its frame number:
//   F step SECONDS               frame F advanced this long (only when not exactly 1/60 s)
//   F down|move|up POINTER X Y   a pointer event delivered in frame F's input phase (output pixels)
//   F key K                      a key (the engine's key number)
//   F click N PATH               a script pressed the object at PATH after frame F (the Nth of the
//                                UI objects at that path, counting from 0, when several share it)
//   F work N                     frame F ran N items of work handed back by other threads
//   F frames FIRST D...          a recording made on purpose: a short digest of the state after each
//                                frame from FIRST on (up to F), so a replay names the very frame that
//                                differs
//   F hash H DESCRIPTION         the state after frame F (every 60 frames, and at the end)
//   F end                        the session ended normally after frame F
//   F crash SIGNAL               the session died in frame F
struct ReplayHeader {
    static constexpr int kFormat = 1;
    std::string version;
    std::uint64_t seed = 1;
    engine::Vec2 output{540.0f, 960.0f};
    // The command line's service options that change what the game does.
    std::string remoteSettings;
    bool noInterstitials = false;
    // Name and content of each file of the data folder that makes the profile.
    std::vector<std::pair<std::string, std::string>> files;

    // The profile's files of a data folder: every top-level file except recordings, screenshots, logs
    // and files set aside as corrupt.
    static std::vector<std::pair<std::string, std::string>> SnapshotFolder(const std::filesystem::path& dir);
    std::string Format() const;
};

struct ReplayEvent {
    enum class Kind { Step, Down, Move, Up, Key, Click, Work, Frames, Hash, End, Crash };
    std::uint64_t frame = 0;
    Kind kind = Kind::End;
    int pointerId = 0;
    engine::Vec2 position;  // or the step's seconds in x
    int number = 0;         // the key, the work count, the signal or which object at the click's path
    std::uint64_t hash = 0;
    std::string text;  // the click's path or the state's description
    // Frames: the digests of the frames from `number` (the first) on.
    std::vector<std::uint32_t> digests;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayEvent> events;
};

// Reads a recording. False with the reason (and the line) when it is not one.
bool ReadReplay(const std::filesystem::path& file, Replay& replay, std::string& error);

// Whether a file of the data folder belongs to the profile (see SnapshotFolder).
bool IsProfileFile(const std::string& name);

}  // namespace app
