/*
 * Builds objects from the prefab files among the fixtures and compares them with what was
 * authored. PrefabTest supplies the scene, the Resources object, the log and a journal in which
 * probe components note their Awake and OnEnable calls, so the order of waking can be compared as
 * a list. The first tests look at one built tree, its fields and its waking; later ones turn to
 * instantiation options, the cache as seen through a replaced file reader, and the lookup of names
 * and paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefab_test_support.h"

namespace prefab_test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::InstantiateOptions;
using engine::Resources;
using engine::Vec3;

// Each component is compared on its own with a tolerance of a few units in the last place, so a
// failure names the axis. A caller that loops over cases needs SCOPED_TRACE to tell which one
// failed.
void ExpectVec3(const Vec3& actual, const Vec3& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST_F(PrefabTest, TreeHasAuthoredNamesTagsActiveFlagsAndTransforms) {
    GameObject& root = Make("Tree");
    EXPECT_EQ(root.Name(), "TreeRoot");
    EXPECT_EQ(root.Parent(), nullptr);
    ASSERT_EQ(root.Children().size(), 2u);
    EXPECT_EQ(root.Children()[0]->Name(), "Body");
    EXPECT_EQ(root.Children()[1]->Name(), "Silent");

    struct Case {
        const char* path;
        const char* tag;
        bool active;
        Vec3 position;
        float rotation;
        Vec3 scale;
    };
    // The empty path stands for the root and the others are relative to it. Body/Hidden is
    // inactive, so Find has to reach inactive objects too.
    const Case cases[] = {
        {"", "Monster", true, {1, 2, 0}, 720, {2, 2, 1}},  // a number scales x and y; 720 stays 720
        {"Body", "Untagged", true, {0, 0, 5}, 0, {1.5f, 0.5f, 1}},
        {"Body/WeakPoint1", "Weakpoint", true, {0, 1.5f, 0}, -45, {1, 1, 1}},
        {"Body/Hidden", "Untagged", false, {0, 0, 0}, 0, {1, 1, 1}},
        {"Silent", "Untagged", true, {0, 0, 0}, 0, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject& object = Find(root, c.path);
        EXPECT_EQ(object.Tag(), c.tag);
        EXPECT_EQ(object.ActiveSelf(), c.active);
        ExpectVec3(object.GetTransform().LocalPosition(), c.position);
        EXPECT_FLOAT_EQ(object.GetTransform().LocalRotation(), c.rotation);
        ExpectVec3(object.GetTransform().LocalScale(), c.scale);
    }
}

TEST_F(PrefabTest, FieldsOfEveryKindAreSetAndReferencesPointIntoTheInstance) {
    GameObject& root = Make("Tree");
    const Probe& p = ProbeAt(root, "");
    EXPECT_EQ(p.label, "root");
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.count, 7);
    EXPECT_EQ(p.color, Color::FromRgb(0xFF8000));
    EXPECT_EQ(p.mood, Mood::Angry);
    EXPECT_FLOAT_EQ(p.offset.x, 0.5f);
    EXPECT_FLOAT_EQ(p.offset.y, -1.0f);
    EXPECT_EQ(p.sprite.name, "monster_body");
    EXPECT_EQ(p.prefab.name, "Knife");
    // Addresses are compared, not names: a reference into another copy of the same prefab would
    // show the same name and still be wrong.
    EXPECT_EQ(p.target, &Find(root, "Body/WeakPoint1"));
    EXPECT_EQ(p.buddy, &ProbeAt(root, "Body"));
    const std::vector<engine::Transform*> points = {&Find(root, "Body").GetTransform(),
                                                    &Find(root, "Body/WeakPoint1").GetTransform(),
                                                    &root.GetTransform()};
    EXPECT_EQ(p.points, points);
    EXPECT_EQ(p.spawns, (std::vector<Spawn>{{"coin", 3}, {"gem", 1}}));
    EXPECT_EQ(p.flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(p.title, "Boss");

    EXPECT_EQ(ProbeAt(root, "Body").target, &root) << "\"\" is the root";
    EXPECT_EQ(ProbeAt(root, "Body/WeakPoint1").mood, Mood::Sleepy) << "an enum by its number";
    EXPECT_FALSE(ProbeAt(root, "Silent").Enabled());
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(PrefabTest, WakeUpRunsInHierarchyOrderOnceEverythingIsWired) {
    GameObject& root = Make("Tree");
    // The disabled component wakes but is not switched on; the inactive child sleeps.
    EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable", "body.Awake", "body.OnEnable", "weak.Awake",
                                "weak.OnEnable", "silent.Awake"}));
    const Probe& p = ProbeAt(root, "");
    // The root wakes first, yet its note from Awake already names WeakPoint1 and body, which wake
    // after it: references are resolved before the first Awake.
    EXPECT_EQ(p.seenAtAwake, "target=WeakPoint1 buddy=body title=Boss");
    EXPECT_TRUE(p.titleBeforeAwake);
    EXPECT_TRUE(p.titleSawTarget) << "setters run after references resolve";

    journal.clear();
    Find(root, "Body/Hidden").SetActive(true);
    EXPECT_EQ(journal, (Journal{"hidden.Awake", "hidden.OnEnable"}));
    EXPECT_EQ(ProbeAt(root, "Body/Hidden").seenAtAwake, "target=Body buddy=- title=");
}

TEST_F(PrefabTest, AuthoredInactiveRootSleepsUntilActivated) {
    GameObject& root = Make("Sleeper");
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_TRUE(journal.empty());
    root.SetActive(true);
    EXPECT_EQ(journal, (Journal{"sleeper.Awake", "sleeper.OnEnable"}));
}

TEST_F(PrefabTest, OptionsGiveParentNameAndSleepingCopies) {
    GameObject& pool = scene.CreateObject("Pool");
    pool.GetTransform().SetLocalPosition({10, 0, 0});
    InstantiateOptions options;
    options.parent = &pool;
    // This overrides the prefab's own flag: Knife comes out active when nothing is said, as the
    // next test shows, and here it sleeps until SetActive.
    options.active = false;
    options.name = "Knife_00";
    GameObject* copy = resources.Instantiate("Knife", options);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), &pool);
    EXPECT_EQ(copy->Path(), "Pool/Knife_00");
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(journal.empty());
    ExpectVec3(copy->GetTransform().Position(), {10, 0, 0});
    copy->SetActive(true);
    EXPECT_EQ(journal, (Journal{"knife.Awake", "knife.OnEnable"}));
}

TEST_F(PrefabTest, CopyUnderInactiveParentWakesWithTheParent) {
    GameObject& holder = scene.CreateObject("Holder", nullptr, false);
    GameObject* copy = resources.Instantiate("Knife", &holder);
    ASSERT_NE(copy, nullptr);
    // The copy's own flag stays true; it sleeps because its parent does, so waking it takes a call
    // on the holder and none on the copy.
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_TRUE(journal.empty());
    holder.SetActive(true);
    EXPECT_EQ(journal, (Journal{"knife.Awake", "knife.OnEnable"}));
}

TEST_F(PrefabTest, ParsedPrefabsAreCachedAndNoFileIsReadTwice) {
    std::vector<std::string> reads;
    // The replacement notes the file name and hands over to Resources::ReadFile, so loading works
    // as usual while reads can be counted. It holds the list by reference, so the list has to
    // outlive every load.
    resources.SetFileReader([&](const std::filesystem::path& file) {
        reads.push_back(file.filename().string());
        return Resources::ReadFile(file);
    });
    ASSERT_NE(resources.Instantiate("Holder"), nullptr);
    // Holder includes Knife, so one call reads two files; the second Holder and Knife by itself
    // then come from the cache.
    EXPECT_EQ(reads, (std::vector<std::string>{"Holder.json", "Knife.json"}));
    ASSERT_NE(resources.Instantiate("Holder"), nullptr);
    ASSERT_NE(resources.Instantiate("Knife"), nullptr);
    EXPECT_EQ(reads.size(), 2u);

    reads.clear();
    ASSERT_NE(resources.Instantiate("Monster1003"), nullptr);
    // Reads follow the chain from the requested prefab down to its base. Each link is cached under
    // its own name, so asking for MonsterBase itself adds no read and the count stays at 3.
    EXPECT_EQ(reads, (std::vector<std::string>{"Monster1003.json", "Monster1002.json", "MonsterBase.json"}));
    ASSERT_NE(resources.Instantiate("MonsterBase"), nullptr);
    ASSERT_NE(resources.Instantiate("Monster1003"), nullptr);
    EXPECT_EQ(reads.size(), 3u);
    EXPECT_EQ(resources.LoadPrefab("Knife"), resources.LoadPrefab("Knife"));
}

// A released prefab is read again at its next use and builds the same tree; what it included stays cached.
TEST_F(PrefabTest, ReleasedPrefabIsReadAgainAndItsIncludesStayCached) {
    std::vector<std::string> reads;
    resources.SetFileReader([&](const std::filesystem::path& file) {
        reads.push_back(file.filename().string());
        return Resources::ReadFile(file);
    });
    GameObject* first = resources.Instantiate("Holder");
    ASSERT_NE(first, nullptr);
    resources.ReleasePrefab("Holder");
    resources.ReleasePrefab("NoSuchPrefab");  // nothing cached: nothing happens
    // Emptied after the release, so the list shows what the second build alone reads: Holder
    // again, but not Knife, which is cached separately.
    reads.clear();
    GameObject* second = resources.Instantiate("Holder");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(reads, (std::vector<std::string>{"Holder.json"}));
    EXPECT_EQ(second->Children().size(), first->Children().size());
}

TEST_F(PrefabTest, CatalogueFindsPrefabsInSubfoldersByName) {
    EXPECT_TRUE(resources.Exists("Knife"));  // knives/Knife.json
    EXPECT_TRUE(resources.Exists("Monster1002"));
    // The catalogue goes by bare file names, without folder or extension, so a path through the
    // subfolder is not a name.
    EXPECT_FALSE(resources.Exists("knives/Knife"));
    EXPECT_FALSE(resources.Exists("Twin")) << "two files share the name";
    EXPECT_FALSE(resources.Exists("Plain")) << "only .json files are prefabs";
    const auto names = resources.PrefabNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "MonsterBase"), names.end());
}

TEST_F(PrefabTest, NamesFromDataStayInsideTheAssetsFolder) {
    std::vector<std::string> reads;
    resources.SetFileReader([&](const std::filesystem::path& file) {
        reads.push_back(file.string());
        return Resources::ReadFile(file);
    });
    // Covers parent steps at the start and in the middle, absolute paths in Unix and Windows form,
    // a doubled slash, a leading "./" and the empty name. "knives/../Tree" would not leave the
    // assets folder and is refused all the same: the form of the name decides, not where it leads.
    const char* names[] = {"../Tree",
                           "/etc/passwd",
                           "knives/../Tree",
                           "prefabs/../../CMakeLists.txt",
                           "C:\\Windows\\win.ini",
                           "prefabs//Tree.json",
                           "./Tree",
                           ""};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The log runs on through all names, so the count so far is taken first. Each of the three
        // calls has to log one refusal, hence the 3.
        const int before = log.Errors("refused");
        EXPECT_EQ(resources.Instantiate(name), nullptr);
        EXPECT_EQ(resources.LoadText(name), std::nullopt);
        EXPECT_EQ(resources.FindAsset("prefabs", name, {".json"}), std::nullopt);
        EXPECT_EQ(log.Errors("refused"), before + 3);
    }
    // A refusal has to come before any file access, so the reader was never called.
    EXPECT_TRUE(reads.empty());
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(PrefabTest, TextAssetsAndAssetPaths) {
    EXPECT_EQ(resources.LoadText("prefabs/Plain.txt"), "plain text asset\n");
    EXPECT_EQ(log.Errors(), 0);

    EXPECT_EQ(resources.LoadText("tables/Missing.json"), std::nullopt);
    EXPECT_EQ(log.Errors("\"tables/Missing.json\" cannot be read (fixtures/tables/Missing.json)"), 1);

    // With ".png" listed first and the .json file returned, an extension that finds nothing does
    // not end the search.
    const auto knife = resources.FindAsset("prefabs/knives", "Knife", {".png", ".json"});
    ASSERT_TRUE(knife.has_value());
    EXPECT_EQ(knife->filename(), "Knife.json");
    // A name that already carries its extension leads to the same path and is not lengthened to
    // "Knife.json.json".
    EXPECT_EQ(resources.FindAsset("prefabs/knives", "Knife.json", {".json"}), knife);
    EXPECT_EQ(resources.SpritePath("nothing_here"), std::nullopt);
    EXPECT_EQ(log.Errors("no sprite named \"nothing_here\" in fixtures/sprites"), 1);
}

}  // namespace
}  // namespace prefab_test
