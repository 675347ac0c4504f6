#pragma once

#include <filesystem>
#include <optional>

#include "engine/platform/FileWatcher.h"
#include "engine/scene/Component.h"

namespace app {

// The designer's live view (--watch): a few times a second it looks for changed files in the assets.
// A changed monster, level, challenge or tutorial table is loaded again and the level in play rebuilt
// from it, the profile untouched; a changed sprite (SVG or PNG) is drawn from its new file from the next
// frame. A file that no longer parses is reported in the log and on screen, and the old content stays.
// Changed prefabs are only noted in the log: they take effect at the next start.
class HotReload : public engine::Component {
public:
    static constexpr double kPollSeconds = 0.25;

    // Puts a watcher in the running scene; it lives as long as the scene.
    static HotReload& Start(engine::Runtime& runtime);

protected:
    void Awake() override;
    void Update() override;

private:
    void Changed(const std::filesystem::path& file);
    void ReloadTable(const std::filesystem::path& file);
    void ReloadSprite(const std::filesystem::path& file);
    void RebuildLevel();
    // A line on screen (the game's toast), for the designer looking at the game rather than the log.
    void Toast(const std::string& message);

    std::optional<engine::FileWatcher> m_Watcher;
    std::filesystem::path m_Assets;
};

}  // namespace app
