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
#include "gameplay/ShieldController.h"
#include "services/AdMediationManager.h"

namespace app {

namespace {

constexpr float kMonsterRadius = 1.6f;
// Angular room the incoming knife needs beside a stuck knife, and beside a shield plate (degrees).
constexpr float kKnifeClearance = 13.0f;
constexpr float kShieldClearance = 22.0f;
// A player does not throw faster than this, and answers a popup about as fast.
constexpr std::uint64_t kFramesBetweenThrows = 10;
constexpr std::uint64_t kFramesBetweenClicks = 12;
// With no clear window for this long, throw anyway (a packed monster).
constexpr std::uint64_t kMaxWaitFrames = 180;

float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float LocalAngleOf(const engine::Transform& part) {
    const engine::Vec3 p = part.LocalPosition();
    return std::atan2(p.y, p.x) * engine::kRadToDeg;
}

}  // namespace

AutoplayBot::AutoplayBot(engine::Runtime& runtime, int levelsToWin)
    : m_Runtime(runtime), m_Input(runtime), m_Challenges(runtime, m_Input), m_LevelsToWin(levelsToWin) {}

bool AutoplayBot::Shown(std::string_view path) const {
    engine::GameObject* object = m_Runtime.GetScene().FindByPath(path);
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
    if (AnswerHouseAd()) return;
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
    m_LastLevel = level;
    const bool lossShown = Shown("pfb_Result/OPPPopup") || Shown("pfb_Result/LosePopup");
    if (lossShown && !m_LossShown) ++m_LevelsLost;
    m_LossShown = lossShown;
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
        // The bot never opens a browser: it rates later.
        {"StartScene/pfb_RatePrompt/Popup", "", "StartScene/pfb_RatePrompt/Popup/btnLater"},
    };
    for (const Answer& answer : kAnswers) {
        if (!Shown(answer.popup)) continue;
        if (adReady && !answer.withAd.empty() && TryClick(answer.withAd)) return true;
        TryClick(answer.otherwise);
        return true;  // a popup is up: no throwing under it
    }
    return false;
}

void AutoplayBot::MaybeThrow() {
    GameController* controller = Locator::Get<GameController>();
    MonsterController* monster = controller ? controller->currentMonster : nullptr;
    if (!monster || !monster->GetGameObject().ActiveInHierarchy()) {
        m_HasLastRotation = false;
        return;
    }
    const float rotation = monster->GetTransform().Rotation();
    if (m_HasLastRotation) m_DegreesPerFrame = rotation - m_LastRotation;
    m_LastRotation = rotation;
    m_HasLastRotation = true;

    if (game_flow::State() != GAME_STATE::START || !controller->currentKnife) {
        m_WaitingSince = m_Frame;
        return;
    }
    if (m_Frame - m_LastThrowFrame < kFramesBetweenThrows) return;

    // How many frames the waiting knife needs to reach the bottom of the monster's rim.
    const KnifeController& knife = *controller->currentKnife;
    const float rimBottom = monster->GetTransform().Position().y - kMonsterRadius;
    const float distance = std::max(0.0f, rimBottom - knife.GetTransform().Position().y);
    const float speed = std::max(1.0f, knife.speed);
    const float flightFrames = distance / speed * 60.0f + 1.0f;  // +1: the tap lands next frame
    const float predicted = rotation + m_DegreesPerFrame * flightFrames;

    const bool aimed = !AutoplayChallenges::WantsWeakPoint() ||
                       AutoplayChallenges::HitsWeakPoint(*monster, -90.0f - predicted);
    if ((aimed && ThrowIsClear(predicted)) || m_Frame - m_WaitingSince > kMaxWaitFrames) {
        m_Input.Tap();
        m_LastThrowFrame = m_Frame;
        m_WaitingSince = m_Frame;
        ++m_Throws;
    }
}

bool AutoplayBot::ThrowIsClear(float predictedRotation) const {
    const MonsterController& monster = *Locator::Get<GameController>()->currentMonster;
    // The knife meets the rim at the bottom of the screen; in the monster's own frame that point is:
    const float impact = -90.0f - predictedRotation;
    for (const KnifeController* stuck : monster.ListKnivesHit) {
        if (!stuck || stuck->GetTransform().Parent() != &monster.GetTransform()) continue;
        if (std::abs(WrapDegrees(LocalAngleOf(stuck->GetTransform()) - impact)) < kKnifeClearance)
            return false;
    }
    for (const ShieldController* shield : monster.ListShield) {
        if (!shield || !shield->GetGameObject().ActiveInHierarchy()) continue;
        if (std::abs(WrapDegrees(LocalAngleOf(shield->GetTransform()) - impact)) < kShieldClearance)
            return false;
    }
    return true;
}

}  // namespace app
