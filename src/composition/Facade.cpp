#include "composition/Facade.h"

#include <filesystem>
#include <system_error>

#include "composition/GameManager.h"
#include "composition/SaveWatcher.h"
#include "composition/ScreenBindings.h"
#include "core/AssetsManager.h"
#include "core/IFacade.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "ui/UIManager.h"
#include "ui/popups/pfb_Message.h"
#include "ui/tutorial/TutorialController.h"

void Facade::Awake() {
    GetTime().SetTargetFrameRate(kTargetFrameRate);
    MonoSingleton<Facade>::Awake();
    if (!IsRegisteredInstance()) return;
    ClearStaleFiles();
    CreatePlayerData();
    BindServices();
    if (ConfigController)
        ConfigController->Setup();
    else
        spdlog::error("Facade has no ConfigController: the knife and prize tables are not set up");
    StopIfUnplayable();
}

void Facade::Start() {
    if (IsRegisteredInstance() && !m_Unplayable) Initialize();
}

// Authored tables that cannot be played (no knife, a level without knives, ...) stop the start-up here,
// each fault already named with its file, rather than a game that starts and can never be won.
void Facade::StopIfUnplayable() {
    if (!ConfigController || ConfigController->UnplayableFaults().empty()) return;
    m_Unplayable = true;
    spdlog::critical("The game stops: {} fault(s) in its authored tables, the first: {}",
                     ConfigController->UnplayableFaults().size(), ConfigController->UnplayableFaults().front());
    GetRuntime().RequestExit(kUnplayableExitCode);
}

// Only a true first install counts: no "BundleVersion" in a store that was not restored from a damaged
// profile (the profile's load writes it, so this runs once per installation). A profile that could not
// be read says nothing about the saves beside it, so they are kept. Missing files are skipped silently.
void Facade::ClearStaleFiles() {
    engine::PlatformServices& platform = GetRuntime().Platform();
    if (platform.preferences->WasRestored()) {
        spdlog::warn("The profile was restored from a damaged store; the saved files are kept");
        m_ProfileRestored = true;
        return;
    }
    if (platform.preferences->HasKey(::PlayerData::kBundleVersionKey)) return;
    for (const std::string_view file : kStaleFiles) {
        const auto path = platform.dataFolder.PathOf(file);
        if (!path) continue;
        std::error_code error;
        if (std::filesystem::remove(*path, error))
            spdlog::info("First start: removed the stale file {}", file);
        if (error) spdlog::error("First start: could not remove {}: {}", file, error.message());
    }
}

void Facade::CreatePlayerData() {
    engine::GameObject& holder = GetScene().CreateObject("PlayerData");
    PlayerData = &holder.AddComponent<::PlayerData>();
}

void Facade::BindServices() {
    Locator::Bind<IFacade>(*this, *this);
    Locator::Bind<IRatePrompt>(m_RatePromptLink, *this);
    Locator::Bind<INextLevel>(m_NextLevelLink, *this);
    if (SplashSceneIos) Locator::Bind<ISplashScreen>(*SplashSceneIos, *SplashSceneIos);
    if (RatePrompt) Locator::Bind<IStoreReview>(*RatePrompt, *RatePrompt);
    if (PlayerData) Locator::Bind<::PlayerData>(*PlayerData, *PlayerData);
    if (ConfigController) Locator::Bind<::ConfigController>(*ConfigController, *ConfigController);
    if (AssetsManager) Locator::Bind<::AssetsManager>(*AssetsManager, *AssetsManager);
}

void Facade::CreateUIManager() {
    GetScene().CreateObject("UIManager").AddComponent<UIManager>();
    UIManager* manager = Locator::Get<UIManager>();
    if (!manager) return;
    manager->Initialize();
    BindScreens(*manager);
    if (m_ProfileRestored && manager->pfb_Message) manager->pfb_Message->ShowToast(kProfileRestoredText, {});
}

void Facade::CreateTutorialController() {
    TutorialController = &GetScene().CreateObject("TutorialController").AddComponent<::TutorialController>();
    Locator::Bind<::TutorialController>(*TutorialController, *TutorialController);
    Locator::Bind<ITutorialDriver>(*TutorialController, *TutorialController);
}

void Facade::Initialize() {
    engine::Resources& resources = GetRuntime().GetResources();
    resources.Instantiate("CreateController");
    CreateUIManager();
    CreateTutorialController();
    if (engine::GameObject* manager = resources.Instantiate("GameManager")) {
        GameManager = manager->GetComponent<::GameManager>();
        if (!GameManager) spdlog::error("The prefab \"GameManager\" has no GameManager component");
    }
    resources.Instantiate("ObjectPooling");
    GetGameObject().AddComponent<SaveWatcher>();
    // The game runs a single scene, so nothing needs to be kept across scene loads.
}

void Facade::Vibrate() const {
    if (!PlayerData || PlayerData->VibrateState() != ::PlayerData::kSwitchOn) return;
    GetRuntime().Platform().haptics->PlayPulse(kVibrateIntensity, kVibrateSeconds);
}

const engine::SpriteRef* Facade::GetSpriteUI(const std::string_view key) const {
    return AssetsManager ? AssetsManager->GetSpriteUI(key) : nullptr;
}
