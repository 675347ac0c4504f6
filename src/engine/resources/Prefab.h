#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// The prefab file a value was written in, for messages.
struct PrefabSource {
    std::string prefab;
    // As shown to authors: "assets/prefabs/monsters/Monster1001.json".
    std::string file;
};

// One authored field value, ready to be set on a new component.
struct PrefabField {
    std::size_t index = 0;  // in the class's declared fields
    nlohmann::json value;
    // Object paths in the value start at the root of the file it was written in: that root is this
    // many levels above the component's object.
    int scopeUp = 0;
    std::shared_ptr<const PrefabSource> source;
};

struct PrefabComponent {
    const ComponentRegistry::Entry* type = nullptr;
    bool enabled = true;
    // In the order the class declares its fields, whatever their order in the files.
    std::vector<PrefabField> fields;

    const std::string& TypeName() const { return type->name; }
};

// One object of the expanded tree: variants are merged and nested prefab instances are expanded, so
// instantiating reads nothing but this.
struct PrefabNode {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{};
    float rotation = 0.0f;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    std::vector<PrefabComponent> components;
    std::vector<PrefabNode> children;
};

// A parsed prefab: the fully expanded object tree of one file, cached by Resources.
class Prefab {
public:
    Prefab(std::string name, std::filesystem::path file, PrefabNode root)
        : m_Name(std::move(name)), m_File(std::move(file)), m_Root(std::move(root)) {}

    const std::string& Name() const { return m_Name; }
    const std::filesystem::path& File() const { return m_File; }
    const PrefabNode& Root() const { return m_Root; }
    // Objects in the tree, root included.
    std::size_t ObjectCount() const;

private:
    std::string m_Name;
    std::filesystem::path m_File;
    PrefabNode m_Root;
};

}  // namespace engine
