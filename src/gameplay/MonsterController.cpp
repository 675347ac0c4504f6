/*
 * Drives the monster of a level: its HP, its spin, the knives stuck in it and its death. LoadData
 * stores private level data and scales the HP, and OnEnable then clears the last use's state,
 * picks a spin from that data and starts it, so data loaded before enabling is what shapes the
 * spin. Knives call OnKnifeHit to stick and OnDamage to hurt. When HP reaches zero, a routine
 * stops the spin, hides the monster and throws off the knives gathered in ListKnivesHit. Spinning
 * is a tween on the transform, which Freeze restarts at a slower pace.
 */
#include "gameplay/MonsterController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/Constant.h"
#include "core/Delegate.h"
#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/IFacade.h"
#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "core/SmartPool.h"
#include "core/TweenHandler.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/DeadPointArrowGuide.h"
#include "gameplay/GameController.h"
#include "gameplay/IDamageText.h"
#include "gameplay/IHitEffects.h"
#include "gameplay/ILevelHud.h"
#include "gameplay/KnifeController.h"
#include "gameplay/SatelliteController.h"
#include "gameplay/ShieldController.h"
#include "gameplay/SlowMonsterController.h"
#include "gameplay/WeakPoint.h"
#include "gameplay/effects/EffectController.h"
#include "services/SoundManager.h"

namespace {

// Enough room for the knives of a level and a revive, so sticking never grows the list in play.
constexpr std::size_t kKnivesHitCapacity = 32;

using Sound = SoundManager::SoundType;

}  // namespace

// Drops the fraction toward zero, so 150.75 becomes 150. Values that an int32 cannot hold, NaN and
// infinities included, give the lowest int32, because casting them directly is undefined in C++.
std::int32_t MonsterController::TruncateHp(const float value) {
    constexpr float kLimit = 2147483648.0f;  // 2^31, exact in single precision
    if (!std::isfinite(value) || value >= kLimit || value < -kLimit)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

float MonsterController::BonusHp(const std::int32_t hp, const std::int32_t ratioBonusHp,
                                 const bool challengeMode, const std::int32_t highestLevelRatio) {
    const float baseHp = static_cast<float>(hp);
    const float ratio = static_cast<float>(ratioBonusHp);
    if (challengeMode) return static_cast<float>(highestLevelRatio) / 100.0f * baseHp * (ratio / 100.0f);
    return baseHp * ratio / 100.0f;
}

// The increase is a percentage taken off the duration: 4 seconds with an increase of 20 gives 4 +
// 4 * -0.2 = 3.2 seconds. A negative increase makes the cycle longer.
float MonsterController::CycleTime(const float baseSeconds, const std::int32_t spinSpeedIncrease) {
    return baseSeconds + baseSeconds * (static_cast<float>(spinSpeedIncrease) / -100.0f);
}

void MonsterController::Awake() {
    startScale = GetTransform().LocalScale();
    ListKnivesHit.reserve(kKnivesHitCapacity);
    std::vector<WeakPoint*> points;
    GetGameObject().GetComponentsInChildren(points, true);
    // The objects of weak points and hazards are remembered once, so SetPartsActive can switch
    // them on and off without searching the children again.
    for (const WeakPoint* point : points) m_RimParts.push_back(&point->GetGameObject());
    std::vector<SlowMonsterController*> hazards;
    GetGameObject().GetComponentsInChildren(hazards, true);
    for (const SlowMonsterController* hazard : hazards) m_RimParts.push_back(&hazard->GetGameObject());
}

void MonsterController::Start() {
    EventHandler::RegisterEvent(EventID::m_deactive, Delegate<>::Bind<&MonsterController::IDeactive>(this));
    m_Registered = true;
}

void MonsterController::OnDestroy() {
    if (m_Registered)
        EventHandler::UnregisterEvent(EventID::m_deactive,
                                      Delegate<>::Bind<&MonsterController::IDeactive>(this));
}

void MonsterController::LoadData(const ::LevelData& levelData, const ::MonsterData& monsterData) {
    LevelData = ::LevelData::NewData(levelData);
    MonsterData = ::MonsterData::NewData(monsterData);
    // Every knife of the level may stick, a revive's included: room for them now, at the level's build,
    // rather than at a hit.
    const auto knives =
        static_cast<std::size_t>(std::max(LevelData.KnifeNumber, 0) + GameController::kMaxKnives);
    GetGameObject().ReserveChildren(knives);
    ListKnivesHit.reserve(knives);
    const bool challengeMode = IsChallengeMode(game_flow::Mode());
    // Stays 0 when the config or the profile is absent, which makes the challenge bonus 0 and
    // leaves the monster its base HP.
    std::int32_t highestLevelRatio = 0;
    if (challengeMode) {
        const ConfigController* config = Locator::Get<ConfigController>();
        const PlayerData* profile = Locator::Get<PlayerData>();
        if (config && profile)
            highestLevelRatio = config->LevelConfig.GetBonusHpRatioByLevel(profile->Highest_Level());
    }
    const float bonus = BonusHp(MonsterData.HP, LevelData.RatioBonusHp, challengeMode, highestLevelRatio);
    // HP and MaxHp start equal, so the HUD bar begins full. A base of 200 with a bonus of 100 sets
    // both to 300.
    MaxHp = MonsterData.HP = TruncateHp(bonus + static_cast<float>(MonsterData.HP));
    if (ILevelHud* hud = Locator::Get<ILevelHud>()) hud->OnUpdateHpBoss(MonsterData.HP, MaxHp);
}

// Undoes what the last use left behind: the knife list, the freeze, and the sprite and parts
// hidden at death. The default time is set before ResetSpin because that method leaves it alone
// for an unknown spin type, and Rotate comes last because it reads both the type and the time.
void MonsterController::OnEnable() {
    ListKnivesHit.clear();
    isFreeze = false;
    m_TimeRotation = kDefaultTimeRotation;
    if (SpriteView) SpriteView->SetEnabled(true);
    SetPartsActive(true);
    ResetSpin();
    Rotate();
    if (EffectController* effects = Locator::Get<EffectController>()) effects->DoNormal(this);
}

void MonsterController::ResetSpin() {
    engine::Random& random = GetRandom();
    CurrentSpinType = LevelData.SpinType;
    // The upper end is not included, so this draws 4001 to 4005. The draw goes into
    // CurrentSpinType and not into LevelData, so each enabling draws afresh.
    if (CurrentSpinType == ::LevelData::kRandomSpinType) CurrentSpinType = random.Range(4001, 4006);
    float base = 0.0f;
    switch (CurrentSpinType) {
        case 4001:
            base = kCycle4001;
            break;
        case 4002:
            base = kCycle4002;
            break;
        case 4003:
            base = kCycle4003;
            break;
        case 4004:
            base = kCycle4004;
            break;
        case 4005:
            // The +1 lets kCycle4005Max itself be drawn, as the integer range leaves out its upper
            // end.
            base = static_cast<float>(random.Range(kCycle4005Min, kCycle4005Max + 1));
            break;
        default:
            return;
    }
    m_TimeRotation = CycleTime(base, LevelData.SpinSpeedIncrease);
}

void MonsterController::Rotate() {
    engine::Transform& transform = GetTransform();
    // The old spin has to go first, or two tweens would drive the same rotation. Starting from the
    // current angle lets a restart, such as the one in Freeze, go on without a jump.
    engine::KillTweens(transform);
    const float z = transform.LocalRotation();
    switch (CurrentSpinType) {
        case 4001:
            // One full turn ends at the angle it began with, so restarting the loop shows no seam.
            TWRotation = engine::TweenLocalRotation(transform, z + 360.0f, m_TimeRotation)
                             .SetEase(engine::Ease::Linear)
                             .SetLoops(-1, engine::LoopType::Restart);
            break;
        case 4002:
            // Yoyo plays the turn backwards after each pass, so the monster swings one turn
            // forward and one turn back.
            engine::TweenLocalRotation(transform, z + 360.0f, m_TimeRotation)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo);
            break;
        case 4003: {
            const GameController* controller = Locator::Get<GameController>();
            // Three turns per cycle, shaped by the level controller's curve when one is authored
            // and by InOutCubic otherwise. As whole turns, they also restart without a seam.
            engine::Tween turn = engine::TweenLocalRotation(transform, z + 1080.0f, m_TimeRotation);
            if (controller && !controller->Curve4003.Empty())
                turn.SetEase(controller->Curve4003);
            else
                turn.SetEase(engine::Ease::InOutCubic);
            turn.SetLoops(-1, engine::LoopType::Restart);
            break;
        }
        case 4004: {
            tempSequence.Kill();
            engine::Sequence sequence = GetRuntime().Tweens().CreateSequence();
            // Five eased turns followed by a pause; the Yoyo loop then plays the sequence in
            // reverse. SetTarget ties the sequence to the transform, where the tween kills in this
            // class look for it.
            sequence
                .Append(engine::TweenLocalRotation(transform, z + 1800.0f, m_TimeRotation)
                            .SetEase(engine::Ease::InOutQuart))
                .AppendInterval(kSequenceDelay4004);
            sequence.SetDelay(kSequenceDelay4004).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(transform);
            tempSequence = sequence;
            break;
        }
        case 4005:
            DoRotate4005();
            break;
        default:
            break;
    }
}

void MonsterController::DoRotate4005() {
    engine::Transform& transform = GetTransform();
    // The direction is drawn anew for every turn, which is why the turns are chained through
    // OnComplete instead of using SetLoops.
    const float direction = GetRandom().Range(0, 2) == 0 ? -1.0f : 1.0f;
    engine::TweenLocalRotation(transform, transform.LocalRotation() + direction * 360.0f, m_TimeRotation)
        .OnComplete([this] { DoRotate4005(); });
}

void MonsterController::OnKnifeHit(KnifeController& knife) {
    if (const IFacade* facade = Locator::Get<IFacade>()) facade->Vibrate();
    ListKnivesHit.push_back(&knife);
    // The knife must stop being moved by physics before it becomes a child; from then on it
    // follows the monster's rotation.
    if (engine::Rigidbody2D* body = knife.rb) {
        body->SetType(engine::BodyType::Kinematic);
        body->SetFreezeRotation(true);
        body->SetVelocity({});
    }
    knife.GetGameObject().SetParent(&GetGameObject(), true);
    // From here HandleContact ignores shields, knives and the body for this knife, yet a critical
    // point can still upgrade the hit.
    knife.isHitted = true;
    Shake();
}

void MonsterController::Shake() {
    // The previous shake is removed first, so quick hits do not stack several shakes on the same
    // transform.
    TweenHandler::DeleteTweener("shake");
    TweenHandler::AddTween(engine::ShakePosition(GetTransform(), kShakeSeconds, Constant::strength,
                                                 Constant::vibrato, Constant::randomness, false, true),
                           "shake");
}

void MonsterController::OnDamage(const int damage, const bool isCrit) {
    MonsterData.HP -= damage;
    if (ILevelHud* hud = Locator::Get<ILevelHud>()) hud->OnUpdateHpBoss(MonsterData.HP, MaxHp);
    if (EffectController* effects = Locator::Get<EffectController>()) effects->DoBlinkFX(this);
    if (IDamageText* message = Locator::Get<IDamageText>()) {
        // Sixteen characters hold any 32-bit int, whose longest form, -2147483648, takes eleven,
        // so the conversion has room and needs no allocation.
        char digits[16];
        const auto written = std::to_chars(digits, digits + sizeof digits, damage);
        message->ShowDamage(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)),
                            GetTransform().Position(), isCrit);
    }
    // Exactly zero counts as dead, and an overkill leaves HP negative: 20 HP minus 30 damage ends
    // at -10.
    if (MonsterData.HP > 0) return;
    SoundManager::Play(Sound::BOSS_DIE);
    if (IHitEffects* effects = Locator::Get<IHitEffects>()) effects->ShowDeadFX();
    StartRoutine(ReleaseAllKnives());
}

// Runs across frames: the spin stops at once, and the rest follows after the delay. The list is
// read only after that wait, so a critical knife, which deals its damage before it sticks, can
// still be in it.
engine::Routine MonsterController::ReleaseAllKnives() {
    engine::KillTweens(GetTransform());
    co_await engine::WaitForSeconds(kReleaseDelaySeconds);
    // Only the sprite and the parts are hidden, not the monster's own object, because the stuck
    // knives are its children and would vanish with it.
    if (SpriteView) SpriteView->SetEnabled(false);
    SetPartsActive(false);
    // One above the monster's own order, so the falling knives are drawn in front of where it
    // stood.
    const int order = (SpriteView ? SpriteView->SortingOrder() : 0) + 1;
    for (KnifeController* knife : ListKnivesHit)
        if (knife) knife->ReleaseFrom(order);
}

void MonsterController::SetPartsActive(const bool active) {
    for (ShieldController* shield : ListShield)
        if (shield) shield->GetGameObject().SetActive(active);
    for (SatelliteController* satellite : ListSatellite)
        if (satellite) satellite->GetGameObject().SetActive(active);
    for (DeadPointArrowGuide* arrow : ListDeadPointArrow)
        if (arrow) arrow->GetGameObject().SetActive(active);
    for (engine::GameObject* part : m_RimParts) part->SetActive(active);
}

// Takes effect once until OnEnable clears isFreeze, so repeated calls do not slow the monster
// further. A ratio of 0.5 turns a 4 second cycle into 6 seconds.
void MonsterController::Freeze(const float ratio) {
    if (isFreeze) return;
    isFreeze = true;
    m_TimeRotation = m_TimeRotation + m_TimeRotation * ratio;
    if (EffectController* effects = Locator::Get<EffectController>()) effects->DoFreeze(this);
    // A running tween keeps the duration it was made with, so the spin is rebuilt to pick up the
    // new time.
    Rotate();
}

void MonsterController::ResetScale() {
    GetTransform().SetLocalScale(startScale);
}

void MonsterController::IDeactive() {
    // The "deactive" event also reaches monsters already switched off; they are left alone instead
    // of being returned again.
    if (!GetGameObject().ActiveSelf()) return;
    SmartPool::ReturnToPool(GetGameObject());
}

void MonsterController::CheckEditorChange() {
    // Each child's finds are added to the same lists, so they are emptied once before the loop;
    // otherwise a second run would list the parts twice.
    ListShield.clear();
    ListSatellite.clear();
    ListDeadPointArrow.clear();
    const engine::GameObject& self = GetGameObject();
    for (const engine::GameObject* child : self.Children()) {
        child->GetComponentsInChildren(ListShield, false);
        child->GetComponentsInChildren(ListSatellite, false);
        child->GetComponentsInChildren(ListDeadPointArrow, false);
    }
}
