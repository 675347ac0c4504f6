/*
 * Decides, one frame at a time, whether to visit the bag and what to press there, and tallies what
 * the visits brought in. Step first updates the tallies, then handles the screens that can be up
 * in a fixed order (knife reward, prize panel, result popups, bag), and opens the bag only when
 * none of them is. Buying follows no stored plan: ShopInBag looks at the player's coins and tables
 * afresh each time and presses the first thing that still applies, so a visit spreads over many
 * frames. Click and ShowKnife share one gate, made of the caller's cadence, one press per frame
 * and a settling wait.
 */
#include "app/AutoplaySpending.h"

#include <algorithm>
#include <span>

#include "app/PlayerModel.h"
#include "app/ScenarioInput.h"
#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "services/AdMediationManager.h"
#include "ui/bag/PreviewZone.h"
#include "ui/pager/PageSwiper.h"

namespace app {

namespace {

constexpr std::int32_t kChestPrice = 1000;
constexpr std::int32_t kTenChestPrice = 10000;
// Must match how the bag lays out its tiles, since ShowKnife works out a knife's page from it.
constexpr int kTilesPerPage = 12;
constexpr std::string_view kBag = "pfb_Bag";
constexpr std::string_view kResultPopups[] = {"pfb_Result/RewardPopup", "pfb_Result/OPPPopup",
                                              "pfb_Result/LosePopup", "pfb_Result/LevelResetPopup"};
constexpr std::string_view kPager = "pfb_Bag/Middle/KnivesArea/UIKnivesZone";
constexpr std::string_view kKnivesArea = "pfb_Bag/Middle/KnivesArea";
constexpr std::string_view kPreview = "pfb_Bag/Middle/PreviewZone";
constexpr std::string_view kGift = "pfb_Bag/Bottom/btnWatchAdsToEarnCoin";
constexpr std::string_view kGiftAmount = "pfb_Bag/Bottom/btnWatchAdsToEarnCoin/LuckyCoinText";
// Frames to let a drag's glide or a popup's pop-in settle before the next look.
constexpr std::uint64_t kSettleFrames = 45;

ConfigController* Configs() {
    return Locator::Get<ConfigController>();
}

}  // namespace

// The input, habits and dice are kept by reference and belong to the bot, so they must outlive
// this object.
AutoplaySpending::AutoplaySpending(engine::Runtime& runtime, ScenarioInput& input, const PlayerModel& habits,
                                   BotDice& dice)
    : m_Runtime(runtime), m_Paths(runtime.GetScene()), m_Input(input), m_Habits(habits), m_Dice(dice) {}

// The reserve is what the player keeps back: with a reserve of 500, chests are bought from 1500
// coins on.
bool AutoplaySpending::WantsChest() const {
    const PlayerData* player = Locator::Get<PlayerData>();
    return player && player->Coin() >= kChestPrice + m_Habits.chestReserve;
}

// An active object still counts as hidden while the canvas above it is off; with no canvas above
// it, being active is enough.
bool AutoplaySpending::Shown(const std::string_view path) const {
    engine::GameObject* object = m_Paths.Find(path);
    if (!object || !object->ActiveInHierarchy()) return false;
    if (auto* canvas = object->GetComponentInParent<engine::Canvas>(true)) return canvas->IsShown();
    return true;
}

// A false result means nothing was pressed, whether the gate was closed, the target hidden or the
// input refused it. Callers rely on this to try another button or to retry on a later frame.
bool AutoplaySpending::Click(const std::string_view path) {
    if (!m_ClickReady || m_Clicked || !Shown(path) || !m_Input.Click(path)) return false;
    m_Clicked = true;
    return true;
}

bool AutoplaySpending::Step(const bool clickReady) {
    // This counter moves only when Step runs, and m_WaitUntil is measured on it, not on the bot's
    // own frame number.
    ++m_Frame;
    m_Clicked = false;
    m_ClickReady = clickReady && m_Frame >= m_WaitUntil;
    // Runs before any early return, so changes are also counted while popups are up or a level is
    // being played.
    CountChanges();
    if (Shown("pfb_MultiKnifeReward/Window")) {
        Click("pfb_MultiKnifeReward/Window/btnClaim");
        return true;
    }
    if (AnswerPrizePanel()) return true;
    // A level's result can come up over the bag (it was opened as the level ended): the player answers
    // it first, on the popups' own turn, and goes back to the bag after.
    for (const std::string_view result : kResultPopups)
        if (Shown(result)) return false;
    // The chest popup is handled by ShopInBag too, even when the bag itself does not count as
    // shown.
    if (Shown(kBag) || Shown("pfb_Reward/ChestBar")) return ShopInBag();
    if (!WantsToShop()) return false;
    if (Click("pfb_GamePlay/BottomRight/btnBag")) {
        const PlayerData* player = Locator::Get<PlayerData>();
        // Noted only once the click has gone through, so a refused click leaves the visit open for
        // the next frame.
        m_ShoppedAtLevel = player ? player->CurrentLevel() : 0;
        return true;
    }
    return false;
}

bool AutoplaySpending::AnswerPrizePanel() {
    if (!Shown("pfb_LevelUnlockReward")) return false;
    // The prize tiles come before the close buttons, so the panel is closed only when no tile
    // takes a click.
    for (const std::string_view tile : {"pfb_LevelUnlockReward/PreviewPopup/Weapon/btnReceive",
                                        "pfb_LevelUnlockReward/PreviewPopup/Coin/btnReceive",
                                        "pfb_LevelUnlockReward/PreviewPopup/CoinEveryLevel/btnReceive"})
        if (Click(tile)) return true;
    if (Click("pfb_LevelUnlockReward/btnCloseAndNextLevel") || Click("pfb_LevelUnlockReward/btnClose"))
        return true;
    return true;  // the panel is animating: wait for its buttons
}

bool AutoplaySpending::WantsToShop() {
    const PlayerData* player = Locator::Get<PlayerData>();
    if (!player || game_flow::State() != GAME_STATE::START || game_flow::Mode() != GAME_MODE::NORMAL_MODE)
        return false;
    // One visit per level: after the bag is closed it stays closed until the level number changes,
    // even if something is still affordable.
    if (m_ShoppedAtLevel == player->CurrentLevel()) return false;
    if (m_GiftDecidedAt != player->CurrentLevel()) {  // the player makes up their mind once a level
        m_GiftDecidedAt = player->CurrentLevel();
        // Rolling every frame would make even a small chance nearly certain: at 0.1 a frame, 60
        // frames give over 99 percent.
        m_WantsGift = m_Dice.Chance(m_Habits.giftAdChance);
    }
    const bool betterKnife = m_Habits.equipsBest && BestOwnedKnife() != player->CurrentKnifeId();
    return WantsChest() || KnifeToStep() != 0 || betterKnife || GiftReady();
}

// The gift's amount rolls on the bag's own objects, hidden or not; seen from the HUD the bag's canvas is
// off, so only the objects' own state tells whether the gift is up.
bool AutoplaySpending::GiftReady() const {
    const engine::GameObject* amount = m_Paths.Find(kGiftAmount);
    AdMediationManager* ads = Locator::Get<AdMediationManager>();
    return m_WantsGift && amount && amount->ActiveInHierarchy() && ads && ads->IsRewardReady();
}

// Takes the first knife in catalogue order that can step, not the strongest. Zero stands for none,
// and callers test it that way.
int AutoplaySpending::KnifeToStep() const {
    const ConfigController* configs = Configs();
    if (!configs || !m_Habits.levelsUpKnives) return 0;
    for (const KnifeData& knife : configs->KnifeConfig.ListKnifeData) {
        const UserKnifeData* owned = configs->UserKnifeConfig.GetKnifeDataById(knife.Id);
        if (owned && owned->CanLevelUp(knife)) return knife.Id;
    }
    return 0;
}

// The owned knife that hits hardest by the bag's damage number (a player reads that, not the rarity);
// among equals the game's own pick.
int AutoplaySpending::BestOwnedKnife() const {
    const ConfigController* configs = Configs();
    if (!configs) return 0;
    // A knife missing from the catalogue, the ownership records or the level table counts as 0
    // damage, so it cannot displace another.
    const auto damageOf = [configs](const int id) {
        const KnifeData* knife = configs->KnifeConfig.GetKnifeDataById(id);
        const UserKnifeData* owned = configs->UserKnifeConfig.GetKnifeDataById(id);
        const KnifeLevelData* level = knife && owned ? knife->GetKnifeLevelDataByLevel(owned->KnifeLevel) : nullptr;
        return level ? level->Damage : 0;
    };
    // The game's pick goes in first and only strictly higher damage replaces it: against a pick of
    // 30, another 30 changes nothing and a 31 wins.
    int best = configs->UserKnifeConfig.GetHighestLevelKnifeIdWithConstraint(std::span<const int>(),
                                                                             configs->KnifeConfig);
    for (const UserKnifeData& owned : configs->UserKnifeConfig.ListUserKnifeData)
        if (owned.KnifeLevel > 0 && damageOf(owned.KnifeId) > damageOf(best)) best = owned.KnifeId;
    return best;
}

bool AutoplaySpending::ShowKnife(const int knifeId) {
    const ConfigController* configs = Configs();
    engine::GameObject* pagerObject = m_Paths.Find(kPager);
    const auto* pager = pagerObject ? pagerObject->GetComponent<PageSwiper>() : nullptr;
    engine::GameObject* previewObject = m_Paths.Find(kPreview);
    const auto* preview = previewObject ? previewObject->GetComponent<PreviewZone>() : nullptr;
    // Not being able to act yet also returns true, so the caller keeps waiting instead of pressing
    // buttons for a knife not yet previewed.
    if (!configs || !pager || !preview || !m_ClickReady || m_Input.IsDragRunning()) return true;
    const auto& list = configs->KnifeConfig.ListKnifeData;
    const auto at =
        std::find_if(list.begin(), list.end(), [knifeId](const KnifeData& k) { return k.Id == knifeId; });
    if (at == list.end()) return false;
    // Pages count from 1 and follow the position in the catalogue, not the id: positions 0 to 11
    // are on page 1, and position 12 gives 12 / 12 + 1 = 2.
    const int page = static_cast<int>(at - list.begin()) / kTilesPerPage + 1;
    if (page != pager->currentPage) {
        // Dragging left leads to higher pages. One drag is made per call, and currentPage is
        // compared again after the wait, so a distant page takes several rounds.
        if (engine::GameObject* area = m_Paths.Find(kKnivesArea))
            m_Input.Drag(*area, {page > pager->currentPage ? -300.0f : 300.0f, 0.0f}, 0.2f);
        m_WaitUntil = m_Frame + kSettleFrames;
        // A drag uses up this frame's press, and ClickedThisFrame reports it to the bot like a
        // click.
        m_Clicked = true;
        return true;
    }
    const bool previewed = preview->KnifeData && preview->KnifeData->Id == knifeId;
    const PlayerData* player = Locator::Get<PlayerData>();
    const UserKnifeData* owned = configs->UserKnifeConfig.GetKnifeDataById(knifeId);
    // The best knife's tile is pressed even when it is already previewed, until the player's
    // current knife is that one.
    const bool equipWanted = owned && owned->KnifeLevel > 0 && player &&
                             player->CurrentKnifeId() != knifeId && knifeId == BestOwnedKnife();
    if (previewed && !equipWanted) return false;
    const std::string tile =
        std::string(kPager) + "/Page" + std::to_string(page) + "/Knife" + std::to_string(knifeId);
    if (Click(tile)) m_WaitUntil = m_Frame + kSettleFrames;
    return true;
}

// Returns true on every path, since no knife may be thrown while the bag is up. The order of the
// steps is the order of priority, and each later one is reached only when the earlier ones have
// nothing to press.
bool AutoplaySpending::ShopInBag() {
    const PlayerData* player = Locator::Get<PlayerData>();
    if (!player || !m_ClickReady) return true;
    if (Shown("pfb_Bag/BlockTouch")) return true;  // the unlock is playing
    // The chest popup: ten more at once when affordable, else claim.
    if (Shown("pfb_Reward/ChestBar")) {
        // With 12000 coins ten more are bought from the popup; with 9000, or when that button
        // takes no click, the rewards are claimed instead.
        if (player->Coin() >= kTenChestPrice && Click("pfb_Reward/ChestBar/btnBuyX10")) {
            m_Report.chests += 10;
            return true;
        }
        if (Click("pfb_Reward/CongratulationPopup/btnClaim")) m_WaitUntil = m_Frame + kSettleFrames;
        return true;
    }
    if (WantsChest() && Click("pfb_Bag/Bottom/btnOpenChest")) {
        ++m_Report.chests;
        m_WaitUntil = m_Frame + kSettleFrames;
        return true;
    }
    // Steps come before equipping because a level-up can change which knife hits hardest.
    if (const int knife = KnifeToStep()) {
        if (ShowKnife(knife)) return true;
        // The two buttons are alternatives: the second is tried only if the first took no click.
        if (Click(std::string(kPreview) + "/btnUnlock") || Click(std::string(kPreview) + "/btnLevelUp"))
            m_WaitUntil = m_Frame + kSettleFrames;
        return true;
    }
    const int best = BestOwnedKnife();
    if (m_Habits.equipsBest && best != player->CurrentKnifeId()) {
        ShowKnife(best);
        return true;
    }
    if (GiftReady() && Click(kGift)) {
        ++m_Report.coinGifts;
        m_WaitUntil = m_Frame + kSettleFrames;
        return true;
    }
    // Reached once nothing above is left to do; m_ShoppedAtLevel then keeps the bag from being
    // opened again on this level.
    Click("pfb_Bag/Top/btnClose");
    return true;
}

// Unlocks, level-ups and prizes are read off the tables, so whatever path took them is counted once.
void AutoplaySpending::CountChanges() {
    const ConfigController* configs = Configs();
    if (!configs) return;
    const auto& owned = configs->UserKnifeConfig.ListUserKnifeData;
    // The first look, or a change in the number of records, only takes a new baseline, so what the
    // profile already held is not counted as gained. Levels are matched by position in the list.
    if (m_Levels.size() != owned.size()) {
        m_Levels.clear();
        for (const UserKnifeData& knife : owned) m_Levels.push_back(knife.KnifeLevel);
    }
    for (std::size_t i = 0; i < owned.size(); ++i) {
        const int before = m_Levels[i];
        const int now = owned[i].KnifeLevel;
        if (now <= before) continue;
        // Level 0 means not owned. Going from 0 to 3 counts one unlock and two level-ups; from 3
        // to 5 it counts two level-ups.
        if (before == 0) {
            ++m_Report.unlocks;
            m_Report.levelUps += now - 1;
        } else {
            m_Report.levelUps += now - before;
        }
        m_Levels[i] = now;
    }
    const auto& prizes = configs->LevelPrizeConfig.LevelPrizeList;
    const int received = static_cast<int>(
        std::count_if(prizes.begin(), prizes.end(), [](const LevelPrizeData& p) { return p.IsReceived; }));
    // m_Received starts at -1, so prizes received before the run set the baseline and are not
    // counted.
    if (m_Received >= 0 && received > m_Received) m_Report.prizes += received - m_Received;
    m_Received = received;
}

// Works on a copy and reads the equipped knife at the time of the call, so it can be asked for
// mid-run. Without a profile the knife id stays 0.
SpendingReport AutoplaySpending::Report() const {
    SpendingReport report = m_Report;
    const PlayerData* player = Locator::Get<PlayerData>();
    const ConfigController* configs = Configs();
    if (player) report.finalKnife = player->CurrentKnifeId();
    if (configs)
        if (const KnifeData* knife = configs->KnifeConfig.GetKnifeDataById(report.finalKnife))
            report.finalKnifeName = knife->Name;
    return report;
}

}  // namespace app
