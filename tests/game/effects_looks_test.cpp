/*
 * Checks looks and ghost knife behaviour over time: the hit flash, the ice, the glitch overlay,
 * piercing and re-arming, and Excalibur's burst. EffectController applies the monster's materials
 * and shows the overlay; knives and events drive it, and the tests read sprite materials, masks
 * and active flags. Time passes only when a test calls Frames or Seconds, so checks just before
 * and just after a deadline pin its length. The world must outlive the rigs, knives and effects,
 * which refer to objects in its scene.
 */
#include <string>
#include <vector>

#include "core/CreateController.h"
#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/SmartPool.h"
#include "data/KnifeData.h"
#include "effects_test_support.h"
#include "engine/time/Time.h"
#include "gameplay/GameController.h"
#include "gameplay/SatelliteController.h"
#include "gameplay/effects/EffectController.h"
#include "gameplay/knives/Excalibur.h"
#include "gameplay/knives/GhostKnife.h"
#include "gameplay/knives/IceSpike.h"

namespace {

using effects_test::EffectsWorld;
using effects_test::MakeKnife;
using effects_test::MakeMonster;
using effects_test::MonsterRig;
using effects_test::Pass;
using effects_test::Touch;
using Hit = effects_test::RecordingMonster::Hit;
using Hits = std::vector<Hit>;

EffectController& AddEffects(EffectsWorld& world) {
    engine::GameObject* glitch = world.InstantiateInactive("Fx_Glitch");
    EffectController& effects =
        world.Scene().CreateObject("EffectController").AddComponent<EffectController>();
    effects.GlitchFX = glitch;
    return effects;
}

engine::MaterialKind KindOf(const MonsterRig& rig) {
    return rig.monster->SpriteView->GetMaterial().kind;
}

// The template pools with the effects the knives and the overlay ask for.
void AddEffectPools(EffectsWorld& world) {
    world.Scene().CreateObject("Pools").AddComponent<SmartPool>();
    // The holder is created inactive and switched on only once its list is filled, so the
    // controller starts up with every pool listed.
    engine::GameObject& holder = world.Scene().CreateObject("CreateController", nullptr, false);
    CreateController& pools = holder.AddComponent<CreateController>();
    for (const char* name : {"Fx_Hit", "Fx_Hit_Coin", "Fx_Reflect", "Fx_Hit_Critical", "Fx_Hit_Deadly",
                             "Fx_Bottle_Broken", "Fx_Excalibur_Hit"})
        pools.ListItemPool.push_back({name, 1, name});
    holder.SetActive(true);
}

// Two white flashes of 0.07 s steps, 0 -> 0.5 -> 0 -> 0.5 -> 0, then the normal material.
TEST(EffectControllerTest, BlinkFlashesTwiceThenEndsOnTheNormalMaterial) {
    EffectsWorld world;
    EffectController& effects = AddEffects(world);
    MonsterRig rig = MakeMonster(world.Scene());
    effects.DoBlinkFX(rig.monster);
    EXPECT_EQ(KindOf(rig), engine::MaterialKind::Flash);
    std::vector<float> blend;
    // blend[i] is the amount after i + 1 frames. On straight ramps frame 4 gives about 0.48, frame
    // 8 about 0.05 and frame 12 about 0.43, which fits the limits of 0.4 and 0.12. The whole flash
    // takes 4 x 0.07 = 0.28 s, so it is still on after 16 frames (0.267 s).
    for (int frame = 0; frame < 16; ++frame) {
        world.Frames(1);
        blend.push_back(rig.monster->SpriteView->FlashAmount());
    }
    // Frames end at 1/60 s steps: 0.067 and 0.2 are near the peaks, 0.133 near the dip between them.
    EXPECT_GT(blend[3], 0.4f);
    EXPECT_LT(blend[7], 0.12f);
    EXPECT_GT(blend[11], 0.4f);
    EXPECT_EQ(KindOf(rig), engine::MaterialKind::Flash);
    world.Frames(1);  // 0.283 s
    EXPECT_EQ(KindOf(rig), engine::MaterialKind::Normal);
    EXPECT_EQ(rig.monster->SpriteView->GetMaterial(), effects.NormalMat);
}

TEST(EffectControllerTest, ASecondHitRestartsTheFlash) {
    EffectsWorld world;
    EffectController& effects = AddEffects(world);
    MonsterRig rig = MakeMonster(world.Scene());
    effects.DoBlinkFX(rig.monster);
    world.Seconds(0.1);
    effects.DoBlinkFX(rig.monster);
    EXPECT_FLOAT_EQ(rig.monster->SpriteView->FlashAmount(), 0.0f);
    // The first flash would have ended 0.18 s after the second hit. Still flashing at 0.25 s shows
    // that its end was cancelled, and at 0.30 s the restarted 0.28 s flash is over.
    world.Seconds(0.25);
    EXPECT_EQ(KindOf(rig), engine::MaterialKind::Flash);
    world.Seconds(0.05);
    EXPECT_EQ(KindOf(rig), engine::MaterialKind::Normal);
}

TEST(EffectControllerTest, IceLastsUntilTheFlashOfTheSameHitEnds) {
    EffectsWorld world;
    EffectController& effects = AddEffects(world);
    MonsterRig rig = MakeMonster(world.Scene());
    MakeKnife<IceSpike>(world.Scene()).OnCheckCollision(Touch(*rig.body));
    EXPECT_EQ(rig.monster->SpriteView->GetMaterial().kind, effects.IceMat.kind);
    EXPECT_EQ(rig.monster->SpriteView->GetMaterial().color, effects.IceMat.color);
    // 0.3 s outlasts the 0.28 s flash, whose end puts the normal material back. Only the look
    // goes: isFreeze stays set, so the material does not tell whether a monster is frozen.
    world.Seconds(0.3);
    EXPECT_EQ(KindOf(rig), engine::MaterialKind::Normal);
    EXPECT_TRUE(rig.monster->isFreeze);

    effects.DoFreeze(rig.monster);
    EXPECT_EQ(KindOf(rig), engine::MaterialKind::Tinted);
    effects.DoNormal(rig.monster);
    EXPECT_EQ(KindOf(rig), engine::MaterialKind::Normal);
}

// A level with the ghost knife equipped and waiting at the spawn point.
struct GhostLevel {
    // Ratio must be 0 before OnReset, because that is where the draw is made; the knife then never
    // pierces by chance. The id in equipped decides whether the overlay may show. The members are
    // references into the world, which must outlive this object.
    explicit GhostLevel(EffectsWorld& world, const int equipped = EffectController::kGhostKnifeId)
        : effects(AddEffects(world)),
          level(world.Scene().CreateObject("GameController").AddComponent<GameController>()),
          knife(MakeKnife<GhostKnife>(world.Scene())) {
        knife.isFire = false;
        knife.Ratio = 0;
        knife.OnReset();
        level.CurrentKnifeData.Id = equipped;
        level.currentKnife = &knife;
        Locator::Bind<GameController>(level, level);
    }
    engine::SpriteMaskInteraction Mask() const { return knife.SpriteView->MaskInteraction(); }
    bool GlitchShown() const { return effects.GlitchFX->ActiveSelf(); }

    EffectController& effects;
    GameController& level;
    GhostKnife& knife;
};

TEST(GlitchLookTest, TheGhostKnifeShowsThroughTheOverlayWhileItWaits) {
    EffectsWorld world;
    GhostLevel ghost(world);
    ghost.knife.MoveToSpawn({0.0f, -4.0f, 0.0f});
    // Three frames are 0.05 s, half of the 0.1 s slide, so the overlay may not show yet; four more
    // make 0.117 s.
    world.Frames(3);
    EXPECT_FALSE(ghost.GlitchShown());
    world.Frames(4);  // the 0.1 s slide is over
    EXPECT_EQ(ghost.Mask(), engine::SpriteMaskInteraction::VisibleInsideMask);
    ASSERT_TRUE(ghost.GlitchShown());
    EXPECT_NEAR(ghost.effects.GlitchFX->GetTransform().Position().y, -4.0f, 1e-4f);

    ghost.knife.Throw();
    EXPECT_EQ(ghost.Mask(), engine::SpriteMaskInteraction::None);
    EXPECT_FALSE(ghost.GlitchShown());
}

TEST(GlitchLookTest, AKnifeThrownDuringItsSlideStaysVisible) {
    EffectsWorld world;
    GhostLevel ghost(world);
    ghost.knife.MoveToSpawn({0.0f, -4.0f, 0.0f});
    world.Frames(2);
    ghost.knife.Throw();
    // Eight frames in all, 0.133 s, pass the moment when the slide would have ended. The throw
    // must cancel what was due then, or the flying knife would be masked.
    world.Frames(6);
    EXPECT_EQ(ghost.Mask(), engine::SpriteMaskInteraction::None);
    EXPECT_FALSE(ghost.GlitchShown());
}

TEST(GlitchLookTest, ChoosingAnotherKnifeHidesTheOverlayAtOnce) {
    struct Case {
        int chosen;
        bool shownAfter;
    };
    for (const Case c : {Case{3002, false}, Case{EffectController::kGhostKnifeId, true}}) {
        EffectsWorld world;
        GhostLevel ghost(world);
        world.Frames(1);  // the effect service registers for the bag's choice at its first frame
        ghost.effects.DoGlitchVFX(true);
        ghost.knife.SpriteView->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
        ASSERT_TRUE(ghost.GlitchShown());
        KnifeData chosen;
        chosen.Id = c.chosen;
        // No frame runs between the event and the check, so the overlay has to be hidden inside
        // this call. Choosing the ghost knife itself leaves it shown.
        EventHandler::ExecuteEvent<const KnifeData*>(EventID::m_choose_skin_knife, &chosen);
        EXPECT_EQ(ghost.GlitchShown(), c.shownAfter) << c.chosen;
    }
}

TEST(GlitchLookTest, AKnifeSentHomeWhileWaitingTakesTheOverlayAndComesBackVisible) {
    EffectsWorld world;
    GhostLevel ghost(world);
    ghost.knife.MoveToSpawn({0.0f, -4.0f, 0.0f});
    world.Seconds(0.2);
    ASSERT_EQ(ghost.Mask(), engine::SpriteMaskInteraction::VisibleInsideMask);
    ASSERT_TRUE(ghost.GlitchShown());
    ghost.knife.IDeactive();
    EXPECT_FALSE(ghost.GlitchShown());
    ghost.knife.GetGameObject().SetActive(true);
    // The same knife is used again, so the reset must leave no mask: still at VisibleInsideMask
    // with the overlay gone, it would come back unseen.
    ghost.knife.OnReset();
    EXPECT_EQ(ghost.Mask(), engine::SpriteMaskInteraction::None);
}

TEST(GlitchLookTest, NoOverlayUnlessTheGhostKnifeIsEquipped) {
    EffectsWorld world;
    GhostLevel ghost(world, 3002);
    // Set first so that the refusal has something to undo: DoGlitchVFX(true) with another knife
    // equipped must both keep the overlay hidden and put the current knife's mask back to None.
    ghost.knife.SpriteView->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    ghost.effects.DoGlitchVFX(true);
    EXPECT_FALSE(ghost.GlitchShown());
    EXPECT_EQ(ghost.Mask(), engine::SpriteMaskInteraction::None);
}

TEST(GhostKnifeTest, PiercesAboutThreeArmingsInTen) {
    EffectsWorld world;
    GhostKnife& ghost = MakeKnife<GhostKnife>(world.Scene());
    ASSERT_EQ(ghost.Ratio, 30);
    constexpr int kArmings = 4000;
    int piercing = 0;
    for (int i = 0; i < kArmings; ++i) {
        ghost.OnReset();
        if (ghost.IsPiercing()) ++piercing;
    }
    // 1200 of 4000 armings are expected; 1100 to 1300 pass, over three standard deviations either
    // way.
    EXPECT_NEAR(static_cast<double>(piercing) / kArmings, 0.30, 0.025);
}

TEST(GhostKnifeTest, WithTheDrawFailedItIsAPlainKnife) {
    EffectsWorld world;
    MonsterRig rig = MakeMonster(world.Scene());
    GhostKnife& ghost = MakeKnife<GhostKnife>(world.Scene());
    ghost.Ratio = 0;
    ghost.OnReset();
    ghost.isFire = true;
    EXPECT_FALSE(ghost.IsPiercing());
    ghost.OnCheckCollision(Touch(*rig.body));
    EXPECT_EQ(rig.monster->hits, (Hits{{10, false}}));
    EXPECT_TRUE(ghost.isHitted);
    EXPECT_EQ(rig.monster->HittedCount(), 1);
}

// A piercing ghost knife: armed with Ratio 100 so it pierces, re-armed with Ratio 0 so it comes back solid.
GhostKnife& PiercingGhost(EffectsWorld& world) {
    GhostKnife& ghost = MakeKnife<GhostKnife>(world.Scene());
    ghost.Ratio = 100;
    // OnReset makes the draw, and the result holds until the next one. Setting Ratio to 0
    // afterwards therefore leaves this arming piercing and settles the next as solid.
    ghost.OnReset();
    ghost.isFire = true;
    ghost.Ratio = 0;
    return ghost;
}

TEST(GhostKnifeTest, PassingThroughHitsTheFirstPartOnceByItsCoefficient) {
    struct Case {
        const char* what;
        std::vector<const char*> parts;
        Hits hits;
    };
    const Case cases[] = {
        {"body", {"Monster"}, {{10, false}}},
        {"weak point", {"Weakpoint"}, {{20, true}}},
        {"dead point", {"Deadpoint"}, {{30, true}}},
        {"body then weak point", {"Monster", "Weakpoint"}, {{10, false}}},
    };
    for (const Case& c : cases) {
        EffectsWorld world;
        MonsterRig rig = MakeMonster(world.Scene());
        GhostKnife& ghost = PiercingGhost(world);
        for (const char* part : c.parts) {
            engine::GameObject& other = std::string(part) == "Monster"     ? *rig.body
                                        : std::string(part) == "Weakpoint" ? *rig.weak
                                                                           : *rig.dead;
            // Passing through arrives as a trigger, sticking as a collision. The first pass sets
            // both flags whichever part it met, and a later part then does no damage: body then
            // weak point gives 10, not 10 + 20.
            ghost.OnTriggerEnter(Pass(other));
        }
        EXPECT_EQ(rig.monster->hits, c.hits) << c.what;
        EXPECT_TRUE(ghost.isWeakPoint && ghost.isDeadPoint) << c.what;
        EXPECT_FALSE(ghost.isHitted) << c.what;
        EXPECT_EQ(rig.monster->HittedCount(), 0) << c.what;
    }
}

TEST(GhostKnifeTest, ASatelliteTakesTheDamageEveryTime) {
    EffectsWorld world;
    GhostKnife& ghost = PiercingGhost(world);
    engine::GameObject& rock = world.Scene().CreateObject("Satellite");
    rock.SetTag("Satellite");
    SatelliteController& satellite = rock.AddComponent<SatelliteController>();
    const int before = satellite.Hp;
    ghost.OnTriggerEnter(Pass(rock));
    ghost.OnTriggerEnter(Pass(rock));
    // Two passes at 10 each. The one-hit limit that holds for a monster does not hold back a
    // satellite's damage.
    EXPECT_EQ(satellite.Hp, before - 20);
}

// 0.5 s of real time after its last contact the knife is armed again: flags cleared, flipped upside down,
// solid (a new draw, here one that cannot pierce).
TEST(GhostKnifeTest, ReArmsHalfASecondOfRealTimeAfterItsLastContact) {
    EffectsWorld world;
    world.rt.GetTime().SetTimeScale(0.3f);
    MonsterRig rig = MakeMonster(world.Scene());
    GhostKnife& ghost = PiercingGhost(world);
    const engine::Vec3 scale = ghost.GetTransform().LocalScale();
    ghost.OnTriggerEnter(Pass(*rig.body));
    world.Seconds(0.3);
    ghost.OnTriggerEnter(Pass(*rig.weak));  // guarded: no damage, but the re-arm starts over
    // 0.45 s after the second contact is 0.75 s after the first, so still piercing here means the
    // delay was restarted. Another 0.1 s makes 0.55 s and passes it. At time scale 0.3 that is
    // only 0.165 s of game time, so a scaled timer would not have fired yet.
    world.Seconds(0.45);
    EXPECT_TRUE(ghost.isWeakPoint);
    EXPECT_TRUE(ghost.IsPiercing());
    world.Seconds(0.1);
    EXPECT_FALSE(ghost.isWeakPoint || ghost.isDeadPoint || ghost.isHitted);
    EXPECT_FALSE(ghost.IsPiercing());
    EXPECT_EQ(ghost.GetTransform().LocalScale(), (engine::Vec3{scale.x, -scale.y, 0.0f}));
    EXPECT_EQ(rig.monster->hits, (Hits{{10, false}}));

    // Armed and solid again, it sticks like any knife at its next contact.
    ghost.OnCheckCollision(Touch(*rig.body));
    EXPECT_EQ(rig.monster->HittedCount(), 1);
}

TEST(GhostKnifeTest, OtherPartsNeitherHitNorReArm) {
    EffectsWorld world;
    MonsterRig rig = MakeMonster(world.Scene());
    GhostKnife& ghost = PiercingGhost(world);
    const engine::Vec3 scale = ghost.GetTransform().LocalScale();
    ghost.OnTriggerEnter(Pass(*rig.shields[0]));
    // Longer than the 0.5 s delay, so a re-arm begun by the shield would show as a flipped scale
    // and a solid knife.
    world.Seconds(0.7);
    EXPECT_EQ(ghost.GetTransform().LocalScale(), scale);
    EXPECT_TRUE(ghost.IsPiercing());
    EXPECT_TRUE(rig.monster->hits.empty());
}

TEST(GhostKnifeTest, AResetDropsARearmStillPending) {
    EffectsWorld world;
    MonsterRig rig = MakeMonster(world.Scene());
    GhostKnife& ghost = PiercingGhost(world);
    const engine::Vec3 scale = ghost.GetTransform().LocalScale();
    ghost.OnTriggerEnter(Pass(*rig.body));
    world.Seconds(0.2);
    ghost.OnReset();  // back in the pool and out again, waiting at the spawn point
    // 0.7 s after the contact, past the 0.5 s when the re-arm was due. If the reset had not
    // dropped it, the waiting knife would be turned upside down.
    world.Seconds(0.5);
    EXPECT_EQ(ghost.GetTransform().LocalScale(), scale);
}

TEST(ExcaliburTest, AHitSwitchesEveryShieldOffAndStrikesTheMonster) {
    EffectsWorld world;
    AddEffectPools(world);
    AddEffects(world);
    MonsterRig rig = MakeMonster(world.Scene());
    // Off the origin, so the burst's height proves that it was placed at the monster and not left
    // at a default position.
    rig.body->GetTransform().SetPosition({0.0f, 1.8f, 0.0f});
    for (const engine::GameObject* shield : rig.shields) ASSERT_TRUE(shield->ActiveInHierarchy());
    MakeKnife<Excalibur>(world.Scene()).OnCheckCollision(Touch(*rig.body));
    for (const engine::GameObject* shield : rig.shields) EXPECT_FALSE(shield->ActiveInHierarchy());
    const Pool* pool = SmartPool::Live()->FindPool("Fx_Excalibur_Hit");
    ASSERT_NE(pool, nullptr);
    // The pool was listed with a size of 1, so its first child is the copy the hit used.
    const engine::GameObject* burst = pool->TemplateContainer()->Children().front();
    EXPECT_TRUE(burst->ActiveSelf());
    EXPECT_NEAR(burst->GetTransform().Position().y, 1.8f, 1e-4f);

    // The burst frees itself; the shields come back at the monster's next reset.
    world.Seconds(0.9);
    EXPECT_FALSE(burst->ActiveSelf());
    // Switching the monster's body object off and on is what triggers its reset here.
    rig.body->SetActive(false);
    rig.body->SetActive(true);
    for (const engine::GameObject* shield : rig.shields) EXPECT_TRUE(shield->ActiveInHierarchy());
}

}  // namespace
