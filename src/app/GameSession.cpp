/*
 * Sets up one run of the game in layers: platform services on the data folder, a runtime that
 * takes them over, services on top of the runtime, and a renderer last. The renderer comes from a
 * window, from an offscreen surface, or later through AttachWindow, and Boot then fills the scene
 * that Frame steps. Shutdown and Kill both leave the runtime pointer null, so Frame and
 * SaveScreenshot may only be called before either of them.
 */
#include "app/GameSession.h"

#include <spdlog/spdlog.h>

#include "app/DemoScene.h"
#include "app/StartScene.h"
#include "engine/platform/AssetRoot.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/render/RasterCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/InputSystem.h"

namespace app {

namespace {
engine::PlatformServices MakePlatform(const engine::DataFolder& folder, bool headless) {
    engine::PlatformServices platform = engine::PlatformServices::CreateDefault(folder);
    if (headless) {
        // A headless run never rumbles a controller or opens a browser; it records what it would do.
        platform.haptics = std::make_unique<engine::RecordingHaptics>();
        platform.urlOpener = std::make_unique<engine::RecordingUrlOpener>();
    }
    return platform;
}
}  // namespace

GameSession::GameSession(const SessionConfig& config, engine::Window* window, const bool awaitWindow)
    : m_Config(config) {
    engine::DataFolder folder = engine::DataFolder::Open(config.dataDir, config.settings.folderName);
    // The opened folder's root is kept, because config.dataDir is optional and may name no folder
    // at all.
    m_DataDir = folder.GetRoot();
    engine::RuntimeOptions options;
    options.seed = config.seed;
    options.headless = config.headless;
    options.assetsDir = config.assetsDir;
    options.dataDir = m_DataDir;
    options.app = config.settings;
    m_Runtime = std::make_unique<engine::Runtime>(options, MakePlatform(folder, config.headless));
    m_Runtime->Input().SetSafeInsets(config.safeInsets);
    m_Services = std::make_unique<ServiceHost>(*m_Runtime, config.services);
    // A given window wins over awaitWindow; with neither, the session gets an offscreen renderer
    // of the configured size, 540 x 960 by default.
    if (window) {
        AttachWindow(*window);
    } else if (!awaitWindow) {
        m_Runtime->SetRenderer(engine::Renderer::CreateOffscreen(config.assetsDir,
                                                                 static_cast<int>(config.headlessOutput.x),
                                                                 static_cast<int>(config.headlessOutput.y)));
        // Frame then skips drawing, which is why SaveScreenshot has to ask for a picture itself.
        m_Runtime->SetRenderEveryFrame(false);
        // Layouts are right from the first frame, before anything was drawn.
        engine::CameraView view;
        view.outputSize = config.headlessOutput;
        m_Runtime->Input().SetView(view);
    }
}

void GameSession::AttachWindow(engine::Window& window) {
    m_Runtime->SetRenderer(engine::Renderer::CreateForWindow(
        window, m_Config.assetsDir, engine::RasterCache::DefaultDirectory(m_Config.settings.folderName)));
    engine::CameraView view;
    view.outputSize = window.PixelSize();
    m_Runtime->Input().SetView(view);
}

GameSession::~GameSession() {
    // After Shutdown or Kill the pointer is null, so a killed session does not get the quit step
    // here after all.
    if (m_Runtime) Shutdown();
}

void GameSession::Boot() {
    if (m_Config.demoScene)
        BuildDemoScene(*m_Runtime);
    else
        BuildStartScene(*m_Runtime);
}

void GameSession::Shutdown() {
    if (!m_Runtime) return;
    m_Runtime->Quit();
    // The services were built on a reference to the runtime, so they must go while it still
    // exists.
    m_Services.reset();
    m_Runtime.reset();
}

void GameSession::Kill() {
    if (!m_Runtime) return;
    // Abandon takes the place of Quit; the order of release stays the same.
    m_Runtime->Abandon();
    m_Services.reset();
    m_Runtime.reset();
}

void GameSession::Frame(float seconds) {
    m_Runtime->Frame(seconds);
}

bool GameSession::SaveScreenshot(const std::filesystem::path& file) {
    engine::Renderer* renderer = m_Runtime->GetRenderer();
    if (!renderer) {
        spdlog::error("No renderer for a screenshot");
        return false;
    }
    // Offscreen frames are not drawn as they pass, so the current one is drawn now.
    if (renderer->IsOffscreen()) m_Runtime->RenderNow();
    return renderer->SaveScreenshot(file);
}

std::filesystem::path DefaultAssetsDir() {
    return engine::AssetRoot::ForThisProgram(GameSettings().folderName);
}

}  // namespace app
