/*
 * Exercises the two pooling systems: SmartPool, which keeps one Pool per template name and is also
 * reached by key through CreateController, and ObjectPooling, which keeps one flat list of copies.
 * For SmartPool the tests follow a copy from preload through take and return, using NextId as the
 * number of copies made and InactiveCount as the size of the idle stack. Spark copies also hand
 * themselves back when switched off, so those tests check that no copy is lost or stacked twice.
 * For ObjectPooling a copy is free whenever it is switched off, and the tests show when a request
 * reuses one and when the list grows. The templates come from the small fixture prefabs that
 * CoreWorld loads.
 */
#include <string>
#include <vector>

#include "core/CreateController.h"
#include "core/ObjectPooling.h"
#include "core/Pool.h"
#include "core/PoolIdentify.h"
#include "core/SmartPool.h"
#include "core_test_support.h"

namespace {

using core_test::CoreWorld;

// A world with a SmartPool of its own (no stand-by instance).
class PoolWorld : public CoreWorld {
public:
    // The base class is built first, so Scene() can already be used here. With this instance in
    // place, copies that return themselves find the same pool.
    PoolWorld() : pools(Scene().CreateObject("Pools").AddComponent<SmartPool>()) {}
    SmartPool& pools;
};

std::vector<std::string> ChildNames(const engine::GameObject& object) {
    std::vector<std::string> names;
    for (const engine::GameObject* child : object.Children()) names.push_back(child->Name());
    return names;
}

// Two is a minimum width, not a limit: 4 gives _04, while 100 keeps its three digits.
TEST(PoolCopyNameTest, TwoDigitsBelowTenThenPlain) {
    const std::pair<int, std::string> cases[] = {{0, "Crate_00"},  {4, "Crate_04"},  {9, "Crate_09"},
                                                 {10, "Crate_10"}, {99, "Crate_99"}, {100, "Crate_100"}};
    for (const auto& [n, name] : cases) EXPECT_EQ(Pool::CopyName("Crate", n), name) << n;
}

TEST(SmartPoolTest, PreloadOnAnEmptyPoolMakesIdleNamedCopies) {
    PoolWorld world;
    world.pools.Preload("Crate", 5);
    const Pool* pool = world.pools.FindPool("Crate");
    ASSERT_NE(pool, nullptr);
    // NextId is both the count of copies made so far and the number the next copy's name will
    // carry.
    EXPECT_EQ(pool->NextId(), 5);
    EXPECT_EQ(pool->InactiveCount(), 5u);
    engine::GameObject* holder = pool->TemplateContainer();
    ASSERT_NE(holder, nullptr);
    // The holder is a child of the SmartPool's own object, named after the template with "_pool"
    // added.
    EXPECT_EQ(holder->Path(), "Pools/Crate_pool");
    EXPECT_EQ(ChildNames(*holder),
              (std::vector<std::string>{"Crate_00", "Crate_01", "Crate_02", "Crate_03", "Crate_04"}));
    for (const engine::GameObject* copy : holder->Children()) {
        EXPECT_FALSE(copy->ActiveSelf()) << copy->Name();
        const PoolIdentify* identify = copy->GetComponent<PoolIdentify>();
        ASSERT_NE(identify, nullptr);
        EXPECT_EQ(identify->GetPool(), pool);
    }

    // Preloading again only tops the pool up to that many idle copies.
    world.pools.Preload("Crate", 7);
    // Five copies are idle already, so asking for 7 makes two more; making seven on top would give
    // 12.
    EXPECT_EQ(pool->NextId(), 7);
    // The eleventh copy ends in _10.
    world.pools.Preload("Crate", 11);
    EXPECT_EQ(holder->Children().back()->Name(), "Crate_10");
}

TEST(SmartPoolTest, ATemplateWithItsOwnPoolIdentifyKeepsThatOne) {
    PoolWorld world;
    engine::GameObject* copy = world.pools.GetPoolObject("Marked", false);
    ASSERT_NE(copy, nullptr);
    // Collects all of them, since GetComponent would return one and hide a second that had been
    // added beside the template's own.
    std::vector<PoolIdentify*> identities;
    copy->GetComponents(identities);
    ASSERT_EQ(identities.size(), 1u);
    EXPECT_EQ(identities[0]->GetPool(), world.pools.FindPool("Marked"));
}

// The stack may hold entries that are no longer usable, and a take has to pass over them. NextId
// shows how many copies were made on the way: for "destroyed", Crate_00 from the preload plus two
// new ones gives 3.
TEST(SmartPoolTest, TakeSkipsStaleEntries) {
    struct Case {
        const char* name;
        // What happens to the one idle copy before two takes.
        bool despawnTwice;
        bool destroy;
        // Names handed out by the two takes (each switched on by the caller).
        std::vector<std::string> taken;
        int nextId;
    };
    const Case cases[] = {
        // The copy stands twice in the stack: the second take finds it in use and makes another.
        {"despawned twice", true, false, {"Crate_00", "Crate_01"}, 2},
        // A destroyed copy is skipped: both takes make new copies.
        {"destroyed", false, true, {"Crate_01", "Crate_02"}, 3},
        {"plain", false, false, {"Crate_00", "Crate_01"}, 2},
    };
    for (const Case& c : cases) {
        PoolWorld world;
        world.pools.Preload("Crate", 1);
        engine::GameObject* first = world.pools.FindPool("Crate")->TemplateContainer()->Children().front();
        // The preload has stacked this copy once already, so a single Despawn is enough to put it
        // there twice.
        if (c.despawnTwice) world.pools.Despawn(*first);
        if (c.destroy) world.Scene().DestroyImmediate(*first);
        std::vector<std::string> taken;
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* copy = world.pools.GetPoolObject("Crate", false);
            ASSERT_NE(copy, nullptr) << c.name;
            EXPECT_FALSE(copy->ActiveSelf()) << c.name;
            // Being switched on is what marks a copy as in use. Without this the second take could
            // not tell the duplicate entry from an idle copy.
            copy->SetActive(true);
            taken.push_back(copy->Name());
        }
        EXPECT_EQ(taken, c.taken) << c.name;
        EXPECT_EQ(world.pools.FindPool("Crate")->NextId(), c.nextId) << c.name;
        // Skipped entries are dropped, not pushed back, so the stack ends empty in each case.
        EXPECT_EQ(world.pools.FindPool("Crate")->InactiveCount(), 0u) << c.name;
    }
}

TEST(SmartPoolTest, ActiveTakeAndReturnRoundTrip) {
    PoolWorld world;
    engine::GameObject* copy = world.pools.GetPoolObject("Crate", true);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    engine::GameObject& elsewhere = world.Scene().CreateObject("Monster");
    // Moves the copy out of the pool's part of the scene, as a caller attaching it to a monster
    // would.
    copy->SetParent(&elsewhere);

    // Back under the holder, still in use.
    world.pools.SetParentToPool(*copy);
    EXPECT_EQ(copy->Parent(), world.pools.FindPool("Crate")->TemplateContainer());
    EXPECT_TRUE(copy->ActiveSelf());

    world.pools.Despawn(*copy);
    EXPECT_FALSE(copy->ActiveSelf());
    // The same pointer must come back, which shows that the returned copy is preferred to making a
    // new one.
    EXPECT_EQ(world.pools.GetPoolObject("Crate", true), copy);
}

TEST(SmartPoolTest, ObjectsNoPoolMadeAreOnlySwitchedOff) {
    PoolWorld world;
    engine::GameObject& loose = world.Scene().CreateObject("Loose");
    world.pools.Despawn(loose);
    EXPECT_FALSE(loose.ActiveSelf());
    loose.SetActive(true);
    // For an object without a pool this switches it off and leaves its parent alone, whereas a
    // pooled copy is moved to its holder and stays on.
    world.pools.SetParentToPool(loose);
    EXPECT_FALSE(loose.ActiveSelf());
    EXPECT_EQ(loose.Parent(), nullptr);
    EXPECT_EQ(world.pools.PoolCount(), 0u);
}

TEST(SmartPoolTest, AMissingTemplateYieldsNoneWithOneWarning) {
    PoolWorld world;
    EXPECT_EQ(world.pools.GetPoolObject("NoSuchTemplate", true), nullptr);
    EXPECT_EQ(world.pools.GetPoolObject("NoSuchTemplate", false), nullptr);
    // The name is asked for three times in all, twice by take and once by preload, yet the warning
    // below is expected once and no empty pool is left behind.
    world.pools.Preload("NoSuchTemplate", 2);
    EXPECT_EQ(world.pools.GetPoolObject("", false), nullptr);
    EXPECT_EQ(world.pools.PoolCount(), 0u);
    EXPECT_EQ(world.log.Count(spdlog::level::warn, "\"NoSuchTemplate\" is not a prefab"), 1);
}

TEST(SmartPoolTest, PoolsWhoseHolderIsGoneAreForgottenAfterASceneLoad) {
    PoolWorld world;
    world.pools.Preload("Crate", 1);
    world.pools.Preload("Spark", 1);
    // Destroying the holder takes its idle copies with it, leaving a Pool that can no longer work.
    // Spark's holder is untouched, so its pool must survive the clean-up.
    world.Scene().DestroyImmediate(*world.pools.FindPool("Crate")->TemplateContainer());
    // Called directly in place of a real scene load; this call is what drops the dead pool.
    world.pools.OnSceneLoaded();
    EXPECT_EQ(world.pools.FindPool("Crate"), nullptr);
    EXPECT_NE(world.pools.FindPool("Spark"), nullptr);
}

TEST(SmartPoolTest, AskedForBeforeOneExistsAStandByInstanceIsMade) {
    // A plain CoreWorld on purpose: PoolWorld would already supply an instance and none would have
    // to be made.
    CoreWorld world;
    SmartPool* pools = SmartPool::Instance();
    ASSERT_NE(pools, nullptr);
    EXPECT_EQ(pools->GetGameObject().Name(), "Temp Instance of SmartPool");
    EXPECT_EQ(world.log.Count(spdlog::level::warn, "No instance of SmartPool, a temporary one is created."),
              1);
    // The stand-by instance registers itself as the instance, so a second request finds it instead
    // of making another.
    EXPECT_EQ(SmartPool::Instance(), pools);
}

TEST(DespawnPooledObjectTest, SwitchedOffCopiesGoBackToTheirPool) {
    PoolWorld world;
    engine::GameObject& knife = world.Scene().CreateObject("Knife");
    // Two effects on one object: switching the parent off must return both, not skip the second.
    engine::GameObject* sparks[] = {world.pools.GetPoolObject("Spark", true),
                                    world.pools.GetPoolObject("Spark", true)};
    for (engine::GameObject* spark : sparks) {
        ASSERT_NE(spark, nullptr);
        spark->SetParent(&knife);
    }
    ASSERT_EQ(knife.Children().size(), 2u);
    // Reaches both copies through their parent. No frame runs before the checks, so both must have
    // been switched off, stacked and moved back by the time this call returns.
    knife.SetActive(false);

    const Pool* pool = world.pools.FindPool("Spark");
    for (engine::GameObject* spark : sparks) {
        EXPECT_EQ(spark->Parent(), pool->TemplateContainer()) << spark->Name();
        EXPECT_FALSE(spark->ActiveSelf()) << spark->Name();
    }
    EXPECT_TRUE(knife.Children().empty());

    // The copies are handed out again rather than new ones made.
    const int made = pool->NextId();
    // Both copies are taken without being returned in between, so the unchanged NextId proves that
    // two separate idle copies were there.
    for (int i = 0; i < 2; ++i) world.pools.GetPoolObject("Spark", true);
    EXPECT_EQ(pool->NextId(), made);
}

TEST(DespawnPooledObjectTest, PreloadMakesDistinctCopiesAndReturnsStackEachCopyOnce) {
    PoolWorld world;
    world.pools.Preload("Spark", 3);
    const Pool* pool = world.pools.FindPool("Spark");
    // Preloaded Spark copies are switched off too, and switching off hands a copy back. Three made
    // and three idle means that each is stacked once.
    EXPECT_EQ(pool->NextId(), 3);
    EXPECT_EQ(pool->InactiveCount(), 3u);

    // Returned by the pool (its own switch-off hook returns it too) or by switching itself off: once.
    for (int round = 0; round < 5; ++round) {
        engine::GameObject* spark = world.pools.GetPoolObject("Spark", true);
        // Rounds 0, 2 and 4 go through the pool, rounds 1 and 3 through the copy's own hook. Each
        // round takes one and returns one, so a double return would push the idle count above 3.
        if (round % 2 == 0)
            world.pools.Despawn(*spark);
        else
            spark->SetActive(false);
    }
    EXPECT_EQ(pool->InactiveCount(), 3u);
    EXPECT_EQ(pool->NextId(), 3);
}

TEST(DespawnPooledObjectTest, AnEffectSwitchingItselfOffIsReused) {
    PoolWorld world;
    engine::GameObject* spark = world.pools.GetPoolObject("Spark", true);
    ASSERT_NE(spark, nullptr);
    spark->SetParent(&world.Scene().CreateObject("Monster"));
    spark->SetActive(false);
    // Nobody called Despawn: the switch-off alone moved the copy from the monster back to its
    // holder.
    EXPECT_EQ(spark->Parent(), world.pools.FindPool("Spark")->TemplateContainer());
    EXPECT_EQ(world.pools.GetPoolObject("Spark", true), spark);
}

// Builds the controller from its prefab. The preloading is done inside Instantiate, so tests see
// filled pools without running a frame.
class CreateControllerTest : public ::testing::Test {
protected:
    CoreWorld world;
    CreateController* controller = nullptr;
    void SetUp() override {
        ASSERT_NE(world.Instantiate("CreateController"), nullptr);
        controller = CreateController::Instance();
        ASSERT_NE(controller, nullptr);
    }
};

TEST_F(CreateControllerTest, WakeUpPreloadsEveryItemWithAPositiveAmount) {
    SmartPool* pools = SmartPool::Instance();
    // The SmartPool sits on the controller's own object, so no stand-by instance is made.
    EXPECT_EQ(&pools->GetGameObject(), &controller->GetGameObject());
    ASSERT_NE(pools->FindPool("Crate"), nullptr);
    EXPECT_EQ(pools->FindPool("Crate")->InactiveCount(), 2u);
    EXPECT_EQ(pools->FindPool("Spark"), nullptr);  // amount 0
    // One item names a template that does not exist. It costs a warning, and the Crate pool is
    // filled all the same.
    EXPECT_EQ(world.log.Count(spdlog::level::warn, "\"NoSuchTemplate\" is not a prefab"), 1);
}

TEST_F(CreateControllerTest, KeysAreExactAndUnknownKeysMakeNoPool) {
    SmartPool* pools = SmartPool::Instance();
    // Taken before the three failing requests, so that a pool left behind by any of them would
    // show.
    const std::size_t before = pools->PoolCount();
    EXPECT_EQ(controller->GetPoolObject("9999", false), nullptr);
    EXPECT_EQ(controller->GetPoolObject("Crate", false), nullptr);  // the template's name is no key
    EXPECT_EQ(controller->GetPoolObject("ghost", false), nullptr);  // a key whose template is missing
    EXPECT_EQ(pools->PoolCount(), before);

    engine::GameObject* crate = controller->GetPoolObject("crate", false);
    ASSERT_NE(crate, nullptr);
    EXPECT_FALSE(crate->ActiveSelf());
    // Preloading stacked Crate_00 and then Crate_01, and the last one in is the first one out.
    EXPECT_EQ(crate->Name(), "Crate_01");  // the top of the preloaded stack
    EXPECT_NE(controller->GetPoolObject("spark", true), nullptr);
    // "spark" has amount 0 and was not preloaded, so its pool is made by this first request; the
    // crate request used the existing pool, hence one more.
    EXPECT_EQ(pools->PoolCount(), before + 1);
}

TEST_F(CreateControllerTest, ASecondControllerDestroysItselfWithoutPreloading) {
    ASSERT_NE(world.Instantiate("CreateController"), nullptr);
    EXPECT_EQ(world.log.Errors("Another instance of CreateController is already exist! Destroying self..."),
              1);
    EXPECT_EQ(CreateController::Instance(), controller);
    EXPECT_EQ(SmartPool::Instance()->FindPool("Crate")->NextId(), 2);
}

// Rebuilding the keys replaces the authored ones, so after it "Crate" finds the item and the old
// key "crate" finds nothing.
TEST_F(CreateControllerTest, UpdateAllPoolItemKeysItemsByTheirTemplates) {
    controller->UpdateAllPoolItem();
    EXPECT_NE(controller->FindItem("Crate"), nullptr);
    EXPECT_EQ(controller->FindItem("crate"), nullptr);
}

class ObjectPoolingTest : public ::testing::Test {
protected:
    CoreWorld world;
    ObjectPooling* pooling = nullptr;
    void SetUp() override {
        ASSERT_NE(world.Instantiate("ObjectPooling"), nullptr);
        pooling = ObjectPooling::Instance();
        ASSERT_NE(pooling, nullptr);
    }
};

TEST_F(ObjectPoolingTest, WakeUpMakesSwitchedOffCopiesNamedAfterTheirItem) {
    // The prefab's items ask for two PopupText copies and one Label, and the list keeps them in
    // that order.
    ASSERT_EQ(pooling->pooledObjects.size(), 3u);
    const char* names[] = {"PopupText", "PopupText", "Label"};
    for (std::size_t i = 0; i < 3; ++i) {
        engine::GameObject* copy = pooling->pooledObjects[i].Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name(), names[i]);
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->Parent(), &pooling->GetGameObject());
    }
}

TEST_F(ObjectPoolingTest, GrowsByOneWhenEveryCopyIsShowingAndReusesAfterwards) {
    engine::GameObject* shown[3] = {};
    // Asking does not reserve a copy: while it is switched off, the next request may return the
    // same one. Each is therefore switched on before the next is asked for.
    for (auto& text : shown) {
        text = pooling->GetPooledObject("PopupText");
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->ActiveSelf());
        text->SetActive(true);
    }
    // Two of the three starting copies are PopupText. The third request finds both showing and
    // adds one, so 3 becomes 4.
    EXPECT_EQ(pooling->pooledObjects.size(), 4u);  // grew by one, although shouldExpand is off
    EXPECT_NE(shown[2], shown[0]);
    // Three copies are showing at this point, and the search returns the one that was handed out
    // first.
    EXPECT_EQ(pooling->GetActiveObject("PopupText"), shown[0]);

    shown[1]->SetActive(false);
    EXPECT_EQ(pooling->GetPooledObject("PopupText"), shown[1]);
    EXPECT_EQ(pooling->pooledObjects.size(), 4u);
}

// A request looks for an idle copy by the copy's name, then for an item to grow from by the
// template's name. The two differ for the item whose template is "Crate" and whose copies are
// called "Label".
TEST_F(ObjectPoolingTest, ReuseComparesCopyNamesAndGrowthTemplateNames) {
    struct Case {
        const char* ask;
        bool found;
        const char* name;  // of the copy handed out
        std::size_t sizeAfter;
    };
    // The one "Label" copy is taken and shown first.
    pooling->GetPooledObject("Label")->SetActive(true);
    const Case cases[] = {
        {"Label", false, "", 3},      // in use, and no template is named "Label"
        {"Crate", true, "Label", 4},  // grows from the template "Crate", named after its item
        {"Crate", true, "Label", 5},  // that copy is named "Label", so "Crate" never reuses it
        {"Label", true, "Label", 5},  // ...but "Label" does
        {"Nothing", false, "", 5},
    };
    // The copies handed out here stay switched off, so the two made for "Crate" are idle when
    // "Label" is asked for again. The rows depend on each other and must keep their order.
    for (const Case& c : cases) {
        engine::GameObject* copy = pooling->GetPooledObject(c.ask);
        EXPECT_EQ(copy != nullptr, c.found) << c.ask;
        if (copy) {
            EXPECT_EQ(copy->Name(), c.name) << c.ask;
        }
        EXPECT_EQ(pooling->pooledObjects.size(), c.sizeAfter) << c.ask;
    }
    EXPECT_EQ(pooling->GetActiveObject("Nothing"), nullptr);
}

TEST_F(ObjectPoolingTest, VariantsPlaceOnlyNewCopies) {
    engine::GameObject& canvas = world.Scene().CreateObject("Canvas");
    engine::GameObject* reused = pooling->GetPooledObject("PopupText", &canvas);
    // A reused copy stays where it was: the canvas passed in counts only when a copy has to be
    // made.
    EXPECT_EQ(reused->Parent(), &pooling->GetGameObject());
    reused->SetActive(true);
    // Puts the second and last PopupText copy in use, which forces the next request to make a new
    // one.
    pooling->GetPooledObject("PopupText")->SetActive(true);
    engine::GameObject* made = pooling->GetPooledObject("PopupText", &canvas, engine::Vec3{1.0f, 2.0f, 0.0f},
                                                        engine::Vec3{2.0f, 2.0f, 1.0f});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), &canvas);
    EXPECT_FLOAT_EQ(made->GetTransform().LocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(made->GetTransform().LocalScale().x, 2.0f);

    const std::size_t size = pooling->pooledObjects.size();
    // Makes a copy outside the list, so the list's size does not change and later requests cannot
    // find it there.
    engine::GameObject* loose = pooling->InstantiateByName("PopupText");
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->ActiveSelf());
    EXPECT_EQ(pooling->pooledObjects.size(), size);
}

}  // namespace
