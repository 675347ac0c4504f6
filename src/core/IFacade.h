#pragma once

#include <string_view>

#include "engine/resources/AssetRefs.h"
#include "engine/routine/Routine.h"

// What the layers below the start-up facade ask of it. Reach it with Locator::Get<IFacade>().
class IFacade {
public:
    // Every knife the level controller spawns deals 1000 while this is on (a debug aid).
    virtual bool IsHackMode() const = 0;
    virtual void SetIsHackMode(bool value) = 0;
    // One short haptic pulse when the profile's vibration switch is on.
    virtual void Vibrate() const = 0;
    // The UI sprite of that key; none when unknown.
    virtual const engine::SpriteRef* GetSpriteUI(std::string_view key) const = 0;
    // Runs a routine on the root singleton, so hiding or switching off the screen that started it does
    // not stop it (the pagers' glides).
    virtual void StartGlobalRoutine(engine::Routine routine) = 0;

protected:
    ~IFacade() = default;
};
