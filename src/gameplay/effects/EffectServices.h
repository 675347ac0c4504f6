#pragma once

class GameController;
class pfb_ShowEffect;

// How the knives and the effect services reach the running level and the effect overlay: the running
// game's (through the GameManager and the UIManager), else the first one in the scene; none when there
// is none (callers then skip the call).
GameController* CurrentLevelController();
pfb_ShowEffect* EffectOverlay();
