#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefab_test_support.h"

namespace prefab_test {
namespace {

using engine::FieldCodec;
using engine::FieldContext;
using nlohmann::json;

// Collects errors; references never resolve, which these cases do not need.
class RecordingContext final : public FieldContext {
public:
    engine::GameObject* ResolveObject(std::string_view) override { return nullptr; }
    void Defer(std::function<void()> resolve) override { deferred.push_back(std::move(resolve)); }
    void Error(std::string message) override { errors.push_back(Location() + ": " + message); }
    std::vector<std::function<void()>> deferred;
    std::vector<std::string> errors;
};

template <class T>
std::function<bool(FieldContext&)> Reading(json value) {
    return [value = std::move(value)](FieldContext& ctx) {
        T out{};
        return FieldCodec<T>::Read(value, ctx, out);
    };
}

TEST(FieldCodecTest, RefusedValuesSayWhatWasExpectedAndWhatCame) {
    struct Case {
        const char* what;
        std::function<bool(FieldContext&)> read;
        std::string message;
    };
    const Case cases[] = {
        {"int too big", Reading<int>(3000000000LL),
         ": expected a whole number from -2147483648 to 2147483647, got 3000000000"},
        {"negative unsigned", Reading<std::uint8_t>(-1), ": expected a whole number from 0 to 255, got -1"},
        {"fraction for int", Reading<int>(2.5), ": expected a whole number, got 2.5"},
        {"text for float", Reading<float>("fast"), ": expected a number, got \"fast\""},
        {"number for bool", Reading<bool>(1), ": expected true or false, got 1"},
        {"short vec2", Reading<engine::Vec2>(json::array({1})), ": expected [x, y], got [1]"},
        {"long vec3", Reading<engine::Vec3>(json::array({1, 2, 3, 4})),
         ": expected [x, y] or [x, y, z], got [1,2,3,4]"},
        {"enum number", Reading<Mood>(7), ": 7 is not one of the values Calm, Angry, Sleepy"},
        {"enum text", Reading<Mood>("angry"),
         ": unknown name \"angry\": expected one of Calm, Angry, Sleepy"},
        {"list element", Reading<std::vector<int>>(json::array({1, "two"})),
         "[1]: expected a whole number, got \"two\""},
        {"struct member", Reading<std::vector<Spawn>>(json::parse(R"([{"what": "a"}, {"wat": "b"}])")),
         "[1].wat: unknown field; expected one of {what, weight}"},
        {"absolute sprite", Reading<engine::SpriteRef>("/tmp/x"),
         ": \"/tmp/x\" refused: an absolute path is not an asset name"},
        {"path not text", Reading<engine::GameObject*>(3), ": expected an object path, got 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingContext ctx;
        EXPECT_FALSE(c.read(ctx));
        ASSERT_EQ(ctx.errors.size(), 1u);
        EXPECT_EQ(ctx.errors[0], c.message);
        EXPECT_TRUE(ctx.deferred.empty());
    }
}

TEST(FieldCodecTest, AcceptedForms) {
    RecordingContext ctx;
    engine::Vec3 scale;
    ASSERT_TRUE(engine::ReadScale(2.0, ctx, scale));
    EXPECT_EQ(scale, (engine::Vec3{2, 2, 1}));
    ASSERT_TRUE(engine::ReadScale(json::array({3, 4}), ctx, scale));
    EXPECT_EQ(scale, (engine::Vec3{3, 4, 1}));
    EXPECT_FALSE(engine::ReadScale("big", ctx, scale));

    engine::Color color;
    ASSERT_TRUE(FieldCodec<engine::Color>::Read("#FF000080", ctx, color));
    EXPECT_FLOAT_EQ(color.a, 128.0f / 255.0f);
    ASSERT_TRUE(FieldCodec<engine::Color>::Read(json::array({0, 0.5, 1}), ctx, color));
    EXPECT_EQ(color, (engine::Color{0, 0.5f, 1, 1}));

    engine::SpriteRef sprite{"old"};
    ASSERT_TRUE(FieldCodec<engine::SpriteRef>::Read(nullptr, ctx, sprite));
    EXPECT_TRUE(sprite.Empty());
    ASSERT_TRUE(FieldCodec<engine::SpriteRef>::Read("monsters/m1001", ctx, sprite)) << "folders are fine";

    std::int64_t big = 0;
    ASSERT_TRUE(FieldCodec<std::int64_t>::Read(json::parse("-9000000000"), ctx, big));
    EXPECT_EQ(big, -9000000000LL);
    EXPECT_EQ(ctx.errors.size(), 1u) << "only the scale \"big\"";
}

TEST(ComponentRegistryTest, ListsFieldsWithTheirFormsAndRefusesDuplicates) {
    platform_test::LogCapture log;
    engine::ComponentRegistry registry;
    registry.Register<Probe>("Probe");
    registry.Register<FastProbe>("FastProbe");
    registry.Register<Marker>("Probe");
    EXPECT_EQ(log.Errors("component type \"Probe\" is registered twice"), 1);

    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"FastProbe", "Probe"}));
    ASSERT_NE(registry.Find("Probe"), nullptr);
    EXPECT_NE(dynamic_cast<Probe*>(registry.Find("Probe")->create().get()), nullptr) << "the first one stays";
    const auto* fast = registry.Find("FastProbe");
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->fields.front().name, "label") << "base fields first";
    EXPECT_EQ(fast->fields.back().name, "boost");
    EXPECT_EQ(registry.Suggest("FastProbes"), "FastProbe");
    EXPECT_EQ(registry.Suggest("Renderer"), "");

    const std::string doc = registry.DescribeMarkdown();
    for (const char* line :
         {"- `Probe`\n", "  - `mood`: one of Calm, Angry, Sleepy\n", "  - `points`: list of object path\n",
          "  - `spawns`: list of {what, weight}\n", "  - `color`: \"#RRGGBB[AA]\" or [r, g, b, a]\n",
          "  - `prefab`: prefab name\n", "  - `buddy`: path of an object with a prefab_test::Probe\n",
          "  - `title`: text\n"})
        EXPECT_NE(doc.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace prefab_test
