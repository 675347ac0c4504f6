#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/TempFolder.h"
#include "engine/prefab_test_support.h"

namespace prefab_test {
namespace {

struct ErrorCase {
    const char* prefab;
    std::vector<std::string> parts;  // every one appears in the one logged message
};

// Each faulty prefab fails with one message naming file, place and fault; nothing stays in the scene
// and nothing woke.
TEST_F(PrefabTest, FaultsFailWithOneClearMessageAndLeaveNothingBehind) {
    const std::string dir = "fixtures/prefabs/errors/";
    const ErrorCase cases[] = {
        {"MissingChildRef",
         {"prefab \"MissingChildRef\" (" + dir +
          "MissingChildRef.json): object \"Body/WeakPoint1\", component Probe, "
          "field \"target\": no object at path \"Body/Nope\""}},
        {"AfterGoodBuild", {"object \"B\", component Probe, field \"target\": no object at path \"A/Gone\""}},
        {"UnknownType",
         {dir + "UnknownType.json): object \"Body\", component Prob: unknown component type (did you mean "
                "\"Probe\"?)"}},
        {"UnknownField",
         {"root object, component Probe, field \"speeed\": unknown field (did you mean \"speed\"?)",
          "Probe has: label, speed, count"}},
        {"BadEnum",
         {"object \"Eye\", component Probe, field \"mood\": unknown name \"Furious\": expected one of Calm, "
          "Angry, "
          "Sleepy"}},
        {"BadColor",
         {"(" + dir +
          "BadColor.json): object \"Body/WeakPoint1\", component Probe, field \"color\": expected "
          "\"#RRGGBB[AA]\" or [r, g, b, a], got \"orange\""}},
        {"BadBaseVariant",
         {"prefab \"BadColor\" (" + dir +
          "BadColor.json), in an instance of \"BadBaseVariant\": object "
          "\"Body/WeakPoint1\""}},
        {"BadListElement", {"field \"spawns[1].weight\": expected a whole number, got 1.5"}},
        {"BadListRef", {"root object, component Probe, field \"points[1]\": no object at path \"Nope\""}},
        {"WrongComponentRef", {"field \"buddy\": object \"Empty\" has no prefab_test::Probe"}},
        {"MissingPrefabRef", {"field \"prefab\": no prefab named \"NoSuchKnife\""}},
        {"UnsafePrefabRef", {"field \"prefab\": \"../secrets\" refused"}},
        {"BadTransform",
         {"object \"Arm\", transform, field \"position\": expected [x, y] or [x, y, z], got [1,\"two\"]"}},
        {"UnknownKey", {"root object: unknown key \"chidren\" (did you mean \"children\"?)"}},
        {"ChildWithoutName", {"child 0 of root object: a child needs a \"name\""}},
        {"MissingBase", {"root object: \"variantOf\": no prefab named \"NoSuchBase\" in fixtures/prefabs"}},
        {"VariantMissingTarget",
         {"\"objects\" entry \"Body/WeakPoint9\": no object \"WeakPoint9\" under object \"Body\" (its "
          "children: "
          "WeakPoint1, WeakPoint2)"}},
        {"VariantMissingComponent",
         {"object \"Body/WeakPoint1\", component Probe: no such component here (its components: none)"}},
        {"VariantBadOverride",
         {"prefab \"VariantBadOverride\" (" + dir +
          "VariantBadOverride.json): root object, component Probe, field "
          "\"color\": expected \"#RRGGBB[AA]\""}},
        {"VariantChildren", {"adds children with \"addChildren\""}},
        {"NestedBroken",
         {"prefab \"NestedBroken\" (" + dir +
              "NestedBroken.json): object \"Inner\": \"prefab\": prefab "
              "\"UnknownType\" (" +
              dir + "UnknownType.json)",
          "unknown component type"}},
        {"CycleA", {"includes itself: CycleA -> CycleB -> CycleA"}},
        {"NotJson", {"prefab \"NotJson\" (" + dir + "NotJson.json): not valid JSON: ", "line 2"}},
        {"Twin",
         {"prefab name \"Twin\" is used by several files (fixtures/prefabs/errors/Twin.json, "
          "fixtures/prefabs/knives/Twin.json)"}},
        {"NoSuchPrefab", {"no prefab named \"NoSuchPrefab\" in fixtures/prefabs"}},
        {"Tre", {"no prefab named \"Tre\"", "(did you mean \"Tree\"?)"}},
    };
    scene.CreateObject("Bystander");
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.prefab);
        platform_test::LogCapture caseLog;
        EXPECT_EQ(resources.Instantiate(c.prefab), nullptr);
        EXPECT_EQ(caseLog.Errors(), 1);
        for (const auto& part : c.parts) EXPECT_EQ(caseLog.Errors(part), 1) << "missing: " << part;
        EXPECT_EQ(scene.ObjectCount(), 1u);
        EXPECT_EQ(scene.Roots().size(), 1u);
        EXPECT_TRUE(journal.empty());
    }
}

TEST_F(PrefabTest, FailedBuildUnderAParentLeavesTheParentAsItWas) {
    engine::GameObject& parent = scene.CreateObject("Parent");
    EXPECT_EQ(resources.Instantiate("AfterGoodBuild", &parent), nullptr);
    EXPECT_TRUE(parent.Children().empty());
    rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PrefabTest, FailedLoadIsNotCachedSoEveryCallReports) {
    EXPECT_EQ(resources.LoadPrefab("UnknownField"), nullptr);
    EXPECT_EQ(resources.LoadPrefab("UnknownField"), nullptr);
    EXPECT_EQ(log.Errors("field \"speeed\""), 2);
}

// A prefab nested far too deep fails with one clear message, not a stack overflow.
TEST(PrefabDepthTest, DeepNestingFailsWithAClearError) {
    struct Case {
        int levels;
        const char* message;
    };
    const Case cases[] = {{20000, "the JSON nests more than 256 levels deep"},
                          {100, "objects nest more than 64 levels deep"}};
    for (const Case& c : cases) {
        const engine::TempFolder assets("bladespin-deep");
        std::filesystem::create_directories(assets.GetPath() / "prefabs");
        std::string text;
        for (int i = 0; i < c.levels; ++i) text += R"({"name":"n","children":[)";
        text += R"({"name":"leaf"})";
        for (int i = 0; i < c.levels; ++i) text += "]}";
        std::ofstream(assets.GetPath() / "prefabs" / "Deep.json") << text;
        engine::RuntimeOptions options;
        options.assetsDir = assets.GetPath();
        engine::Runtime rt{options};
        const platform_test::LogCapture log;
        EXPECT_EQ(rt.GetResources().Instantiate("Deep"), nullptr) << c.levels;
        EXPECT_EQ(log.Errors(c.message), 1) << c.levels;
        EXPECT_EQ(log.Errors("Deep.json"), 1) << "names the file";
    }
}

}  // namespace
}  // namespace prefab_test
