/*
 * Looks the bound game flow up anew on each call, so callers neither keep a pointer to it nor test
 * for its absence themselves.
 */
#include "core/IGameFlow.h"

#include "core/Locator.h"

namespace game_flow {

::GAME_STATE State() {
    const IGameFlow* flow = Locator::Get<IGameFlow>();
    return flow ? flow->GAME_STATE() : ::GAME_STATE::DEFAULT;
}

::GAME_MODE Mode() {
    const IGameFlow* flow = Locator::Get<IGameFlow>();
    return flow ? flow->GAME_MODE() : ::GAME_MODE::NORMAL_MODE;
}

void SetState(const ::GAME_STATE state) {
    if (IGameFlow* flow = Locator::Get<IGameFlow>()) flow->SetGAME_STATE(state);
}

}  // namespace game_flow
