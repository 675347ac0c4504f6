/*
 * Finds, loads and caches prefabs, builds instances of them, and turns asset names into paths. A
 * prefab name goes to LoadOrThrow, which tries m_Cache, then asks PrefabFile for the one matching
 * file in the index and hands it to Parse. The parser calls LoadOrThrow again for bases and nested
 * prefabs, with m_Loading as the stack of names in progress. Faults travel as PrefabError up to
 * LoadPrefab, which logs them and returns null. The text and path lookups log their failures
 * themselves and return nullopt.
 */
#include "engine/resources/Resources.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/resources/AssetNames.h"
#include "engine/resources/PrefabError.h"
#include "engine/resources/PrefabParser.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefabFolder = "prefabs";

// nlohmann's messages start with "[json.exception.parse_error.101] "; authors need only the rest.
std::string JsonErrorText(const std::exception& error) {
    const std::string text = error.what();
    const auto close = text.find("] ");
    return text.front() == '[' && close != std::string::npos ? text.substr(close + 2) : text;
}

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than the suffix.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

Resources::Resources(Runtime& runtime, fs::path assetsDir)
    : m_Runtime(runtime), m_AssetsDir(std::move(assetsDir)), m_Reader(&Resources::ReadFile) {
    const fs::path normal = m_AssetsDir.lexically_normal();
    // A trailing slash leaves filename() empty: for "game/assets/" the parent path "game/assets"
    // supplies "assets".
    m_DisplayRoot = normal.has_filename() ? normal.filename() : normal.parent_path().filename();
}

Resources::~Resources() = default;

// An empty file gives an empty string, not nullopt. Binary mode keeps the bytes as they are, line
// endings included.
std::optional<std::string> Resources::ReadFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::string Resources::DisplayPath(const fs::path& file) const {
    if (m_AssetsDir.empty()) return file.generic_string();
    // With assets in "/game/assets", the file "/game/assets/prefabs/a.json" is shown as
    // "assets/prefabs/a.json". A path outside the folder, whose relative form is empty or starts
    // with "..", is shown as given.
    const fs::path relative = file.lexically_normal().lexically_relative(m_AssetsDir.lexically_normal());
    if (relative.empty() || *relative.begin() == "..") return file.generic_string();
    return (m_DisplayRoot / relative).generic_string();
}

// ---- prefabs ----

const Resources::PrefabIndex& Resources::Index() const {
    if (m_Index) return *m_Index;
    // Filled on first use and then kept. It is created before the checks, so a missing folder
    // gives an empty index and is not looked for on each call.
    m_Index.emplace();
    if (m_AssetsDir.empty()) return *m_Index;
    const fs::path root = m_AssetsDir / kPrefabFolder;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return *m_Index;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Keyed by file name without folder or extension, so "prefabs/a/Bat.json" and
        // "prefabs/b/Bat.json" both land under "Bat". Keeping both lets PrefabFile name the clash.
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            (*m_Index)[it->path().stem().string()].push_back(it->path());
    }
    if (ec) spdlog::error("prefabs under {} could not all be listed: {}", DisplayPath(root), ec.message());
    // Directory order is unspecified; sorting keeps the clash message the same from run to run.
    for (auto& [name, files] : *m_Index) std::sort(files.begin(), files.end());
    return *m_Index;
}

// A name shared by several files counts as missing, as PrefabFile refuses it too. The file is not
// opened, so true does not promise that it parses.
bool Resources::Exists(std::string_view prefabName) const {
    const auto it = Index().find(prefabName);
    return it != Index().end() && it->second.size() == 1;
}

std::vector<std::string> Resources::PrefabNames() const {
    std::vector<std::string> names;
    for (const auto& [name, files] : Index()) names.push_back(name);
    return names;
}

// The prefab belongs to the cache, so the pointer must not be used after ReleasePrefab for that
// name.
const Prefab* Resources::LoadPrefab(std::string_view name) {
    try {
        return &LoadOrThrow(name);
    } catch (const PrefabError& error) {
        spdlog::error("{}", error.what());
        return nullptr;
    }
}

// Drops only the parsed tree, so the next load reads the file again. The index stays, and a cached
// variant keeps the copy it took of this prefab's tree.
void Resources::ReleasePrefab(std::string_view name) {
    if (const auto cached = m_Cache.find(name); cached != m_Cache.end()) m_Cache.erase(cached);
}

fs::path Resources::PrefabFile(std::string_view name) const {
    if (const std::string reason = UnsafeAssetNameReason(name); !reason.empty())
        throw PrefabError("prefab name \"" + std::string(name) + "\" refused: " + reason);
    const auto it = Index().find(name);
    if (it == Index().end()) {
        const std::string folder = DisplayPath(m_AssetsDir / kPrefabFolder);
        const std::string closest = ClosestName(name, PrefabNames());
        throw PrefabError("no prefab named \"" + std::string(name) + "\" in " + folder +
                          (closest.empty() ? "" : " (did you mean \"" + closest + "\"?)"));
    }
    if (it->second.size() > 1) {
        std::string files;
        for (const auto& f : it->second) files += (files.empty() ? "" : ", ") + DisplayPath(f);
        throw PrefabError("prefab name \"" + std::string(name) + "\" is used by several files (" + files +
                          "); prefab names must be unique");
    }
    return it->second.front();
}

const Prefab& Resources::LoadOrThrow(std::string_view name) {
    if (const auto cached = m_Cache.find(name); cached != m_Cache.end()) return *cached->second;
    // A name still being loaded means a cycle, which would recurse without end. If A is a variant
    // of B and B nests A, m_Loading holds A and B, and the message ends in "A -> B -> A".
    if (std::find(m_Loading.begin(), m_Loading.end(), name) != m_Loading.end()) {
        std::string chain;
        for (const auto& loading : m_Loading) chain += loading + " -> ";
        throw PrefabError("prefab \"" + std::string(name) + "\" includes itself: " + chain +
                          std::string(name));
    }
    const fs::path file = PrefabFile(name);
    m_Loading.emplace_back(name);
    std::unique_ptr<Prefab> prefab;
    // The name must leave the stack on failure too, or the next attempt would be taken for a
    // cycle. Failures are not cached, so that attempt starts afresh.
    try {
        prefab = Parse(std::string(name), file);
    } catch (...) {
        m_Loading.pop_back();
        throw;
    }
    m_Loading.pop_back();
    // Taken before the move; the Prefab stays at its heap address when its owner moves into the
    // cache.
    const Prefab& ref = *prefab;
    m_Cache.emplace(std::string(name), std::move(prefab));
    return ref;
}

std::unique_ptr<Prefab> Resources::Parse(const std::string& name, const fs::path& file) {
    // The parser shares this with each field it stores, so errors at build time can still name the
    // file.
    auto source = std::make_shared<const PrefabSource>(PrefabSource{name, DisplayPath(file)});
    const std::string where = "prefab \"" + name + "\" (" + source->file + ")";
    const std::optional<std::string> text = m_Reader(file);
    if (!text) throw PrefabError(where + ": the file cannot be read");
    nlohmann::json document;
    bool tooDeep = false;
    // Returning false makes the JSON parser drop values but raises no error, so the flag is what
    // reports the depth. Parsing runs on to the end, which is why a syntax error further on is
    // reported first.
    const nlohmann::json::parser_callback_t limitDepth =
        [&tooDeep](const int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > PrefabParser::kMaxJsonDepth) tooDeep = true;
            return !tooDeep;
        };
    try {
        document =
            nlohmann::json::parse(*text, limitDepth, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& error) {
        throw PrefabError(where + ": not valid JSON: " + JsonErrorText(error));
    }
    if (tooDeep)
        throw PrefabError(where + ": the JSON nests more than " +
                          std::to_string(PrefabParser::kMaxJsonDepth) + " levels deep");
    PrefabParser parser(
        m_Runtime.Components(), [this](std::string_view base) -> const Prefab& { return LoadOrThrow(base); },
        source);
    return std::make_unique<Prefab>(name, file, parser.Parse(document));
}

GameObject* Resources::Instantiate(std::string_view name, GameObject* parent) {
    InstantiateOptions options;
    options.parent = parent;
    return Instantiate(name, options);
}

GameObject* Resources::Instantiate(const Prefab& prefab, GameObject* parent) {
    InstantiateOptions options;
    options.parent = parent;
    return Instantiate(prefab, options);
}

GameObject* Resources::Instantiate(std::string_view name, const InstantiateOptions& options) {
    const Prefab* prefab = LoadPrefab(name);
    return prefab ? Instantiate(*prefab, options) : nullptr;
}

GameObject* Resources::Instantiate(const Prefab& prefab, const InstantiateOptions& options) {
    // Counts attempts, including builds that fail; a name that does not load never gets here.
    ++m_Instantiations;
    const PrefabInstantiator instantiator(m_Runtime.GetScene(),
                                          [this](std::string_view name) { return Exists(name); });
    std::string error;
    GameObject* root = instantiator.Build(prefab, options, error);
    if (!root) spdlog::error("{}", error);
    return root;
}

// ---- text and paths ----

std::optional<std::string> Resources::LoadText(std::string_view relativePath) {
    if (const std::string reason = UnsafeAssetNameReason(relativePath); !reason.empty()) {
        spdlog::error("text asset \"{}\" refused: {}", relativePath, reason);
        return std::nullopt;
    }
    const fs::path file = m_AssetsDir / fs::path(relativePath);
    std::optional<std::string> text = m_Reader(file);
    if (!text) spdlog::error("text asset \"{}\" cannot be read ({})", relativePath, DisplayPath(file));
    return text;
}

// A name that already ends in a listed extension is tried as it stands, with no fallback.
// Otherwise each extension is appended in list order and the first existing file wins: for a
// sprite, "hero" tries hero.svg and then hero.png. A refused name is logged here, a missing file
// is not.
std::optional<fs::path> Resources::FindAsset(std::string_view folder, std::string_view name,
                                             std::initializer_list<std::string_view> extensions) const {
    if (const std::string reason = UnsafeAssetNameReason(name); !reason.empty()) {
        spdlog::error("asset name \"{}\" refused: {}", name, reason);
        return std::nullopt;
    }
    const fs::path dir = m_AssetsDir / fs::path(folder);
    std::error_code ec;
    const bool hasExtension = std::any_of(extensions.begin(), extensions.end(),
                                          [&](std::string_view ext) { return EndsWith(name, ext); });
    if (hasExtension) {
        const fs::path file = dir / fs::path(name);
        if (fs::is_regular_file(file, ec)) return file;
        return std::nullopt;
    }
    for (const std::string_view ext : extensions) {
        fs::path file = dir / fs::path(std::string(name) + std::string(ext));
        if (fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<fs::path> Resources::LoggedAsset(std::string_view kind, std::string_view folder,
                                               std::string_view name,
                                               std::initializer_list<std::string_view> extensions) const {
    std::optional<fs::path> file = FindAsset(folder, name, extensions);
    // FindAsset has already logged a refused name, so only an accepted one that was not found is
    // reported here.
    if (!file && IsSafeAssetName(name))
        spdlog::error("no {} named \"{}\" in {}", kind, name, DisplayPath(m_AssetsDir / fs::path(folder)));
    return file;
}

std::optional<fs::path> Resources::SpritePath(std::string_view name) const {
    return LoggedAsset("sprite", "sprites", name, {".svg", ".png"});
}

std::optional<fs::path> Resources::SoundPath(std::string_view name) const {
    return LoggedAsset("sound", "sounds", name, {".wav", ".ogg"});
}

std::optional<fs::path> Resources::FontPath(std::string_view name) const {
    return LoggedAsset("font", "fonts", name, {".ttf", ".otf"});
}

}  // namespace engine
