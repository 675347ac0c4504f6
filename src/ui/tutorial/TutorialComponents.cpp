/*
 * Registers the tutorial panel and its controller under their string names, so the names must
 * match those used to look them up.
 */
#include "ui/tutorial/TutorialComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/tutorial/TutorialController.h"
#include "ui/tutorial/pfb_TutorialPanel.h"

void RegisterTutorialComponents(engine::ComponentRegistry& registry) {
    registry.Register<pfb_TutorialPanel>("pfb_TutorialPanel");
    registry.Register<TutorialController>("TutorialController");
}
