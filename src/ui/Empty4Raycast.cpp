#include "ui/Empty4Raycast.h"

void Empty4Raycast::DrawGraphic(engine::RenderContext& /*context*/, const engine::UiDrawArgs& /*args*/) {
    // Nothing to draw: the rect only catches touches.
}
