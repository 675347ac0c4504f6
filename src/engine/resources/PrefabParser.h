#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

// Turns the JSON document of one prefab file into its expanded object tree: plain objects are read as
// written, a variant starts from a copy of its base's tree and merges its overrides onto it, and a
// nested instance is the same merge of a prefab's tree under a new parent. Everything that can be
// checked without building objects is checked here (keys, component types, field names, transforms,
// override targets); the first fault throws PrefabError with the file and the place.
class PrefabParser {
public:
    // The parsed prefab of that name, loaded first when needed; throws PrefabError when it cannot be.
    using Lookup = std::function<const Prefab&(std::string_view name)>;

    PrefabParser(const ComponentRegistry& registry, Lookup lookup,
                 std::shared_ptr<const PrefabSource> source);

    // The root is named by the document's "name", else after the prefab itself.
    PrefabNode Parse(const nlohmann::json& document);

    // How deep objects may nest inside one prefab file. The parser, the builder and the scene walk the
    // tree recursively, so a deeper file fails with a clear error instead of overflowing the stack.
    static constexpr int kMaxObjectDepth = 64;
    // How deep the JSON of a prefab file may nest at all (objects, field values, lists).
    static constexpr int kMaxJsonDepth = 256;

private:
    PrefabNode ParseChild(const nlohmann::json& spec, const std::string& parentPath, std::size_t index,
                          int depth);
    PrefabNode ParsePlain(const nlohmann::json& spec, const std::string& path, int depth);
    PrefabNode ParseInstance(const nlohmann::json& spec, std::string_view key, const std::string& path,
                             int depth);
    void ApplyOverride(PrefabNode& node, const nlohmann::json& spec, const std::string& path, int depth);
    void ApplyObjectOverrides(PrefabNode& node, const nlohmann::json& objects, const std::string& path,
                              int depth);
    void ApplyCommon(PrefabNode& node, const nlohmann::json& spec, const std::string& path);
    void ApplyTransform(PrefabNode& node, const nlohmann::json& spec, const std::string& path);
    void OverrideComponents(PrefabNode& node, const nlohmann::json& map, const std::string& path, int depth);
    void AddComponents(PrefabNode& node, const nlohmann::json& list, const std::string& path, int depth);
    void AddChildren(PrefabNode& node, const nlohmann::json& list, const std::string& path, int depth);
    PrefabComponent ParseComponent(const nlohmann::json& spec, const std::string& where, int depth);
    void SetField(PrefabComponent& component, const std::string& field, const nlohmann::json& value,
                  const std::string& where, int depth);
    std::vector<std::size_t> FindTarget(const PrefabNode& node, std::string_view relative,
                                        const std::string& path, const std::string& where);

    void CheckKeys(const nlohmann::json& spec, std::initializer_list<std::string_view> allowed,
                   const std::string& where);
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const;

    const ComponentRegistry& m_Registry;
    Lookup m_Lookup;
    std::shared_ptr<const PrefabSource> m_Source;
};

}  // namespace engine
