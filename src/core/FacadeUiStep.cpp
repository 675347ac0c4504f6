// The screen step of the start-up, kept apart so the screens can wire it without touching the rest.
#include "core/Facade.h"

#if __has_include("ui/UIManager.h")
#include "ui/UIManager.h"
#define BLADESPIN_HAS_UI_MANAGER 1
#endif

void Facade::CreateUIManager() {
#ifdef BLADESPIN_HAS_UI_MANAGER
    GetScene().CreateObject("UIManager").AddComponent<UIManager>();
    UIManager::Instance()->Initialize();
#else
    // No screens in this build yet: the game starts without panels.
    spdlog::warn("No UIManager in this build: the game starts without screens");
#endif
}
