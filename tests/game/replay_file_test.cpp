/*
 * Checks the text form of a replay. A header written by Format, followed by event lines, is stored
 * in a temporary folder, read back with ReadReplay and compared field by field. Malformed text
 * must be refused with an error that names the trouble, while a last line cut off mid-write is
 * accepted. The snapshot of a data folder is compared with the list of files that make up a
 * profile.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/ReplayFile.h"
#include "engine/platform/TempFolder.h"

namespace app {
namespace {

// Binary mode keeps newlines and zero bytes as they are on every platform, and trunc lets a test
// reuse one file name. The temporary stream is destroyed at the end of the statement, so the file
// is closed before a reader opens it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

ReplayHeader Header() {
    ReplayHeader header;
    header.version = "1.2.3 (abc)";
    header.seed = 42;
    header.output = {540.0f, 960.0f};
    header.remoteSettings = "file:///tmp/remote.json";
    header.noInterstitials = true;
    // The explicit lengths matter: 19 counts the text with its newline, and the 9 bytes of the
    // second content include a zero byte, where a plain C string would end.
    header.files = {{"UserKnifeConfig", std::string("[{\"KnifeId\":3002}]\n", 19)},
                    {"preferences.db", std::string("SQLite\0\x01\xff", 9)}};
    return header;
}

TEST(ReplayFileTest, HeaderAndEventsReadBackAsWritten) {
    const engine::TempFolder temp("replay-file");
    const std::filesystem::path file = temp.GetPath() / "a.bsreplay";
    // An event line is the frame number, a word for the kind and then the arguments of that kind.
    Write(file, Header().Format() +
                    "1 step 0.0333333351\n2 work 2\n2 down -3 270.5 480.25\n2 key 2\n"
                    "2 click 1 pfb_Result/OPPPopup/btnPlayAgain\n60 frames 59 0000abcd ffffffff\n"
                    "60 hash 00ff00ff00ff00ff time=1.0 level=1\n"
                    "61 crash 11\n");
    Replay replay;
    std::string error;
    ASSERT_TRUE(ReadReplay(file, replay, error)) << error;
    EXPECT_EQ(replay.header.version, "1.2.3 (abc)");
    EXPECT_EQ(replay.header.seed, 42u);
    EXPECT_EQ(replay.header.remoteSettings, "file:///tmp/remote.json");
    EXPECT_TRUE(replay.header.noInterstitials);
    EXPECT_EQ(replay.header.files, Header().files) << "binary profile files survive the text form";
    ASSERT_EQ(replay.events.size(), 8u);
    using Kind = ReplayEvent::Kind;
    EXPECT_EQ(replay.events[0].kind, Kind::Step);
    // A step carries its duration in position.x; 0.0333333351 is the float nearest to 1/30.
    EXPECT_FLOAT_EQ(replay.events[0].position.x, 1.0f / 30.0f);
    EXPECT_EQ(replay.events[1].number, 2);
    EXPECT_EQ(replay.events[2].pointerId, -3);
    EXPECT_EQ(replay.events[2].position.y, 480.25f);
    EXPECT_EQ(replay.events[3].kind, Kind::Key);
    EXPECT_EQ(replay.events[4].text, "pfb_Result/OPPPopup/btnPlayAgain");
    EXPECT_EQ(replay.events[4].number, 1) << "the second object at that path";
    EXPECT_EQ(replay.events[5].number, 59);
    // The digests start at frame 59, so these two belong to frames 59 and 60, the latter being the
    // frame of the event itself.
    EXPECT_EQ(replay.events[5].digests, (std::vector<std::uint32_t>{0xabcd, 0xffffffff}));
    EXPECT_EQ(replay.events[6].hash, 0x00ff00ff00ff00ffull);
    EXPECT_EQ(replay.events[6].text, "time=1.0 level=1");
    EXPECT_EQ(replay.events[7].kind, Kind::Crash);
    EXPECT_EQ(replay.events[7].frame, 61u);
}

TEST(ReplayFileTest, RefusesWhatIsNotARecordingAndAcceptsOneCutShort) {
    const std::string header = Header().Format();
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        const char* error;
    };
    // Removing the last 6 characters of the header takes away "begin\n", so no body follows. Three
    // digests from frame 4 would reach frame 6 in an event of frame 5. The bad line inside is
    // refused because a whole line follows it; the cut "2 dow" is the last one and has no newline.
    const Case cases[] = {
        {"another format", "bladespin-replay 2\nbegin\n", false, "not a recording of this format"},
        {"no body", header.substr(0, header.size() - 6), false, "has no events"},
        {"a profile file outside the folder", "bladespin-replay 1\nfile ../etc 00\nbegin\n", false, "line 2"},
        {"odd hex", "bladespin-replay 1\nfile x 0\nbegin\n", false, "line 2"},
        {"a bad line inside", header + "1 key 1\n2 jump 3\n3 end\n", false, "not an event"},
        {"digests of frames still to come", header + "5 frames 4 01 02 03\n6 end\n", false, "not an event"},
        {"a digest that is not hex", header + "5 frames 4 0x\n6 end\n", false, "not an event"},
        {"a crash cut the last line", header + "1 key 1\n2 dow", true, ""},
    };
    const engine::TempFolder temp("replay-file");
    for (const Case& c : cases) {
        const std::filesystem::path file = temp.GetPath() / "r.bsreplay";
        Write(file, c.text);
        Replay replay;
        std::string error;
        EXPECT_EQ(ReadReplay(file, replay, error), c.ok) << c.what;
        // An accepted case has an empty error text, which find locates at position 0, so this
        // check then passes whatever the message is.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ReplayFileTest, TheProfileIsTheDataFolderWithoutRecordingsLogsAndCorruptCopies) {
    const engine::TempFolder temp("replay-profile");
    for (const char* name : {"UserKnifeConfig", "preferences.db", "preferences.db-wal", "preferences.db-shm",
                             "analytics.jsonl", "replay-session-12.part", "crash-replay-1.bsreplay",
                             "screenshot-1.png", "UserKnifeConfig.corrupt-20260101"})
        Write(temp.GetPath() / name, name);
    // A subfolder must not appear in the snapshot either.
    std::filesystem::create_directories(temp.GetPath() / "sub");
    std::vector<std::string> names;
    for (const auto& [name, content] : ReplayHeader::SnapshotFolder(temp.GetPath())) {
        names.push_back(name);
        EXPECT_EQ(content, name);
    }
    // The comparison is ordered: the snapshot must come in byte order, where upper case sorts
    // before lower case. The -wal file belongs to the profile, the -shm file does not.
    EXPECT_EQ(names, (std::vector<std::string>{"UserKnifeConfig", "preferences.db", "preferences.db-wal"}));
}

}  // namespace
}  // namespace app
