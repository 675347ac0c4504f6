/*
 * Pays a coin reward and flies the coin images to the HUD counter. ShowFxCoin settles an earlier
 * flight, fills m_InFlight with each image's share, credits the profile and then starts the
 * tweens. Land zeroes one share at a time and refreshes the HUD, so the number climbs as coins
 * arrive. InitPoses, m_StartRotations, m_Coins and m_InFlight run parallel to ListCoins, and one
 * index means the same coin in all of them.
 */
#include "ui/effects/ShowFXCoin.h"

#include <algorithm>
#include <limits>

#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/pfb_Gameplay.h"

namespace {

engine::RectTransform* RectOf(const engine::Transform& coin) {
    return coin.GetGameObject().GetComponent<engine::RectTransform>();
}

}  // namespace

std::int32_t ShowFXCoin::ShareOf(const std::int32_t coin, const int count, const int index) {
    if (count <= 0) return 0;
    // Integer division truncates toward zero, as the share rule asks.
    const std::int32_t each = coin / count;
    // For 10 coins over 3 images, each is 3: the first two carry 3 and the last carries 10 - 2 * 3
    // = 4. For 2 coins over 5 images the first four carry 0 and the last carries 2.
    return index < count - 1 ? each : coin - (count - 1) * each;
}

void ShowFXCoin::Start() {
    RecordInitPoses();
}

void ShowFXCoin::RecordInitPoses() {
    InitPoses.clear();
    m_StartRotations.clear();
    m_Coins.clear();
    for (engine::Transform* coin : ListCoins) {
        engine::Vec3 place{};
        float rotation = 0.0f;
        // A null entry keeps zero values but still takes a slot in each list, or the indexes after
        // it would shift.
        if (coin) {
            engine::RectTransform* rect = RectOf(*coin);
            place = rect ? rect->AnchoredPosition3D() : coin->LocalPosition();
            rotation = coin->LocalRotation();
        }
        InitPoses.push_back(place);
        // A checked reference beside the raw pointer in ListCoins; OnDestroy uses it to reach only
        // the coins that still exist.
        m_Coins.emplace_back(coin ? &coin->GetGameObject() : nullptr);
        m_StartRotations.push_back(rotation);
    }
    m_InFlight.assign(ListCoins.size(), 0);
}

void ShowFXCoin::PutAtStart(const int index) {
    engine::Transform& coin = *ListCoins[static_cast<std::size_t>(index)];
    // Killed first, or a tween still running would pull the coin away from the pose set below. The
    // index must name a coin that is not null.
    engine::KillTweens(coin);
    const engine::Vec3 place = InitPoses[static_cast<std::size_t>(index)];
    if (engine::RectTransform* rect = RectOf(coin))
        rect->SetAnchoredPosition3D(place);
    else
        coin.SetLocalPosition(place);
    coin.SetLocalRotation(m_StartRotations[static_cast<std::size_t>(index)]);
    // Scale 0 keeps the coin unseen until its own pop starts, which for later coins is after their
    // stagger.
    coin.SetLocalScale({0.0f, 0.0f, 1.0f});
}

engine::Vec3 ShowFXCoin::CounterPosition(const int index) const {
    UIManager* screens = Locator::Get<UIManager>();
    pfb_Gameplay* hud = screens ? screens->pfb_Gameplay.Get() : nullptr;
    if (hud && hud->CoinText) return hud->CoinText->GetTransform().Position();
    // No counter on screen: the coin pops and shrinks where it starts.
    return ListCoins[static_cast<std::size_t>(index)]->Position();
}

void ShowFXCoin::ShowFxCoin(const int coin, const bool isShowAds, const bool credit) {
    // The coins of a flight still under way reach the counter now, before their images restart.
    LandAllAtOnce();
    // A call that comes before Start finds no poses yet and records them here, before any coin has
    // moved. This also sizes m_InFlight for the loop below.
    if (InitPoses.size() != ListCoins.size()) RecordInitPoses();
    m_Profile = Profile();
    const int count = static_cast<int>(ListCoins.size());
    // The shares are set before the credit, so the counter the credit refreshes leaves them out.
    for (int i = 0; i < count; ++i) m_InFlight[static_cast<std::size_t>(i)] = ShareOf(coin, count, i);
    // An amount of 0 leaves the balance alone but still refreshes the counter, which must now
    // leave out the shares just set.
    Credit(credit ? coin : 0);
    for (int i = 0; i < count; ++i)
        if (ListCoins[static_cast<std::size_t>(i)]) PutAtStart(i);
    const engine::Vec3 target = CounterPosition(0);
    for (int i = 0; i < count; ++i) {
        if (!ListCoins[static_cast<std::size_t>(i)]) {
            // A missing image has no tween to land it, so its share lands now; otherwise the
            // counter would stay short by that amount.
            Land(i, false);
            continue;
        }
        // With 5 images, 0 to 3 clink on landing, and 4 does so only with isShowAds.
        const bool clink = i < count - 1 || isShowAds;
        FlyCoin(i, target, kStagger * static_cast<float>(i), clink);
    }
}

// Coin 2 has a delay of 0.2 s: it pops until 0.5 s, leaves at 0.7 s, lands at 1.5 s and ends its
// shrink at 1.7 s, so the share counts slightly before the image is fully gone.
void ShowFXCoin::FlyCoin(const int index, const engine::Vec3 target, const float delay, const bool clink) {
    engine::Transform& coin = *ListCoins[static_cast<std::size_t>(index)];
    engine::TweenScale(coin, 1.0f, kPopSeconds).SetDelay(delay).SetEase(engine::Ease::OutBack);
    const float flyAt = delay + kFlyDelay;
    engine::TweenPosition(coin, target, kFlySeconds)
        .SetDelay(flyAt)
        .SetEase(engine::Ease::InBack)
        // The coins' tweens go with this component (OnDestroy), so `this` is alive whenever this runs;
        // the small capture is stored without an allocation.
        .OnComplete([this, index, clink] { Land(index, clink); });
    engine::TweenLocalRotation(coin, 0.0f, kTurnSeconds).SetDelay(flyAt).SetEase(engine::Ease::Flash);
    engine::TweenScale(coin, 0.0f, kShrinkSeconds).SetDelay(flyAt).SetEase(engine::Ease::InCirc);
}

void ShowFXCoin::Land(const int index, const bool clink) {
    // Cleared before the refresh, because the counter leaves out whatever m_InFlight still holds.
    m_InFlight[static_cast<std::size_t>(index)] = 0;
    RefreshCounter();
    if (clink) SoundManager::Play(SoundManager::SoundType::COIN_COLLECTION);
}

std::int32_t ShowFXCoin::CoinsInFlight() const {
    std::int32_t total = 0;
    for (const std::int32_t share : m_InFlight) total += share;
    return total;
}

void ShowFXCoin::LandAllAtOnce() {
    if (CoinsInFlight() == 0) return;
    for (std::int32_t& share : m_InFlight) share = 0;
    RefreshCounter();
}

// Saturates rather than overflows: a balance at the top of the range stays there.
void ShowFXCoin::Credit(const std::int32_t amount) {
    PlayerData* profile = Profile();
    if (!profile) return;
    if (amount == 0) {
        RefreshCounter();
        return;
    }
    // Added in 64 bits, since a 32-bit sum would overflow before the clamp could act: 2147483647 +
    // 5 is cut back to 2147483647.
    const std::int64_t sum = std::int64_t{profile->Coin()} + amount;
    profile->SetCoin(static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

void ShowFXCoin::RefreshCounter() const {
    const UIManager* screens = Locator::Get<UIManager>();
    if (pfb_Gameplay* hud = screens ? screens->pfb_Gameplay.Get() : nullptr) hud->ShowCoins();
}

// Uses the remembered profile while it still resolves and looks it up again otherwise; the result
// can be null, so Credit checks it.
PlayerData* ShowFXCoin::Profile() {
    if (PlayerData* profile = m_Profile.Get()) return profile;
    m_Profile = Locator::Get<PlayerData>();
    return m_Profile.Get();
}

void ShowFXCoin::OnDestroy() {
    for (std::int32_t& share : m_InFlight) share = 0;
    // The coins may be gone already (children are torn down first); their tweens died with them.
    for (const engine::ObjectRef<engine::GameObject>& coin : m_Coins)
        if (engine::GameObject* alive = coin.Get()) engine::KillTweens(alive->GetTransform());
}
