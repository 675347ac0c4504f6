#include <gtest/gtest.h>

#include <string>

#include "engine/prefab_test_support.h"

namespace prefab_test {
namespace {

using engine::Color;
using engine::GameObject;

// One expected probe value per row: which instance, which object, and what its Probe holds.
struct ProbeCase {
    const char* prefab;
    const char* path;
    const char* label;
    float speed;
    int count;
    const char* sprite;
};

TEST_F(PrefabTest, VariantsOverrideWhatTheyNameAndKeepTheRest) {
    const ProbeCase cases[] = {
        {"MonsterBase", "", "base", 1, 3, ""},
        {"MonsterBase", "Body", "body", 0, 0, "base_body"},
        {"Monster1002", "", "base", 4, 3, ""},  // only speed overridden
        {"Monster1002", "Body", "body", 0, 0, "base_body"},
        {"Monster1002", "Horn", "horn", 0, 0, ""},
        {"Monster1003", "", "base", 4, 9, ""},  // speed from 1002, count its own
        {"Monster1003", "Body", "body", 0, 0, "big_body"},
        {"Monster1003", "BigHorn", "horn", 0, 0, ""},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + " " + c.path);
        GameObject& root = Make(c.prefab);
        const Probe& p = ProbeAt(root, c.path);
        EXPECT_EQ(p.label, c.label);
        EXPECT_FLOAT_EQ(p.speed, c.speed);
        EXPECT_EQ(p.count, c.count);
        EXPECT_EQ(p.sprite.name, c.sprite);
    }
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(PrefabTest, VariantKeepsBaseObjectsAndChangesNamedOnes) {
    GameObject& base = Make("MonsterBase");
    GameObject& variant = Make("Monster1002");
    GameObject& big = Make("Monster1003");

    EXPECT_EQ(base.Name(), "MonsterBase");
    EXPECT_EQ(variant.Name(), "Monster1002") << "a variant is named after its own file";
    EXPECT_EQ(big.Name(), "BigMonster");
    for (GameObject* root : {&base, &variant, &big}) {
        SCOPED_TRACE(root->Name());
        EXPECT_EQ(root->Tag(), "Monster");
        EXPECT_EQ(ProbeAt(*root, "").color, Color::FromRgb(0x102030));
        EXPECT_EQ(ProbeAt(*root, "").target, &Find(*root, "Body"))
            << "the base's reference, in this instance";
        EXPECT_EQ(Find(*root, "Body/WeakPoint1").Tag(), "Weakpoint");
    }
    EXPECT_TRUE(Find(base, "Body/WeakPoint2").ActiveSelf());
    EXPECT_FALSE(Find(variant, "Body/WeakPoint2").ActiveSelf());
    EXPECT_FLOAT_EQ(Find(variant, "Body/WeakPoint2").GetTransform().LocalRotation(), 90.0f);
    EXPECT_FLOAT_EQ(Find(variant, "Body/WeakPoint2").GetTransform().LocalPosition().y, -1.0f)
        << "the transform override replaces only the keys it names";
    EXPECT_EQ(base.Children().size(), 1u);
    EXPECT_EQ(variant.Children().size(), 2u);
    EXPECT_EQ(ProbeAt(variant, "Horn").target, &Find(variant, "Body"));
    EXPECT_NE(variant.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(base.GetComponent<Marker>(), nullptr);

    EXPECT_NE(big.GetComponent<Marker>(), nullptr) << "what 1002 adds, 1003 inherits";
    EXPECT_EQ(Find(big, "BigHorn").Tag(), "Shieldpoint");
    EXPECT_FLOAT_EQ(big.GetTransform().LocalScale().y, 3.0f);
    EXPECT_FALSE(Find(big, "Body/WeakPoint2").ActiveSelf());
}

TEST_F(PrefabTest, NestedInstancesTakeOverridesAndResolvePathsFromTheirOwnFile) {
    GameObject& holder = Make("Holder");
    ASSERT_EQ(holder.Children().size(), 3u);
    GameObject& renamed = Find(holder, "Knife1");
    GameObject& plain = *holder.Children()[2];
    EXPECT_EQ(plain.Name(), "Knife") << "an instance without a name keeps its prefab's root name";
    EXPECT_FALSE(plain.ActiveSelf());

    EXPECT_EQ(renamed.Tag(), "Knife");
    EXPECT_FLOAT_EQ(renamed.GetTransform().LocalPosition().y, -2.0f);
    EXPECT_EQ(ProbeAt(renamed, "").label, "k1");
    EXPECT_EQ(ProbeAt(renamed, "").target, &Find(renamed, "Blade")) << "Knife's paths start at the knife";
    EXPECT_EQ(Find(renamed, "Blade").Tag(), "Sharp");
    EXPECT_FLOAT_EQ(Find(renamed, "Blade").GetTransform().LocalPosition().y, 0.4f);
    // Added in Holder.json, so its path starts at Holder's root.
    EXPECT_EQ(ProbeAt(renamed, "Blade").label, "edge");
    EXPECT_EQ(ProbeAt(renamed, "Blade").target, &Find(holder, "Spawn"));

    EXPECT_EQ(ProbeAt(plain, "").label, "knife");
    EXPECT_EQ(ProbeAt(plain, "").target, &Find(plain, "Blade"));
    EXPECT_EQ(Find(plain, "Blade").Tag(), "Untagged");

    EXPECT_EQ(ProbeAt(holder, "").target, &Find(holder, "Knife1/Blade"));
    EXPECT_EQ(ProbeAt(holder, "").buddy, &ProbeAt(plain, "")) << "the first child named Knife";
    // The inactive instance sleeps; everything else woke in hierarchy order.
    EXPECT_EQ(journal, (Journal{"holder.Awake", "holder.OnEnable", "k1.Awake", "k1.OnEnable", "edge.Awake",
                                "edge.OnEnable"}));
}

}  // namespace
}  // namespace prefab_test
