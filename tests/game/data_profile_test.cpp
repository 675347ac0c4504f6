/*
 * Checks how PlayerData loads from the preferences, writes through to them and tells the rest of
 * the game about changes. A recording store and an event listener append to one shared log, so a
 * test can compare the exact order of writes, notices and events. The fixture creates the profile
 * on first request, which lets a test fill the store beforehand and see those values loaded. The
 * rating prompt test builds its own runtime for each case instead.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "composition/RatePromptLink.h"
#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "data/ProfileNotices.h"
#include "data_test_support.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/IStoreReview.h"

namespace {

using Log = std::vector<std::string>;

// The in-memory store, noting every integer write as "key=value" in a shared log.
class RecordingPreferences final : public engine::IPreferences {
public:
    explicit RecordingPreferences(Log& log) : m_Log(log) {}

    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override {
        return m_Store.GetInt(key, fallback);
    }
    // The entry is logged before the value is stored. Writes made by the tests themselves go
    // through here too, which is why they clear the log before the step they measure.
    void SetInt(std::string_view key, std::int32_t value) override {
        m_Log.push_back(std::string(key) + "=" + std::to_string(value));
        m_Store.SetInt(key, value);
    }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return m_Store.GetString(key, fallback);
    }
    // String writes are passed on without a log entry, so the bundle version written at load does
    // not show up in the log.
    void SetString(std::string_view key, std::string_view value) override { m_Store.SetString(key, value); }
    bool HasKey(std::string_view key) const override { return m_Store.HasKey(key); }
    void DeleteKey(std::string_view key) override { m_Store.DeleteKey(key); }
    void DeleteAll() override { m_Store.DeleteAll(); }

private:
    Log& m_Log;
    engine::MemoryPreferences m_Store;
};

// Replaces just the preferences of the test platform; the other services stay as CreateForTests
// made them. The log is kept by reference and must outlive the runtime that takes this platform.
engine::PlatformServices RecordingPlatform(Log& log) {
    engine::PlatformServices platform = engine::PlatformServices::CreateForTests();
    platform.preferences = std::make_unique<RecordingPreferences>(log);
    return platform;
}

// A listener that notes the profile's events in the shared log.
struct EventLog {
    Log* log;
    void OnCoin() { log->push_back("update_coin"); }
    void OnSkin() { log->push_back("update_ChosenSkin"); }
    void OnLevelUp(int level) { log->push_back("levelup " + std::to_string(level)); }
};

class PlayerDataTest : public ::testing::Test {
protected:
    // Creates the component on the first call and returns the same one afterwards. Values meant to
    // be loaded must therefore be in the store before the first call.
    PlayerData& Profile() {
        if (!m_Profile) m_Profile = &runtime.GetScene().CreateObject("PlayerData").AddComponent<PlayerData>();
        return *m_Profile;
    }
    engine::IPreferences& Store() { return *runtime.Platform().preferences; }
    // Called separately from the set-up, so tests that compare writes alone do not get event
    // entries in their log. The delegates point at the fixture's own listener.
    void ListenToEvents() {
        EventHandler::RegisterEvent(EventID::m_update_coin, Delegate<>::Bind<&EventLog::OnCoin>(&events));
        EventHandler::RegisterEvent(EventID::m_update_ChosenSkin,
                                    Delegate<>::Bind<&EventLog::OnSkin>(&events));
        EventHandler::RegisterEvent(EventID::m_levelup, Delegate<int>::Bind<&EventLog::OnLevelUp>(&events));
    }
    // A profile that has reached `level` by ordinary play, with the log cleared.
    PlayerData& ProfileAtLevel(int level) {
        // Stored before the profile exists, because the level is read when the component is
        // created. This write is logged as well, hence the clear below.
        Store().SetInt("CurrentLevel", level);
        PlayerData& profile = Profile();
        log.clear();
        return profile;
    }

    data_test::BusReset bus;
    // Declared before the runtime and the listener, which both keep hold of it, so it is built
    // before them and destroyed after them.
    Log log;
    engine::Runtime runtime{data_test::Options(), RecordingPlatform(log)};
    EventLog events{&log};
    // Not owned: the component belongs to the scene in the runtime.
    PlayerData* m_Profile = nullptr;
};

TEST_F(PlayerDataTest, AFreshStoreGivesTheDefaultsAndGetsTheBundleVersion) {
    const PlayerData& p = Profile();
    const std::pair<const char*, int> expected[] = {
        {"Coin", p.Coin()},
        {"CurrentLevel", p.CurrentLevel()},
        {"Highest_Level", p.Highest_Level()},
        {"CurrentKnifeId", p.CurrentKnifeId()},
        {"SoundState", p.SoundState()},
        {"MusicState", p.MusicState()},
        {"VibrateState", p.VibrateState()},
        {"GameMode", p.GameMode()},
        {"LevelChallengeMode", p.LevelChallengeMode()},
        {"LevelBonusModeUnlock", p.LevelBonusModeUnlock()},
        {"LevelTutorialMode", p.LevelTutorialMode()},
        {"Is_First_Time_Open_Chest", p.Is_First_Time_Open_Chest()},
        {"NumberWatchAds", p.NumberWatchAds()},
        {"IsPlayedGDPRLevel", p.IsPlayedGDPRLevel()},
        {"LosingVirginity", p.LosingVirginity()},
        {"Is_Reset_Level", p.Is_Reset_Level()},
    };
    // Matched to the list above by position, so a new entry must go to the same place in both. For
    // example, the fourth pair gives the knife 3002 and the fourteenth gives IsPlayedGDPRLevel -1.
    const int defaults[] = {0, 1, 1, 3002, 1, 1, 1, 1, 1, 0, 1, 0, 0, -1, 1, 0};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(expected[i].second, defaults[i]) << expected[i].first;
    EXPECT_TRUE(p.IsFirstOpenGame());
    EXPECT_EQ(Store().GetString("BundleVersion", "<none>"), runtime.Platform().version.GetText());
    EXPECT_TRUE(log.empty()) << "loading writes no integer key";
}

TEST_F(PlayerDataTest, StoredValuesLoadUnderTheirKeysAndAnOldBundleVersionStays) {
    // Two keys differ from their getters: LevelBonusMode is read by LevelChallengeMode, and IFTOC
    // by Is_First_Time_Open_Chest. Renaming a key would lose the values players have already
    // stored.
    const std::pair<const char*, int> stored[] = {
        {"Coin", 1234},          {"CurrentLevel", 17}, {"LevelBonusMode", 4},     {"IFTOC", 1},
        {"SoundState", -1},      {"GameMode", 5},      {"LevelTutorialMode", 11}, {"Highest_Level", 17},
        {"CurrentKnifeId", 3009}};
    for (const auto& [key, value] : stored) Store().SetInt(key, value);
    Store().SetString("BundleVersion", "0.0.1-old");
    const PlayerData& p = Profile();
    EXPECT_EQ(p.Coin(), 1234);
    EXPECT_EQ(p.CurrentLevel(), 17);
    EXPECT_EQ(p.LevelChallengeMode(), 4);
    EXPECT_EQ(p.Is_First_Time_Open_Chest(), 1);
    EXPECT_EQ(p.SoundState(), -1);
    EXPECT_EQ(p.GameMode(), 5);
    EXPECT_EQ(p.LevelTutorialMode(), 11);
    EXPECT_EQ(p.Highest_Level(), 17);
    EXPECT_EQ(p.CurrentKnifeId(), 3009);
    EXPECT_EQ(Store().GetString("BundleVersion", ""), "0.0.1-old");
}

TEST_F(PlayerDataTest, EverySetWritesThroughUnderItsKey) {
    PlayerData& p = Profile();
    struct Case {
        const char* key;
        std::function<void(int)> set;
        std::function<int()> get;
    };
    // CurrentLevel is left out, because setting it can also write the highest level and raise an
    // event; it has tests of its own below.
    const Case cases[] = {
        {"Coin", [&](int v) { p.SetCoin(v); }, [&] { return p.Coin(); }},
        {"CurrentKnifeId", [&](int v) { p.SetCurrentKnifeId(v); }, [&] { return p.CurrentKnifeId(); }},
        {"SoundState", [&](int v) { p.SetSoundState(v); }, [&] { return p.SoundState(); }},
        {"MusicState", [&](int v) { p.SetMusicState(v); }, [&] { return p.MusicState(); }},
        {"VibrateState", [&](int v) { p.SetVibrateState(v); }, [&] { return p.VibrateState(); }},
        {"GameMode", [&](int v) { p.SetGameMode(v); }, [&] { return p.GameMode(); }},
        {"LevelBonusMode", [&](int v) { p.SetLevelChallengeMode(v); },
         [&] { return p.LevelChallengeMode(); }},
        {"LevelBonusModeUnlock", [&](int v) { p.SetLevelBonusModeUnlock(v); },
         [&] { return p.LevelBonusModeUnlock(); }},
        {"LevelTutorialMode", [&](int v) { p.SetLevelTutorialMode(v); },
         [&] { return p.LevelTutorialMode(); }},
        {"IFTOC", [&](int v) { p.SetIs_First_Time_Open_Chest(v); },
         [&] { return p.Is_First_Time_Open_Chest(); }},
        {"NumberWatchAds", [&](int v) { p.SetNumberWatchAds(v); }, [&] { return p.NumberWatchAds(); }},
        {"IsPlayedGDPRLevel", [&](int v) { p.SetIsPlayedGDPRLevel(v); },
         [&] { return p.IsPlayedGDPRLevel(); }},
        {"LosingVirginity", [&](int v) { p.SetLosingVirginity(v); }, [&] { return p.LosingVirginity(); }},
        {"Is_Reset_Level", [&](int v) { p.SetIs_Reset_Level(v); }, [&] { return p.Is_Reset_Level(); }},
        {"Highest_Level", [&](int v) { p.SetHighest_Level(v); }, [&] { return p.Highest_Level(); }},
    };
    for (const Case& c : cases) {
        for (const int value : {-5, 0, 42}) {  // no set checks its value
            log.clear();
            c.set(value);
            EXPECT_EQ(c.get(), value) << c.key;
            // Comparing the whole log shows that a set makes exactly one integer write, under its
            // own key.
            EXPECT_EQ(log, Log{std::string(c.key) + "=" + std::to_string(value)}) << c.key;
            // The fallback 999 is none of the tested values, so a missing key cannot pass.
            EXPECT_EQ(Store().GetInt(c.key, 999), value) << c.key;
        }
    }
}

TEST_F(PlayerDataTest, SwitchesToggleBetweenMinusOneAndOne) {
    PlayerData& p = Profile();
    // A fresh profile starts with sound at 1, so the first toggle stores -1 and the second brings
    // back 1.
    p.SetSoundState(PlayerData::ToggleSwitch(p.SoundState()));
    EXPECT_EQ(Store().GetInt("SoundState", 0), -1);
    p.SetSoundState(PlayerData::ToggleSwitch(p.SoundState()));
    EXPECT_EQ(Store().GetInt("SoundState", 0), 1);
    EXPECT_EQ(PlayerData::ToggleSwitch(0), PlayerData::kSwitchOn) << "a stray 0 turns on, never stays 0";
}

TEST_F(PlayerDataTest, CoinAndKnifeSetsRaiseTheirEventsAfterWritingEvenForTheSameValue) {
    PlayerData& p = Profile();
    ListenToEvents();
    // 0 is already the default coin count, and 3002 the default knife, so none of these three sets
    // changes a value. The write and the event are still expected each time, with the write first.
    p.SetCoin(0);
    p.SetCoin(0);
    p.SetCurrentKnifeId(3002);
    EXPECT_EQ(log, (Log{"Coin=0", "update_coin", "Coin=0", "update_coin", "CurrentKnifeId=3002",
                        "update_ChosenSkin"}));
}

// Takes the profile's challenge notice while it lives.
class NoticeRecorder : public IChallengeNotice {
public:
    // Binds itself for its own lifetime, so a test can have the notice answered simply by keeping
    // a recorder in scope.
    explicit NoticeRecorder(std::function<void()> onNotice) : m_OnNotice(std::move(onNotice)) {
        Locator::Bind<IChallengeNotice>(*this, m_Owner);
    }
    ~NoticeRecorder() { Locator::Unbind<IChallengeNotice>(*this); }
    void CheckNotificationChallenge() override { m_OnNotice(); }

private:
    std::function<void()> m_OnNotice;
    engine::Object m_Owner;
};

TEST_F(PlayerDataTest, ALevelRiseRefreshesTheNoticeThenWritesHighestThenLevelThenRaisesLevelUp) {
    PlayerData& p = ProfileAtLevel(5);
    ListenToEvents();
    // Filled inside the callback, because the level at that moment can no longer be read once the
    // call has returned.
    int seenByNotice = 0;
    const NoticeRecorder notice([&] {
        seenByNotice = p.CurrentLevel();
        log.push_back("notice");
    });
    p.SetCurrentLevel(6);
    EXPECT_EQ(log, (Log{"notice", "Highest_Level=6", "CurrentLevel=6", "levelup 6"}));
    EXPECT_EQ(seenByNotice, 5) << "the HUD still sees the old level";
    EXPECT_EQ(p.Highest_Level(), 6);
}

TEST_F(PlayerDataTest, ALevelDropOrRepeatWritesOnlyTheLevel) {
    PlayerData& p = ProfileAtLevel(5);
    // Raises the highest level to 6 before the listeners exist; the two writes it logs are cleared
    // below.
    p.SetCurrentLevel(6);
    ListenToEvents();
    const NoticeRecorder notice([&] { log.push_back("notice"); });
    log.clear();
    // Going from 6 to 1 and then from 1 to 1 is not a rise, so no notice, highest level or event
    // is logged.
    p.SetCurrentLevel(1);
    p.SetCurrentLevel(1);
    EXPECT_EQ(log, (Log{"CurrentLevel=1", "CurrentLevel=1"}));
    EXPECT_EQ(p.Highest_Level(), 6);
    log.clear();
    // From 1 to 2 is a rise again, and it overwrites the highest level 6 with 2.
    p.SetCurrentLevel(2);
    EXPECT_EQ(p.Highest_Level(), 2) << "the level most recently risen to, not the maximum";
}

// The rating prompt is asked, and no address is opened without the player pressing rate.
TEST_F(PlayerDataTest, TheRatingPromptOpensWhenLevelEightIsLeft) {
    struct Case {
        int held;
        int next;
        bool asks;
    };
    struct CountingReview final : IStoreReview {
        void RequestReview() override { ++asked; }
        int asked = 0;
    };
    // What counts is the level held before the set. With 8 held, any of the three targets asks,
    // even 8 itself; arriving at 8 from 7 does not.
    const Case cases[] = {{8, 9, true}, {8, 1, true}, {8, 8, true}, {7, 8, false}, {9, 10, false}};
    for (const Case& c : cases) {
        data_test::BusReset freshBus;
        Log caseLog;
        engine::Runtime rt(data_test::Options(), RecordingPlatform(caseLog));
        // The held level must be stored before the profile is created below, so each case needs a
        // fresh runtime and profile.
        rt.Platform().preferences->SetInt("CurrentLevel", c.held);
        PlayerData& p = rt.GetScene().CreateObject("PlayerData").AddComponent<PlayerData>();
        RatePromptLink prompt;  // as the start-up binds it
        CountingReview review;
        Locator::Bind<IRatePrompt>(prompt, p);
        Locator::Bind<IStoreReview>(review, p);
        p.SetCurrentLevel(c.next);
        // Both objects are locals that are destroyed before the runtime, so they are unbound while
        // they still exist.
        Locator::Unbind<IRatePrompt>(prompt);
        Locator::Unbind<IStoreReview>(review);
        EXPECT_EQ(review.asked, c.asks ? 1 : 0) << c.held << " -> " << c.next;
        // The cast is unchecked. It relies on the test platform supplying a RecordingUrlOpener,
        // which RecordingPlatform leaves in place.
        const auto& opened = static_cast<engine::RecordingUrlOpener&>(*rt.Platform().urlOpener).GetOpened();
        EXPECT_TRUE(opened.empty()) << c.held << " -> " << c.next;
    }
}

TEST_F(PlayerDataTest, FirstOpenIsReadFromTheStoreAndClearingItWritesOne) {
    PlayerData& p = Profile();
    EXPECT_TRUE(p.IsFirstOpenGame());
    p.SetIsFirstOpenGame(false);
    // The stored flag is the inverse of the question asked: 1 means the game has been opened
    // before, while 0 or no value means a first open.
    EXPECT_EQ(Store().GetInt("OpenGame", 0), 1);
    EXPECT_FALSE(p.IsFirstOpenGame());
    // Changed behind the profile's back, to show that the getter asks the store on each call.
    Store().SetInt("OpenGame", 0);
    EXPECT_TRUE(p.IsFirstOpenGame()) << "no cached copy";
}

}  // namespace
