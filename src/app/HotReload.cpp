/*
 * Turns file changes into updates of the running game. Update polls the watcher and hands each
 * file to Changed, which picks a path by folder and extension. A table that loads goes on to
 * RebuildLevel, while a failed table or sprite ends in a log line and a toast, with the level left
 * alone. Awake has to run before Update, since it creates the watcher that Update dereferences.
 */
#include "app/HotReload.h"

#include <spdlog/spdlog.h>

#include <vector>

#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameController.h"
#include "ui/popups/pfb_Message.h"

namespace app {

HotReload& HotReload::Start(engine::Runtime& runtime) {
    return runtime.GetScene().CreateObject("HotReload").AddComponent<HotReload>();
}

void HotReload::Awake() {
    m_Assets = GetRuntime().GetResources().AssetsDir();
    // Created here and not with the component, because the assets folder is only known through the
    // runtime.
    m_Watcher.emplace(std::vector{m_Assets / "tables", m_Assets / "prefabs", m_Assets / "sprites"},
                      kPollSeconds);
    spdlog::info("Watching {} for changed tables", m_Assets.string());
}

void HotReload::Update() {
    for (const std::filesystem::path& file : m_Watcher->Poll(GetRuntime().GetTime().UnscaledNow()))
        Changed(file);
}

void HotReload::Changed(const std::filesystem::path& file) {
    // Only the immediate parent folder is compared, so a file in a subfolder of tables or sprites
    // falls through to the log line at the end.
    if (file.parent_path().filename() == "tables" && file.extension() == ".json") {
        ReloadTable(file);
        return;
    }
    if (file.parent_path().filename() == "sprites" &&
        (file.extension() == ".svg" || file.extension() == ".png")) {
        ReloadSprite(file);
        return;
    }
    spdlog::info("{} changed; prefabs take effect at the next start", file.string());
}

void HotReload::ReloadSprite(const std::filesystem::path& file) {
    engine::Renderer* renderer = GetRuntime().GetRenderer();
    if (!renderer) return;
    // Sprites are asked for by name, with or without the extension.
    for (const std::filesystem::path& name : {file.stem(), file.filename()}) {
        std::string error;
        if (!renderer->Context().Sprites().Reload(name.string(), error)) {
            spdlog::error("Sprite {} not reloaded: {}; the old picture stays", file.string(), error);
            Toast(file.filename().string() + " not reloaded: the old picture stays");
            return;
        }
    }
    spdlog::info("Sprite {} reloaded", file.string());
}

void HotReload::ReloadTable(const std::filesystem::path& file) {
    ConfigController* tables = Locator::Get<ConfigController>();
    if (!tables) return;
    // The table's name is the file name without its extension.
    const std::string name = file.stem().string();
    std::string error;
    if (!tables->ReloadAuthoredTable(name, error)) {
        spdlog::error("Table {} not reloaded from {}: {}; the old content stays", name, file.string(), error);
        Toast(file.filename().string() + " not reloaded: the old content stays");
        return;
    }
    spdlog::info("Table {} reloaded from {}", name, file.string());
    RebuildLevel();
}

void HotReload::RebuildLevel() {
    GameController* level = Locator::Get<GameController>();
    const GAME_STATE state = game_flow::State();
    // In a menu or on a result the next level build reads the new table anyway.
    if (!level || (state != GAME_STATE::START && state != GAME_STATE::RUNNING)) return;
    // A restart alone would replay the record already held, so it is dropped first, as the
    // level-reload command does.
    level->CurrentLevelData.reset();
    level->OnRestart();
}

void HotReload::Toast(const std::string& message) {
    std::vector<pfb_Message*> panels;
    GetRuntime().GetScene().FindAllOfType<pfb_Message>(panels, false);
    // Without an active message panel the toast is dropped; the callers have already logged the
    // failure.
    if (!panels.empty()) panels.front()->ShowToast(message, {0.0f, 0.0f, 0.0f});
}

}  // namespace app
