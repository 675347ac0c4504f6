/*
 * Ties UI component types to the string names they are registered under, all in one call on the
 * caller's registry. A new component needs both its include and a line in this function. The names
 * are plain strings, so renaming a class leaves its registered name unchanged until the string is
 * edited too.
 */
#include "engine/ui/UiComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressButton.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollPager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchArea.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    // TouchArea declares no fields of its own; its DeclareFields is the one inherited from
    // Graphic.
    registry.Register<TouchArea>("TouchArea");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<RectMask>("RectMask");
    registry.Register<Button>("Button");
    registry.Register<PressButton>("PressButton");
    registry.Register<Toggle>("Toggle");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<ScrollPager>("ScrollPager");
    // The class comes from SafeArea.h; its registered name follows the class, not the header.
    registry.Register<SafeAreaOffset>("SafeAreaOffset");
}

}  // namespace engine
