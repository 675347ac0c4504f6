#pragma once

namespace engine {

class ComponentRegistry;

// Registers every UI component with its authored fields: RectTransform, Canvas, CanvasScaler, Image,
// Text, TouchArea, CanvasGroup, RectMask, Button, PressButton, Toggle, GridLayoutGroup,
// HorizontalLayoutGroup, VerticalLayoutGroup, ScrollPager.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
