#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class PlayerData;

// The coin flight: a fixed set of coin images fly from their start places to the HUD's coin counter, and
// the counter rises by each coin's share as it lands.
//
// Coins are never lost: the whole amount is credited to the profile (and saved) before the first coin
// moves, so a kill at any moment keeps it; the flight only moves the counter shown, which reads the
// profile's coins less the shares still in the air.
class ShowFXCoin : public engine::Component {
public:
    // Coin i starts 0.1 s after coin i - 1.
    static constexpr float kStagger = 0.1f;
    static constexpr float kPopSeconds = 0.3f;
    // The flight to the counter starts this long after the coin's pop starts.
    static constexpr float kFlyDelay = 0.5f;
    static constexpr float kFlySeconds = 0.8f;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kShrinkSeconds = 1.0f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("ListCoins", &ShowFXCoin::ListCoins);
    }

    // The share of coin `index` of `count` coins paying `coin`: coin / count truncated for all but the
    // last, which carries the rest. The shares add up to `coin`.
    static std::int32_t ShareOf(std::int32_t coin, int count, int index);

    // Credits `coin` to the profile at once, then flies every coin to the counter; each raises the
    // counter by its share on landing and clinks (the last one only when isShowAds). Coins of an earlier
    // flight still in the air show at once.
    // With `credit` false the coins were credited already (a purchase ledger did it) and only fly.
    void ShowFxCoin(int coin, bool isShowAds, bool credit = true);

    // Shares of the current flight that have not landed yet.
    std::int32_t CoinsInFlight() const;

    // The coin images, authored.
    std::vector<engine::Transform*> ListCoins;
    // Each coin's start place, recorded at start-up in list order: its anchored position (its local
    // position when it has no rect), so a resized window keeps the coins where they were authored.
    std::vector<engine::Vec3> InitPoses;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RecordInitPoses();
    void PutAtStart(int index);
    engine::Vec3 CounterPosition(int index) const;
    void FlyCoin(int index, engine::Vec3 target, float delay, bool clink);
    void Land(int index, bool clink);
    // The coins still in the air reach the counter at once.
    void LandAllAtOnce();
    void Credit(std::int32_t amount);
    void RefreshCounter() const;
    PlayerData* Profile();

    // What each coin still carries; 0 once it landed.
    std::vector<std::int32_t> m_InFlight;
    std::vector<float> m_StartRotations;
    std::vector<engine::ObjectRef<engine::GameObject>> m_Coins;
    engine::ObjectRef<PlayerData> m_Profile;
};
