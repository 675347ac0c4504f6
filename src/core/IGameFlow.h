#pragma once

#include "core/GameEnums.h"

// The two global switches of a run, as every layer reads and sets them: the game-flow state (may the
// player throw, is a level being introduced, has it ended) and the game mode (which level table is in
// force). The game manager answers for it; reach it with Locator::Get<IGameFlow>().
class IGameFlow {
public:
    virtual ::GAME_STATE GAME_STATE() const = 0;
    virtual void SetGAME_STATE(::GAME_STATE value) = 0;
    virtual ::GAME_MODE GAME_MODE() const = 0;
    virtual void SetGAME_MODE(::GAME_MODE value) = 0;

protected:
    ~IGameFlow() = default;
};

// The running game's flow as plain values, for the many callers that only read or set it: DEFAULT and
// NORMAL_MODE while no game flow runs, and a set is then skipped.
namespace game_flow {

::GAME_STATE State();
::GAME_MODE Mode();
void SetState(::GAME_STATE state);

}  // namespace game_flow
