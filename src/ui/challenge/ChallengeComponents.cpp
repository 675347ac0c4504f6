/*
 * Ties the challenge screen's component classes to the string names under which the engine's
 * registry knows them.
 */
#include "ui/challenge/ChallengeComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/challenge/BonusModePopup.h"
#include "ui/challenge/UIChallange_BonusMode.h"
#include "ui/challenge/UIChallange_Item.h"
#include "ui/challenge/UI_ItemCoin.h"
#include "ui/challenge/pfb_Challenge.h"

void RegisterChallengeComponents(engine::ComponentRegistry& registry) {
    registry.Register<pfb_Challenge>("pfb_Challenge");
    // The strings are lookup keys, independent of the class names in the angle brackets. This
    // entry is spelled "Challange" and the four modes below "Challenge"; changing a string changes
    // the name the class is found by.
    registry.Register<UIChallange_BonusMode>("UIChallange_BonusMode");
    registry.Register<UIChallenge_GhostMode>("UIChallenge_GhostMode");
    registry.Register<UIChallenge_OrcMode>("UIChallenge_OrcMode");
    registry.Register<UIChallenge_SlimeMode>("UIChallenge_SlimeMode");
    registry.Register<UIChallenge_SolarSystemMode>("UIChallenge_SolarSystemMode");
    registry.Register<BonusModePopup>("BonusModePopup");
    registry.Register<UI_ItemCoin>("UI_ItemCoin");
}
