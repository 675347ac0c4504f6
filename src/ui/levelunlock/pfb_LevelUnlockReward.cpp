/*
 * Shows level prizes in two views that share one panel: a large preview of a single prize and a
 * paged list of the whole table. Start builds the list once, with tiles that point at the table's
 * records. After a win ShowPopupVer2 looks for a prize of that level and opens the preview;
 * claiming it there runs DoAnimAfterReceivingFirstGift, which shrinks the preview, slides the list
 * in and offers the button to the next level. Opened through ActivePreview(false), the same list
 * comes with a plain close button instead. ResetLevel rewrites table records and tiles together.
 */
#include "ui/levelunlock/pfb_LevelUnlockReward.h"

#include <algorithm>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "data/TableRandom.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "gameplay/GameController.h"
#include "ui/UIManager.h"
#include "ui/levelunlock/LevelPrizeItemUI.h"
#include "ui/levelunlock/LevelUnlock_PreviewPopup.h"
#include "ui/pager/PageSwiper.h"
#include "ui/pfb_Gameplay.h"

namespace {

void SetActive(engine::Transform* transform, const bool active) {
    if (transform) transform->GetGameObject().SetActive(active);
}

void SetActive(engine::Component* component, const bool active) {
    if (component) component->GetGameObject().SetActive(active);
}

std::vector<LevelPrizeData>* PrizeList() {
    ConfigController* configs = Locator::Get<ConfigController>();
    return configs ? &configs->LevelPrizeConfig.LevelPrizeList : nullptr;
}

int CurrentLevel() {
    const PlayerData* player = Locator::Get<PlayerData>();
    return player ? player->CurrentLevel() : 0;
}

void NextLevel() {
    if (GameController* level = Locator::Get<GameController>()) level->OnNextLevel();
}

}  // namespace

void pfb_LevelUnlockReward::Awake() {
    UIBehavior::Awake();
    EventHandler::RegisterEvent(EventID::m_reset_level,
                                Delegate<>::Bind<&pfb_LevelUnlockReward::ResetLevel>(this));
    m_Registered = true;
}

void pfb_LevelUnlockReward::OnDestroy() {
    if (m_Registered)
        EventHandler::UnregisterEvent(EventID::m_reset_level,
                                      Delegate<>::Bind<&pfb_LevelUnlockReward::ResetLevel>(this));
    m_Registered = false;
}

void pfb_LevelUnlockReward::Start() {
    BuildList();
    WireButtons();
}

// The prefab fixes the kind of tile, so a prize that changes kind needs a new one, as in
// ResetLevel. The tile is given the address of `prize`, which must therefore outlive it.
LevelPrizeItemUI* pfb_LevelUnlockReward::MakeTile(const LevelPrizeData& prize, engine::GameObject& page) {
    const engine::PrefabRef& kind = prize.IsCoinPrize() ? LevelPrizeItemUI_Coin : LevelPrizeItemUI_Weapon;
    engine::GameObject* made = GetRuntime().GetResources().Instantiate(kind.name, &page);
    LevelPrizeItemUI* tile = made ? made->GetComponent<LevelPrizeItemUI>() : nullptr;
    if (!tile) return nullptr;
    made->SetName("Prize" + std::to_string(prize.LevelUnlock));
    tile->LoadData(&prize);
    return tile;
}

void pfb_LevelUnlockReward::BuildList() {
    std::vector<LevelPrizeData>* prizes = PrizeList();
    if (!prizes || !Popup) return;
    // Seven prizes give (7 + 2) / 3 = 3 pages; an empty table still gives one.
    const int pages = PageCount(static_cast<int>(prizes->size()));
    const float width = PageSwiper ? static_cast<float>(PageSwiper->WidthConfig) : 720.0f;
    engine::Resources& resources = GetRuntime().GetResources();
    for (int page = 0; page < pages; ++page) {
        engine::GameObject* made =
            resources.Instantiate(LevelUnlock_PrizeListUI.name, &Popup->GetGameObject());
        // Stops before any tile is made: the loop below indexes m_Pages by i / kTilesPerPage and
        // needs every page to exist.
        if (!made) return;
        made->SetName("Page" + std::to_string(page + 1));
        // Pages stand side by side: with a width of 720 the third page (index 2) sits at x = 1440,
        // and the pager brings it into view by moving their parent to -1440.
        if (auto* rect = made->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({width * static_cast<float>(page), rect->AnchoredPosition().y});
        m_Pages.push_back(made);
        if (!DotZone) continue;
        engine::GameObject* dot = resources.Instantiate(DotPref.name, &DotZone->GetGameObject());
        if (PageSwiper && dot) PageSwiper->InnerDots.push_back(dot->GetComponent<engine::Image>());
    }
    for (std::size_t i = 0; i < prizes->size(); ++i)
        if (LevelPrizeItemUI* tile = MakeTile((*prizes)[i], *m_Pages[i / kTilesPerPage]))
            ListLevelPrizeItemUI.push_back(tile);
    if (PageSwiper) {
        PageSwiper->totalPages = pages;
        PageSwiper->UpdateDot();
    }
}

void pfb_LevelUnlockReward::WireButtons() {
    if (btnClose)
        btnClose->OnClick().AddListener([this] {
            ActiveNormalPopup(false);
            // During a running level, closing just returns to the game; after a win the state is
            // END, and closing the list is also what moves the game on.
            if (game_flow::State() == GAME_STATE::END) NextLevel();
        });
    if (btnCloseAndNextLevel)
        btnCloseAndNextLevel->OnClick().AddListener([this] {
            ActiveNormalPopup(false);
            NextLevel();
        });
    // Claiming the prize in the preview brings the list in.
    if (PreviewPopup)
        for (LevelPrizeItemUI* tile : {PreviewPopup->ItemPreview_Weapon, PreviewPopup->ItemPreview_Coin,
                                       PreviewPopup->Item_CoinEveryLevel})
            if (tile && tile->btnReceive)
                tile->btnReceive->OnClick().AddListener([this] { DoAnimAfterReceivingFirstGift(); });
}

void pfb_LevelUnlockReward::ActiveNormalPopup(const bool active) {
    UIBehavior::ActiveNormalPopup(active);
    UIManager* screens = Locator::Get<UIManager>();
    pfb_Gameplay* hud = screens ? screens->pfb_Gameplay.Get() : nullptr;
    if (active) {
        if (TF_Title) engine::TweenScale(*TF_Title, 1.0f, 0.4f).From(0.0f);
        if (hud) hud->CheckNotificationBag();
    } else if (hud) {
        // A received knife may now be upgradable.
        hud->CheckNotificationBag();
    }
}

bool pfb_LevelUnlockReward::ShowPopupVer2() {
    if (game_flow::Mode() != GAME_MODE::NORMAL_MODE) return false;
    std::vector<LevelPrizeData>* prizes = PrizeList();
    if (!prizes || !PreviewPopup) return false;
    const int level = CurrentLevel();
    // Taken by reference, so `&prize` is the table's own record and stays valid after this
    // returns. A prize already received is passed over, and the false at the end lets the win
    // sequence go to the next level itself.
    for (const LevelPrizeData& prize : *prizes) {
        if (prize.LevelUnlock != level || prize.IsReceived) continue;
        PreviewPopup->Setup(&prize, false);
        ActivePreview(true);
        return true;
    }
    return false;
}

void pfb_LevelUnlockReward::PopButton(engine::Button* button, const float delay) {
    if (!button) return;
    engine::Transform& transform = button->GetGameObject().GetTransform();
    engine::KillTweens(transform);
    button->GetGameObject().SetActive(true);
    transform.SetLocalScale({0.0f, 0.0f, 1.0f});
    // The buttons' art is drawn at 2.5 times their size on screen.
    engine::TweenScale(transform, 0.4f, 0.8f).SetDelay(delay);
}

// Chooses between the two views; false means the list, not a closed panel, so both branches end by
// opening it. The button to the next level starts hidden in both, as only
// DoAnimAfterReceivingFirstGift brings it in.
void pfb_LevelUnlockReward::ActivePreview(const bool active) {
    if (active) {
        SetActive(PreviewPopup, true);
        if (PreviewPopup) {
            engine::Transform& preview = PreviewPopup->GetGameObject().GetTransform();
            preview.SetLocalScale({0.0f, 0.0f, 1.0f});
            engine::TweenScale(preview, 1.0f, 0.4f).SetDelay(0.4f);
        }
        SetActive(Popup, false);
        SetActive(DotZone, false);
        SetActive(btnClose, false);
    } else {
        SetActive(PreviewPopup, false);
        SetActive(Popup, true);
        SetActive(DotZone, true);
        PopButton(btnClose, 1.35f);
    }
    SetActive(btnCloseAndNextLevel, false);
    ActiveNormalPopup(true);
}

void pfb_LevelUnlockReward::DoAnimAfterReceivingFirstGift() {
    if (PreviewPopup) {
        // Copied now, as CurrentData may point elsewhere once the shrink ends half a second later.
        const int level = PreviewPopup->CurrentData ? PreviewPopup->CurrentData->LevelUnlock : 0;
        engine::Transform& preview = PreviewPopup->GetGameObject().GetTransform();
        engine::TweenScale(preview, 0.0f, 0.5f).SetEase(engine::Ease::Linear).OnComplete([this, level] {
            SetActive(PreviewPopup, false);
            SetActive(DotZone, true);
            EventHandler::ExecuteEvent(EventID::m_Update_After_Receiving_Gift_LevelUnLock, level);
        });
    }
    const engine::ObjectRef<pfb_LevelUnlockReward> self(this);
    // Starts 0.6 s after the claim, just after the 0.5 s shrink, so the list does not appear over
    // the preview. The ObjectRef lets the call notice that the panel was destroyed in between.
    GetRuntime().Tweens().DelayedCall(0.6f, [self] {
        pfb_LevelUnlockReward* panel = self.Get();
        if (!panel) return;
        SetActive(panel->Popup, true);
        SetActive(panel->btnClose, false);
        PopButton(panel->btnCloseAndNextLevel, 1.3f);
        auto* rect =
            panel->Popup ? panel->Popup->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
        if (!rect || !panel->PageSwiper) return;
        // The list (the pager's object) slides in from the right to the page of the level. Once there,
        // the pager takes that page as its own, so its dots and the next drag start from where the list
        // stands rather than jumping back to the page it held before.
        const int page = panel->GetSnapPage();
        // Page 3 with a width of 720 gives x = 720 * (1 - 3) = -1440, so a list standing at 0
        // travels from 5000 to -1440.
        const engine::Vec2 snap = panel->PageSwiper->GetRectPosSnap(page);
        rect->SetAnchoredPosition({rect->AnchoredPosition().x + kSlideDistance, rect->AnchoredPosition().y});
        engine::TweenAnchoredPosition(*rect, snap, 1.5f)
            .SetEase(engine::Ease::OutQuint)
            .OnComplete([self, page] {
                if (pfb_LevelUnlockReward* done = self.Get())
                    if (done->PageSwiper) done->PageSwiper->SnapAtPageIndex(page);
            });
    });
}

// The page, counted from 1, of the first prize for the current level: index 4 gives 4 / 3 + 1 = 2.
// With no match, -1 / 3 truncates to 0, so the answer is page 1.
int pfb_LevelUnlockReward::GetSnapPage() const {
    const std::vector<LevelPrizeData>* prizes = PrizeList();
    const int level = CurrentLevel();
    int index = -1;
    if (prizes)
        for (std::size_t i = 0; i < prizes->size(); ++i)
            if ((*prizes)[i].LevelUnlock == level) {
                index = static_cast<int>(i);
                break;
            }
    return index / kTilesPerPage + 1;
}

void pfb_LevelUnlockReward::SnapAndShowPopup() {
    ActiveNormalPopup(true);
    const std::vector<LevelPrizeData>* prizes = PrizeList();
    const int level = CurrentLevel();
    if (prizes)
        for (std::size_t i = 0; i < prizes->size(); ++i)
            if ((*prizes)[i].LevelUnlock + 1 == level && !(*prizes)[i].IsReceived) {
                if (PageSwiper) PageSwiper->SnapAtPageIndex(static_cast<int>(i) / kTilesPerPage + 1);
                return;
            }
    ActiveNormalPopup(false);
}

void pfb_LevelUnlockReward::ShowLevelCoinPopup() {
    ActiveNormalPopup(true);
    SetActive(PreviewPopup, true);
    if (PreviewPopup) {
        engine::Transform& preview = PreviewPopup->GetGameObject().GetTransform();
        preview.SetLocalScale({0.0f, 0.0f, 1.0f});
        engine::TweenScale(preview, 1.0f, 0.8f).SetDelay(0.8f);
    }
    SetActive(Popup, false);
    SetActive(DotZone, false);
    SetActive(btnClose, false);
    // Kept in a member because the preview stores a pointer to it; a local would be gone when this
    // returns. Each call overwrites the previous gift.
    m_LevelCoinPrize = {
        CurrentLevel(), LevelPrizeData::kCoinPrizeId,
        TableRandom().Range(GameController::kBonusCoinsMin, GameController::kBonusCoinsMax + 1), false};
    if (PreviewPopup) PreviewPopup->Setup(&m_LevelCoinPrize, true);
}

void pfb_LevelUnlockReward::ResetLevel() {
    std::vector<LevelPrizeData>* prizes = PrizeList();
    if (!prizes) return;
    const int oldLevel = CurrentLevel();
    for (std::size_t i = 0; i < ListLevelPrizeItemUI.size(); ++i) {
        LevelPrizeItemUI* tile = ListLevelPrizeItemUI[i];
        // Stops at the first tile above the current level, which relies on tiles running in
        // ascending level order: at level 6, tiles for 5 and 6 are reset and the one for 7 ends
        // the loop.
        if (!tile || !tile->BigData || oldLevel < tile->BigData->LevelUnlock) break;
        const LevelPrizeData fresh{tile->BigData->LevelUnlock, LevelPrizeData::kCoinPrizeId, kResetCoins,
                                   false};
        // Found by value, since tiles that could not be made are left out of the list and its
        // index need not match the table's. `fresh` is built before the record is overwritten, as
        // BigData may point at that very record.
        auto same = std::find(prizes->begin(), prizes->end(), *tile->BigData);
        if (same == prizes->end()) continue;
        LevelPrizeData* record = &*same;
        const bool wasCoin = record->IsCoinPrize();
        *record = fresh;
        if (!wasCoin) {
            engine::GameObject& old = tile->GetGameObject();
            engine::GameObject* page =
                old.GetTransform().Parent() ? &old.GetTransform().Parent()->GetGameObject() : nullptr;
            LevelPrizeItemUI* coin = page ? MakeTile(*record, *page) : nullptr;
            if (coin) {
                // Takes the old tile's place among its siblings, so the prize keeps its spot on
                // the page; the knife tile stays there switched off, and the list now refers to
                // the new tile.
                coin->GetGameObject().SetSiblingIndex(old.SiblingIndex());
                old.SetActive(false);
                old.SetName("Replaced");
                ListLevelPrizeItemUI[i] = coin;
                tile = coin;
            }
        }
        tile->UpdateUI();
        // Done after UpdateUI, so that the button ends hidden whatever the refresh did.
        if (tile->btnReceive) tile->btnReceive->GetGameObject().SetActive(false);
    }
}
