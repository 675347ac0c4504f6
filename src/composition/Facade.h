#pragma once

#include <string_view>

#include "composition/NextLevelLink.h"
#include "composition/RatePromptLink.h"
#include "core/IFacade.h"
#include "core/MonoSingleton.h"
#include "engine/resources/AssetRefs.h"
#include "ui/rating/pfb_RatePrompt.h"
#include "ui/splash/SplashScreenIOS.h"

class PlayerData;
class ConfigController;
class GameManager;
class AssetsManager;
class TutorialController;

// The root service: brings the game up in a fixed order and then gives every part its way to the
// profile, the tables, the game-flow owner and the UI sprites.
//
// Wake-up: target frame rate 60; the singleton wake-up; on the first start of an installation (no
// "BundleVersion" in the store) the stale files "UserKnifeConfig", "LevelPrizeConfig" and
// "RewardChallengeModePath" are deleted; the profile object "PlayerData" is created (its load writes
// "BundleVersion"); ConfigController.Setup(). First frame (Initialize): the "CreateController" pools,
// the UIManager with its panels, the "GameManager" (kept in the field) and the "ObjectPooling" pool.
class Facade : public MonoSingleton<Facade>, public IFacade {
public:
    // Registering this class needs the complete ConfigController and AssetsManager.
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("ConfigController", &Facade::ConfigController)
            .Add("AssetsManager", &Facade::AssetsManager)
            .Add("isHackMode", &Facade::isHackMode)
            .Add("SplashSceneIos", &Facade::SplashSceneIos)
            .Add("RatePrompt", &Facade::RatePrompt);
    }

    // The files a first start of an installation deletes, in this order.
    static constexpr std::string_view kStaleFiles[] = {"UserKnifeConfig", "LevelPrizeConfig",
                                                       "RewardChallengeModePath"};
    static constexpr int kTargetFrameRate = 60;
    // The run's exit code when the authored tables cannot be played.
    static constexpr int kUnplayableExitCode = 3;
    static constexpr std::string_view kProfileRestoredText = "Progress restored from a damaged save";
    // The short pulse of Vibrate().
    static constexpr float kVibrateIntensity = 0.6f;
    static constexpr float kVibrateSeconds = 0.04f;

    // One short haptic pulse when the profile's vibration switch is on (1); else nothing.
    void Vibrate() const override;
    // The UI sprite of that key from the AssetsManager; none when unknown (or no AssetsManager).
    const engine::SpriteRef* GetSpriteUI(std::string_view key) const override;
    void StartGlobalRoutine(engine::Routine routine) override { StartRoutine(std::move(routine)); }
    bool IsHackMode() const override { return isHackMode; }
    void SetIsHackMode(const bool value) override { isHackMode = value; }

    // The start-up of the first frame; see the class comment.
    void Initialize();

    // Created at wake-up.
    ::PlayerData* PlayerData = nullptr;
    // Created at the first frame.
    ::GameManager* GameManager = nullptr;
    // Authored.
    ::ConfigController* ConfigController = nullptr;
    ::AssetsManager* AssetsManager = nullptr;
    // Every knife the level controller spawns deals 1000 while this is on (a debug aid).
    bool isHackMode = false;
    // The loading screen; the remote settings release it.
    SplashScreenIOS* SplashSceneIos = nullptr;
    // The platform's rating prompt (on desktop an in-game one).
    pfb_RatePrompt* RatePrompt = nullptr;
    // The tutorial driver, made at the first frame with the screens.
    ::TutorialController* TutorialController = nullptr;

protected:
    void Awake() override;
    void Start() override;

private:
    void ClearStaleFiles();
    void CreatePlayerData();
    void CreateUIManager();
    void CreateTutorialController();
    // Puts the profile, the tables, the sprite source and this facade in the locator.
    void BindServices();
    void StopIfUnplayable();

    RatePromptLink m_RatePromptLink;
    NextLevelLink m_NextLevelLink;
    // The store could not read the profile as it was: the player is told once the screens are up.
    bool m_ProfileRestored = false;
    bool m_Unplayable = false;
};
