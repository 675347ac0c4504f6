#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "gameplay/ITutorialDriver.h"

// The tutorial driver: enters a block of tutorial levels when the player's level reaches the next
// tutorial level, finishes the first tutorial level in slow motion, and starts the two click-throughs.
// Made and bound (ITutorialDriver) by the composition; reached with Locator::Get<TutorialController>().
//
// The slow motion never outlives its level: leaving the level ("deactive", raised by every restart) or
// this driver going away puts the time scale back to 1.
class TutorialController : public engine::Component, public ITutorialDriver {
public:
    static constexpr float kSlowTimeScale = 0.3f;
    static constexpr float kSlowSeconds = 2.0f;
    static constexpr float kHpZoneScale = 1.4f;
    static constexpr float kHpZoneTweenSeconds = 0.3f;

    // On every level build: true (tutorial mode set, "Tutorial Start!" shown, the level built after
    // the banner) when CurrentLevel equals LevelTutorialMode outside the tutorial.
    bool IsTutorialMode() override;
    // Tutorial level 1 won: time at 0.3 for 2 s of real time, the HP bar grown to 1.4 and back, then
    // the next level.
    void SlowLevel01();
    // 1 the upgrade tutorial, 2 the chest tutorial, anything else nothing.
    void Play(int Idx);

    bool SlowMotionRunning() const { return m_SlowRunning; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void EndSlowMotion();
    void OnDeactive();

    bool m_SlowRunning = false;
    engine::Tween m_SlowEnd;
};
