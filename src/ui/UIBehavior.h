#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Canvas;
}

// Base of every screen panel: a self-contained canvas shown and hidden by switching the canvas
// component, never the object, so a hidden panel keeps its state, its routines and its event handlers.
// Every show refreshes the panel through UpdateUI.
class UIBehavior : public engine::Component {
public:
    // Turns this canvas on or off; turning it on refreshes the panel afterwards. The show/hide
    // operation the whole game uses.
    virtual void ActiveNormalPopup(bool active);
    // Hides every panel first (UIManager.DeactivateAllPopup), then turns this canvas on or off.
    virtual void ActivePopup(bool active);
    // Refreshes texts and buttons from the current data; empty here.
    virtual void UpdateUI() {}
    // Points the canvas at the scene's main camera.
    virtual void SetUpCamera();

    // True while the canvas is on: the panel is "open".
    bool IsShown() const;

    engine::Canvas* CanvasComponent = nullptr;

protected:
    // Finds the canvas on the panel's object, then SetUpCamera(). Overrides call this first.
    void Awake() override;
    // Panels are never switched off as objects, so this runs once, at creation.
    void OnEnable() override;
};
