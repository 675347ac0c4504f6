#include "app/AutoplayChallenges.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "gameplay/GameController.h"
#include "gameplay/MonsterController.h"
#include "gameplay/WeakPoint.h"
#include "services/AdMediationManager.h"

namespace app {

namespace {

constexpr std::uint64_t kFramesBetweenClicks = 12;
// How close to the impact point a weak point's centre must be (degrees).
constexpr float kWeakPointWindow = 9.0f;

struct ModeEntry {
    GAME_MODE mode;
    // The entry's buttons: played at once, or after a rewarded ad (which of the two is authored).
    std::string_view play;
    std::string_view watch;
};
constexpr ModeEntry kEntries[AutoplayChallenges::kModes] = {
    {GAME_MODE::BONUS_MODE, "pfb_Challenge/ChallangeZone/BonusMode/PlayZone/btnPlay",
     "pfb_Challenge/ChallangeZone/BonusMode/PlayZone/btnWatchAds"},
    {GAME_MODE::GHOST_MODE, "pfb_Challenge/ChallangeZone/GhostMode/PlayZone/btnPlay",
     "pfb_Challenge/ChallangeZone/GhostMode/PlayZone/btnWatchAds"},
    {GAME_MODE::ORC_MODE, "pfb_Challenge/ChallangeZone/OrcMode/PlayZone/btnPlay",
     "pfb_Challenge/ChallangeZone/OrcMode/PlayZone/btnWatchAds"},
    {GAME_MODE::SLIME_MODE, "pfb_Challenge/ChallangeZone/SlimeMode/PlayZone/btnPlay",
     "pfb_Challenge/ChallangeZone/SlimeMode/PlayZone/btnWatchAds"},
    {GAME_MODE::SOLAR_SYSTEM_MODE, "pfb_Challenge/ChallangeZone/SolarSystemMode/PlayZone/btnPlay",
     "pfb_Challenge/ChallangeZone/SolarSystemMode/PlayZone/btnWatchAds"},
};
// A watch-to-play entry whose ad is not ready after this many tries is left for this run.
constexpr int kWatchTries = 20;
constexpr GAME_MODE kGivenUpMode = GAME_MODE::SLIME_MODE;

constexpr std::string_view kChallengeButton = "pfb_GamePlay/BottomRight/btnChallange";
constexpr std::string_view kOverlayTarget = "pfb_TutorialPanel/layout/rectangleFocus/btnRectangle";
constexpr std::string_view kEndPopup = "pfb_Result/BonusModePopup";

}  // namespace

bool AutoplayChallenges::WantsWeakPoint() {
    return game_flow::Mode() == GAME_MODE::TUTORIAL_MODE;
}

bool AutoplayChallenges::HitsWeakPoint(const MonsterController& monster, const float impactDegrees) {
    std::vector<WeakPoint*> points;
    monster.GetGameObject().GetComponentsInChildren<WeakPoint>(points);
    for (const WeakPoint* point : points) {
        const engine::Vec3 p = point->GetTransform().LocalPosition();
        if (p.x == 0.0f && p.y == 0.0f) continue;
        float d = std::fmod(std::atan2(p.y, p.x) * engine::kRadToDeg - impactDegrees, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        if (std::abs(d) < kWeakPointWindow) return true;
    }
    return points.empty();
}

AutoplayChallenges::AutoplayChallenges(engine::Runtime& runtime, ScenarioInput& input)
    : m_Runtime(runtime), m_Paths(runtime.GetScene()), m_Input(input) {}

bool AutoplayChallenges::Shown(const std::string_view path) const {
    engine::GameObject* object = m_Paths.Find(path);
    if (!object || !object->ActiveInHierarchy()) return false;
    if (auto* canvas = object->GetComponentInParent<engine::Canvas>(true)) return canvas->IsShown();
    return true;
}

bool AutoplayChallenges::Click(const std::string_view path) {
    if (!Shown(path) || m_Frame - m_LastClickFrame < kFramesBetweenClicks) return false;
    if (!m_Input.Click(path)) return false;
    m_LastClickFrame = m_Frame;
    return true;
}

bool AutoplayChallenges::LevelIsLive() const {
    const GameController* level = Locator::Get<GameController>();
    return game_flow::State() == GAME_STATE::START && level && level->currentKnife && !Shown("pfb_Result");
}

bool AutoplayChallenges::Step(const std::uint64_t frame) {
    m_Frame = frame;
    CountTutorial();
    NoteChallengeStart();
    if (FollowOverlay()) return true;
    if (ClaimChallengeEnd()) return true;
    if (GiveUpWhenPlanned()) return true;
    return EnterNextChallenge();
}

// A tutorial level is done when the profile's tutorial level moves on (or ends at 0).
void AutoplayChallenges::CountTutorial() {
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (!profile) return;
    const int level = profile->LevelTutorialMode();
    if (m_LastTutorialLevel > 0 && level != m_LastTutorialLevel) ++m_TutorialLevels;
    m_LastTutorialLevel = level;
}

bool AutoplayChallenges::FollowOverlay() {
    if (!Shown(kOverlayTarget)) return false;
    Click(kOverlayTarget);
    return true;
}

bool AutoplayChallenges::ClaimChallengeEnd() {
    if (!Shown(kEndPopup)) return false;
    if (m_InChallenge && m_Frame - m_LastClickFrame >= kFramesBetweenClicks) {
        const GameController* level = Locator::Get<GameController>();
        const MonsterController* monster = level ? level->currentMonster : nullptr;
        const bool monsterLives =
            monster && monster->GetGameObject().ActiveInHierarchy() && monster->MonsterData.HP > 0;
        if (m_GivingUp)
            ++m_GivenUp;
        else if (monsterLives)
            ++m_Lost;
        else
            ++m_Won;
        m_InChallenge = false;
        m_GivingUp = false;
    }
    Click(std::string(kEndPopup) + "/btnClaim");
    return true;
}

// The slime challenge is left from the HUD once its first level is won.
bool AutoplayChallenges::GiveUpWhenPlanned() {
    if (!m_InChallenge || m_Mode != kGivenUpMode) return false;
    if (Shown("pfb_Challenge/WarningZone/btnGiveUp")) {
        if (Click("pfb_Challenge/WarningZone/btnGiveUp")) m_GivingUp = true;
        return true;
    }
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (m_GivingUp || !profile || profile->LevelChallengeMode() < 2 || !LevelIsLive()) return false;
    Click(kChallengeButton);
    return true;
}

// A challenge counts as played once its mode is on (a watch-to-play entry starts only after its ad).
void AutoplayChallenges::NoteChallengeStart() {
    if (m_InChallenge || m_Chosen < 0 ||
        game_flow::Mode() != kEntries[static_cast<std::size_t>(m_Chosen)].mode)
        return;
    m_Mode = kEntries[static_cast<std::size_t>(m_Chosen)].mode;
    m_Entered[static_cast<std::size_t>(m_Chosen)] = true;
    m_Chosen = -1;
    m_WatchTries = 0;
    m_InChallenge = true;
    ++m_Played;
}

bool AutoplayChallenges::EnterNextChallenge() {
    if (m_InChallenge) return false;
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (!profile || profile->CurrentLevel() < kFirstChallengeLevel ||
        game_flow::Mode() != GAME_MODE::NORMAL_MODE)
        return false;
    int next = -1;
    for (int i = 0; i < kModes && next < 0; ++i)
        if (!m_Entered[static_cast<std::size_t>(i)]) next = i;
    const bool listShown = Shown("pfb_Challenge/ChallangeZone");
    if (next < 0) {
        // Every mode was played or is not on offer: the list is closed again.
        if (!listShown) return false;
        Click("pfb_Challenge/ChallangeZone/btnClose");
        return true;
    }
    const ModeEntry& entry = kEntries[static_cast<std::size_t>(next)];
    if (listShown) {
        if (Shown(entry.play)) {
            if (Click(entry.play)) m_Chosen = next;
            return true;
        }
        AdMediationManager* ads = Locator::Get<AdMediationManager>();
        if (Shown(entry.watch) && m_WatchTries < kWatchTries) {
            if (ads && ads->IsRewardReady() && Click(entry.watch)) m_Chosen = next;
            if (m_Frame - m_LastWaitFrame >= kFramesBetweenClicks) {
                m_LastWaitFrame = m_Frame;
                ++m_WatchTries;
            }
            return true;
        }
        // Locked (the bonus mode between its openings) or no ad to be had: not played now.
        m_Entered[static_cast<std::size_t>(next)] = true;
        m_WatchTries = 0;
        return true;
    }
    // The button may be hidden while a challenge is on offer (a returning start mid-block shows it only
    // after the level): the level is played meanwhile.
    if (!LevelIsLive() || !Shown(kChallengeButton)) return false;
    Click(kChallengeButton);
    return true;
}

}  // namespace app
