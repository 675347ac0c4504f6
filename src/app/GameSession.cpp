#include "app/GameSession.h"

#include <SDL.h>

#include "app/StartScene.h"
#include "engine/platform/PlatformServices.h"

namespace app {

GameSession::GameSession(const SessionConfig& config) {
    engine::DataFolder folder = engine::DataFolder::Open(config.dataDir);
    m_DataDir = folder.GetRoot();
    engine::RuntimeOptions options;
    options.seed = config.seed;
    options.headless = config.headless;
    options.assetsDir = config.assetsDir;
    options.dataDir = m_DataDir;
    m_Runtime = std::make_unique<engine::Runtime>(options, engine::PlatformServices::CreateDefault(folder));
}

GameSession::~GameSession() {
    if (m_Runtime) Shutdown();
}

void GameSession::Boot() {
    BuildStartScene(*m_Runtime);
}

void GameSession::Shutdown() {
    if (!m_Runtime) return;
    m_Runtime->Quit();
    m_Runtime.reset();
}

void GameSession::Kill() {
    if (!m_Runtime) return;
    m_Runtime->Abandon();
    m_Runtime.reset();
}

void GameSession::Frame(float seconds) {
    m_Runtime->Frame(seconds);
}

std::filesystem::path DefaultAssetsDir() {
    char* base = SDL_GetBasePath();
    std::filesystem::path dir =
        base ? std::filesystem::path(base) / "assets" : std::filesystem::path("assets");
    SDL_free(base);
    return dir;
}

}  // namespace app
