#pragma once

#include <cstdint>
#include <vector>

#include "data/LevelData.h"
#include "data/MonsterData.h"
#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "gameplay/IDamage.h"
#include "gameplay/IDeactive.h"

namespace engine {
class SpriteRenderer;
class GameObject;
}  // namespace engine
class KnifeController;
class ShieldController;
class SatelliteController;
class DeadPointArrowGuide;

// The target of a level: a pooled monster placed mid-screen. It keeps its own copies of the level and
// monster records (damage never touches the tables), turns by the level's spin type, takes stuck knives
// into itself so they turn with it, takes damage, and on death throws the knives off and hides.
//
// Authored: SpriteView, and the shields, satellites and dead-point arrows among its children. Weak and
// dead points (WeakPoint) and the tutorial's slowing hazard are found among the children at wake-up;
// with the lists' parts they are shown at every reset and hidden at death.
class MonsterController : public engine::Component, public IDamage, public ::IDeactive {
public:
    // Base cycle times (s) of the spin types; 4005 draws a whole number of seconds in 3..7 per reset.
    static constexpr float kCycle4001 = 3.5f;
    static constexpr float kCycle4002 = 4.0f;
    static constexpr float kCycle4003 = 6.5f;
    static constexpr float kCycle4004 = 7.0f;
    static constexpr int kCycle4005Min = 3;
    static constexpr int kCycle4005Max = 7;
    static constexpr float kDefaultTimeRotation = 2.0f;
    static constexpr float kSequenceDelay4004 = 0.2f;
    static constexpr float kShakeSeconds = 0.05f;
    static constexpr float kReleaseDelaySeconds = 0.02f;
    static constexpr float kReleaseGravityScale = 2.5f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("SpriteView", &MonsterController::SpriteView)
            .Add("ListShield", &MonsterController::ListShield)
            .Add("ListSatellite", &MonsterController::ListSatellite)
            .Add("ListDeadPointArrow", &MonsterController::ListDeadPointArrow);
    }

    // Copies the records, computes the hit points (with the level's bonus ratio, single precision,
    // truncated) and reports them to the HUD.
    void LoadData(const ::LevelData& levelData, const ::MonsterData& monsterData);
    // A knife sticks: a short vibration, the knife listed, made kinematic and a child of the monster,
    // flagged as hit, and the monster shaken.
    void OnKnifeHit(KnifeController& knife);
    // Hit points down, HUD report, flash, damage number; at 0 or below the death sound and effect and
    // the release of the stuck knives (again on every further call).
    void OnDamage(int damage, bool isCrit) override;
    // Slows the spin once per level: the cycle grows by `ratio` of itself; the ice look.
    void Freeze(float ratio);
    // Starts the motion of CurrentSpinType from the current angle, replacing every tween of the
    // transform.
    void Rotate();
    void ResetScale();
    void IDeactive() override;
    // Refills the three authored lists from the active children (an authoring aid).
    void CheckEditorChange();

    float TimeRotation() const { return m_TimeRotation; }
    void SetTimeRotation(float value) { m_TimeRotation = value; }
    int HittedCount() const { return static_cast<int>(ListKnivesHit.size()); }
    void SetHittedCount(int /*value*/) {}

    // Hit points of a base HP raised by a bonus of `bonus` (already a number of hit points), truncated
    // toward zero; a result that is not a finite 32-bit number becomes the smallest 32-bit integer.
    static std::int32_t TruncateHp(float value);
    // The bonus hit points: in a challenge mode (b / 100) x HP x (ratio / 100) with b the bonus percent
    // of the player's highest level; else HP x ratio / 100. Single precision.
    static float BonusHp(std::int32_t hp, std::int32_t ratioBonusHp, bool challengeMode,
                         std::int32_t highestLevelRatio);
    // The cycle of a spin type with a speed-up percent: base x (1 - SpinSpeedIncrease / 100).
    static float CycleTime(float baseSeconds, std::int32_t spinSpeedIncrease);

    engine::SpriteRenderer* SpriteView = nullptr;
    std::vector<ShieldController*> ListShield;
    std::vector<SatelliteController*> ListSatellite;
    std::vector<DeadPointArrowGuide*> ListDeadPointArrow;
    std::vector<KnifeController*> ListKnivesHit;
    ::LevelData LevelData;
    ::MonsterData MonsterData;
    std::int32_t MaxHp = 0;
    engine::Vec3 startScale{1.0f, 1.0f, 1.0f};
    bool isFreeze = false;
    std::int32_t CurrentSpinType = 4001;
    engine::Sequence tempSequence;
    engine::Tween TWRotation;

protected:
    void Awake() override;
    // The reset of every activation.
    void OnEnable() override;
    // Registers IDeactive for "deactive".
    void Start() override;
    void OnDestroy() override;

private:
    // The spin type in force, its cycle time and the start of its motion.
    void ResetSpin();
    void DoRotate4005();
    void Shake();
    engine::Routine ReleaseAllKnives();
    void SetPartsActive(bool active);

    float m_TimeRotation = kDefaultTimeRotation;
    // Weak and dead points and the slowing hazard: shown and hidden with the lists' parts.
    std::vector<engine::GameObject*> m_RimParts;
    bool m_Registered = false;
};
