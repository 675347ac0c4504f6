#include "app/Autoplay.h"

#include <cmath>

#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/platform/ads/HouseAdNetwork.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "gameplay/GameController.h"
#include "gameplay/KnifeController.h"
#include "gameplay/MonsterController.h"
#include "gameplay/SatelliteController.h"
#include "gameplay/ShieldController.h"
#include "gameplay/SwapWeaponController.h"
#include "services/AdMediationManager.h"

namespace app {

namespace {

constexpr float kMonsterRadius = 1.6f;
constexpr float kSatelliteOrbit = 2.2f;
// Angular room the incoming knife needs beside a stuck knife, a shield plate and a satellite (degrees).
constexpr float kKnifeClearance = 13.0f;
constexpr float kShieldClearance = 22.0f;
constexpr float kSatelliteClearance = 14.0f;
// A player answers a popup about this fast.
constexpr std::uint64_t kFramesBetweenClicks = 12;
// The bot never opens a browser: it rates later.
constexpr std::string_view kRatePrompt = "StartScene/pfb_RatePrompt/Popup";
constexpr std::string_view kRateLater = "StartScene/pfb_RatePrompt/Popup/btnLater";

float FramesOf(const float ms) {
    return ms * 60.0f / 1000.0f;
}

float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Where a rim part shows on screen, as an angle around the monster's centre.
float ScreenAngleOf(const engine::Transform& part, const engine::Vec3 centre) {
    const engine::Vec3 p = part.Position();
    return std::atan2(p.y - centre.y, p.x - centre.x) * engine::kRadToDeg;
}

}  // namespace

AutoplayBot::AutoplayBot(engine::Runtime& runtime, int levelsToWin, const PlayerModel& model,
                         const std::uint64_t seed)
    : m_Runtime(runtime),
      m_Paths(runtime.GetScene()),
      m_Model(model),
      m_Dice(seed, model.learnPerLoss, model.learnFloor),
      m_Input(runtime),
      m_Challenges(runtime, m_Input),
      m_LevelsToWin(levelsToWin) {}

bool AutoplayBot::Shown(std::string_view path) const {
    engine::GameObject* object = m_Paths.Find(path);
    if (!object || !object->ActiveInHierarchy()) return false;
    // Panels hide by switching their canvas off.
    if (auto* canvas = object->GetComponentInParent<engine::Canvas>(true)) return canvas->IsShown();
    return true;
}

bool AutoplayBot::TryClick(std::string_view path) {
    if (!Shown(path) || m_Frame - m_LastClickFrame < kFramesBetweenClicks) return false;
    if (!m_Input.Click(path)) return false;
    m_LastClickFrame = m_Frame;
    return true;
}

void AutoplayBot::Step() {
    ++m_Frame;
    CountResults();
    m_Log.Frame(m_Spending.Report().chests);
    if (AnswerHouseAd()) return;
    // The rating prompt sits above everything, the tutorial's overlay included: it goes first.
    if (Shown(kRatePrompt)) {
        TryClick(kRateLater);
        return;
    }
    if (m_Challenges.Step(m_Frame)) return;
    const bool spent = m_Spending.Step(m_Frame - m_LastClickFrame >= kFramesBetweenClicks);
    if (m_Spending.ClickedThisFrame()) m_LastClickFrame = m_Frame;
    if (spent) return;
    if (AnswerPopups()) return;
    MaybeThrow();
}

void AutoplayBot::CountResults() {
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (!profile) return;
    const int level = profile->CurrentLevel();
    if (m_LastLevel != 0 && level > m_LastLevel) m_LevelsWon += level - m_LastLevel;
    if (level != m_LastLevel) m_SwapWanted = m_Dice.Chance(m_Model.swapChance);
    m_LastLevel = level;
    // Only normal levels are retried as they are; a challenge or the tutorial is learnt afresh.
    m_Dice.Playing(game_flow::Mode() == GAME_MODE::NORMAL_MODE ? level : 0);
    const bool lossShown = Shown("pfb_Result/OPPPopup") || Shown("pfb_Result/LosePopup");
    if (lossShown && !m_LossShown) ++m_LevelsLost;
    m_LossShown = lossShown;
    const bool resetShown = Shown("pfb_Result/LevelResetPopup");
    if (resetShown && !m_ResetShown) m_Log.ResetOffered();
    m_ResetShown = resetShown;
}

// A house ad on screen: skip an interstitial as soon as it allows, sit a rewarded ad out to its reward.
bool AutoplayBot::AnswerHouseAd() {
    const auto* network = dynamic_cast<const engine::HouseAdNetwork*>(Locator::Get<engine::IAdNetwork>());
    engine::HouseAdView* view = network ? network->ShowingView() : nullptr;
    if (!view) return false;
    engine::Button* close = view->CloseButton();
    if (view->GetPhase() == engine::HouseAdView::Phase::Closable && close &&
        m_Frame - m_LastClickFrame >= kFramesBetweenClicks && m_Input.Click(close->GetGameObject())) {
        m_LastClickFrame = m_Frame;
    }
    return true;  // nothing under an ad is reachable
}

bool AutoplayBot::AnswerPopups() {
    AdMediationManager* ads = Locator::Get<AdMediationManager>();
    const bool adReady = ads && ads->IsRewardReady();
    struct Answer {
        std::string_view popup;
        std::string_view withAd;
        std::string_view otherwise;
    };
    static constexpr Answer kAnswers[] = {
        {"pfb_LostConnection/Popup", "", "pfb_LostConnection/Popup/btnTryAgain"},
        {"pfb_Reward/CongratulationPopup", "", "pfb_Reward/CongratulationPopup/btnClaim"},
        {"pfb_Result/RewardPopup", "pfb_Result/RewardPopup/btnWatchAds", "pfb_Result/RewardPopup/btnClaim"},
        {"pfb_Result/OPPPopup", "pfb_Result/OPPPopup/btnWatchAds", "pfb_Result/OPPPopup/btnPlayAgain"},
        {"pfb_Result/LosePopup", "", "pfb_Result/LosePopup/btnTryAgain"},
        {"pfb_Result/LevelResetPopup", "", "pfb_Result/LevelResetPopup/btnClose"},
        {"pfb_Settings/Popup", "", "pfb_Settings/Popup/btnClose"},
    };
    constexpr int kSecondChance = 3;
    constexpr int kLose = 4;
    for (int i = 0; i < static_cast<int>(std::size(kAnswers)); ++i) {
        const Answer& answer = kAnswers[i];
        if (!Shown(answer.popup)) continue;
        // The player makes up their mind about an ad once, when the popup comes up.
        if (i != m_PopupUp) m_WatchesThisAd = m_Dice.Chance(m_Model.watchAdChance);
        m_PopupUp = i;
        if (adReady && m_WatchesThisAd && !answer.withAd.empty() && TryClick(answer.withAd)) {
            if (i == kSecondChance) m_Log.SecondChance();
            return true;
        }
        if (TryClick(answer.otherwise) && (i == kSecondChance || i == kLose)) {
            m_Log.AttemptLost();
            m_Dice.LostAttempt();
        }
        return true;  // a popup is up: no throwing under it
    }
    m_PopupUp = -1;
    return false;
}

// A new monster, or the same one back with no knife in it: the player looks at it afresh.
void AutoplayBot::WatchNewAttempt() {
    const MonsterController& monster = *Locator::Get<GameController>()->currentMonster;
    if (m_SeenMonster == &monster && monster.ListKnivesHit.size() >= m_KnifeErrors.size()) return;
    m_SeenMonster = &monster;
    m_KnifeErrors.clear();
    m_ShieldErrors.clear();
    m_Satellites.clear();
    m_SpinError = m_Dice.Noise(m_Model.spinErrorFraction);
}

// At a level's start the player may try the swap button, as some do.
bool AutoplayBot::MaybeSwap() {
    if (!m_SwapWanted || game_flow::Mode() != GAME_MODE::NORMAL_MODE) return false;
    GameController* controller = Locator::Get<GameController>();
    auto* swap = controller ? controller->GetGameObject().GetComponentInChildren<SwapWeaponController>() : nullptr;
    if (!swap || !swap->btnSwapButton || !swap->SwapObj || !swap->SwapObj->GetGameObject().ActiveInHierarchy())
        return false;
    if (m_Frame - m_LastClickFrame < kFramesBetweenClicks) return true;
    m_SwapWanted = false;
    if (m_Input.Click(swap->btnSwapButton->GetGameObject())) m_LastClickFrame = m_Frame;
    return true;
}

void AutoplayBot::MaybeThrow() {
    GameController* controller = Locator::Get<GameController>();
    MonsterController* monster = controller ? controller->currentMonster : nullptr;
    if (!monster || !monster->GetGameObject().ActiveInHierarchy()) {
        m_HasLastRotation = false;
        m_TapAt.reset();
        return;
    }
    const float rotation = monster->GetTransform().Rotation();
    if (m_HasLastRotation) m_DegreesPerFrame = WrapDegrees(rotation - m_LastRotation);
    m_LastRotation = rotation;
    m_HasLastRotation = true;

    if (game_flow::State() != GAME_STATE::START || !controller->currentKnife) {
        m_WaitingSince = m_Frame;
        m_TapAt.reset();
        return;
    }
    WatchNewAttempt();
    WatchSatellites();
    if (m_TapAt) {  // the finger is already on its way
        if (m_Frame < *m_TapAt) return;
        m_TapAt.reset();
        m_Input.Tap();
        m_Log.Throw();
        m_LastThrowFrame = m_Frame;
        m_WaitingSince = m_Frame;
        ++m_Throws;
        return;
    }
    if (MaybeSwap()) return;
    if (static_cast<float>(m_Frame - m_LastThrowFrame) < FramesOf(m_Model.minThrowGapMs)) return;

    // How many frames the waiting knife needs to reach the bottom of the monster's rim, after the tap
    // the player decides on now lands.
    const KnifeController& knife = *controller->currentKnife;
    const float rimBottom = monster->GetTransform().Position().y - kMonsterRadius;
    const float distance = std::max(0.0f, rimBottom - knife.GetTransform().Position().y);
    const float speed = std::max(1.0f, knife.speed);
    const float reaction = FramesOf(m_Model.reactionMs);
    const float flightFrames = distance / speed * 60.0f + 1.0f;  // +1: the tap lands next frame
    const float turn = m_DegreesPerFrame * (1.0f + m_SpinError) * (flightFrames + reaction);

    const float satelliteFrames =
        std::max(0.0f, rimBottom + kMonsterRadius - kSatelliteOrbit - knife.GetTransform().Position().y) / speed * 60.0f +
        1.0f + reaction;
    const bool satellitesClear = SatellitesClear(satelliteFrames);

    const bool aimed = !AutoplayChallenges::WantsWeakPoint() ||
                       AutoplayChallenges::HitsWeakPoint(*monster, -90.0f - rotation - turn);
    const bool impatient = static_cast<float>(m_Frame - m_WaitingSince) > FramesOf(m_Model.patienceMs);
    if ((aimed && satellitesClear && ThrowIsClear(turn)) || impatient) {
        const float delay = reaction + FramesOf(m_Dice.Noise(m_Model.tapJitterMs));
        m_TapAt = m_Frame + static_cast<std::uint64_t>(std::max(0.0f, std::round(delay)));
    }
}

// The room the player wants beside a part: their own, and more at a level they have lost and learnt.
float AutoplayBot::Room() const {
    return m_Model.safetyDegrees + m_Model.learnRoomDegrees * m_Dice.Practised();
}

// Satellites orbit on their own: the player watches each one turn on screen, frame by frame.
void AutoplayBot::WatchSatellites() {
    const MonsterController& monster = *Locator::Get<GameController>()->currentMonster;
    const engine::Vec3 centre = monster.GetTransform().Position();
    m_Satellites.resize(monster.ListSatellite.size());
    for (std::size_t i = 0; i < monster.ListSatellite.size(); ++i) {
        const SatelliteController* satellite = monster.ListSatellite[i];
        SeenSatellite& seen = m_Satellites[i];
        if (!satellite || !satellite->GetGameObject().ActiveInHierarchy()) {
            seen = SeenSatellite{};
            continue;
        }
        if (!seen.error) seen.error = m_Dice.Noise(m_Model.rimErrorDegrees);
        const float now = ScreenAngleOf(satellite->GetTransform(), centre);
        seen.degreesPerFrame = seen.angle ? WrapDegrees(now - *seen.angle) : 0.0f;
        seen.angle = now;
    }
}

// The knife must cross the satellites' orbit, `frames` from now, clear of where they will be then.
bool AutoplayBot::SatellitesClear(const float frames) const {
    for (const SeenSatellite& seen : m_Satellites) {
        if (!seen.angle) continue;
        const float then = *seen.angle + *seen.error + seen.degreesPerFrame * (1.0f + m_SpinError) * frames;
        if (std::abs(WrapDegrees(then + 90.0f)) < kSatelliteClearance + Room()) return false;
    }
    return true;
}

bool AutoplayBot::ThrowIsClear(const float turnDegrees) {
    const MonsterController& monster = *Locator::Get<GameController>()->currentMonster;
    const engine::Vec3 centre = monster.GetTransform().Position();
    // The knife meets the rim at the bottom of the screen; a part now at angle a is then at a + turn.
    const auto blocks = [&](const engine::Transform& part, std::vector<float>& errors, const std::size_t index,
                            const float clearance) {
        while (errors.size() <= index) errors.push_back(m_Dice.Noise(m_Model.rimErrorDegrees));
        const float seen = ScreenAngleOf(part, centre) + errors[index];
        return std::abs(WrapDegrees(seen + turnDegrees + 90.0f)) < clearance + Room();
    };
    for (std::size_t i = 0; i < monster.ListKnivesHit.size(); ++i) {
        const KnifeController* stuck = monster.ListKnivesHit[i];
        if (!stuck || stuck->GetTransform().Parent() != &monster.GetTransform()) continue;
        if (blocks(stuck->GetTransform(), m_KnifeErrors, i, kKnifeClearance)) return false;
    }
    for (std::size_t i = 0; i < monster.ListShield.size(); ++i) {
        const ShieldController* shield = monster.ListShield[i];
        if (!shield || !shield->GetGameObject().ActiveInHierarchy()) continue;
        if (blocks(shield->GetTransform(), m_ShieldErrors, i, kShieldClearance)) return false;
    }
    return true;
}

}  // namespace app
