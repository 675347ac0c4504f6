// The screen step of the start-up: the UIManager object, then every panel.
#include "core/Facade.h"
#include "ui/UIManager.h"

void Facade::CreateUIManager() {
    GetScene().CreateObject("UIManager").AddComponent<UIManager>();
    if (UIManager* manager = UIManager::Instance()) manager->Initialize();
}
