/*
 * Expands one prefab's JSON into a PrefabNode tree. Parse sends the root to ParsePlain or, for a
 * variant, to ParseInstance, and ParseChild makes the same choice for each child, so the walk
 * recurses through the document. ParseInstance copies the tree of another prefab, fetched through
 * m_Lookup, and ApplyOverride merges the JSON onto the copy. Both routes store component fields
 * through SetField, which records the depth and source file the builder needs later. Paths travel
 * along only for messages, and a fault leaves through Fail as a PrefabError.
 */
#include "engine/resources/PrefabParser.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/resources/AssetNames.h"
#include "engine/resources/PrefabError.h"

namespace engine {

namespace {

using nlohmann::json;

std::string ObjectLabel(const std::string& path) {
    return path.empty() ? "root object" : "object \"" + path + "\"";
}

std::string JoinPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : parent + "/" + std::string(name);
}

// Gives an empty text when ClosestName finds nothing, so callers can append the result without a
// test.
std::string DidYouMean(std::string_view wanted, const std::vector<std::string>& options) {
    const std::string closest = ClosestName(wanted, options);
    return closest.empty() ? "" : " (did you mean \"" + closest + "\"?)";
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

// Levels from an object down to the one the path names: "Body/Arm/Hand" has 2 slashes, so 3.
int Depth(std::string_view relativePath) {
    return static_cast<int>(std::count(relativePath.begin(), relativePath.end(), '/')) + 1;
}

// Reads transform values with the field codecs; nothing in a transform refers to objects.
class LoadValueContext final : public FieldContext {
public:
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
    void Defer(std::function<void()>) override {}
    // The first message wins; ApplyTransform fetches it after a codec has returned false.
    void Error(std::string message) override {
        if (m_Message.empty()) m_Message = std::move(message);
    }
    const std::string& Message() const { return m_Message; }

private:
    std::string m_Message;
};

// "SpriteRenderer" or "SpriteRenderer#1" (the second SpriteRenderer of the object).
struct ComponentKey {
    std::string type;
    std::size_t ordinal = 0;
};

// Splits at the first "#". The number must fill the whole rest of the key: "Sprite#1" gives
// ordinal 1, while "Sprite#", "Sprite#1x", "#1" and a number too large for size_t give nullopt. A
// key without "#" means ordinal 0.
std::optional<ComponentKey> ParseComponentKey(const std::string& key) {
    const auto hash = key.find('#');
    if (hash == std::string::npos) return ComponentKey{key, 0};
    ComponentKey parsed{key.substr(0, hash), 0};
    const char* first = key.data() + hash + 1;
    const char* last = key.data() + key.size();
    const auto [end, error] = std::from_chars(first, last, parsed.ordinal);
    if (first == last || error != std::errc{} || end != last || parsed.type.empty()) return std::nullopt;
    return parsed;
}

std::vector<std::string> ComponentTypes(const PrefabNode& node) {
    std::vector<std::string> types;
    for (const auto& c : node.components) types.push_back(c.TypeName());
    return types;
}

std::vector<std::string> ChildNames(const PrefabNode& node) {
    std::vector<std::string> names;
    for (const auto& c : node.children) names.push_back(c.name);
    return names;
}

}  // namespace

PrefabParser::PrefabParser(const ComponentRegistry& registry, Lookup lookup,
                           std::shared_ptr<const PrefabSource> source)
    : m_Registry(registry), m_Lookup(std::move(lookup)), m_Source(std::move(source)) {}

PrefabNode PrefabParser::Parse(const json& document) {
    if (!document.is_object()) Fail("the file", "expected one JSON object, the root object");
    // "variantOf" belongs to a root and "prefab" to a nested instance, so each is refused in the
    // other's place, here and in ParseChild.
    if (document.contains("prefab")) Fail("root object", "a variant names its base with \"variantOf\"");
    PrefabNode root = document.contains("variantOf") ? ParseInstance(document, "variantOf", "", 0)
                                                     : ParsePlain(document, "", 0);
    // Without this a variant would keep the name copied from its base, and a plain root the node's
    // default name.
    if (!document.contains("name")) root.name = m_Source->prefab;
    return root;
}

PrefabNode PrefabParser::ParseChild(const json& spec, const std::string& parentPath, std::size_t index,
                                    int depth) {
    const std::string where = "child " + std::to_string(index) + " of " + ObjectLabel(parentPath);
    if (!spec.is_object()) Fail(where, "expected an object, got " + ShortJson(spec));
    // Depth is 0 at the root of each file, so a child at level 64 is accepted and one at 65 fails.
    // The check comes before the recursion it limits.
    if (depth > kMaxObjectDepth)
        Fail(where, "objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    if (spec.contains("variantOf")) Fail(where, "a nested instance names its prefab with \"prefab\"");
    const auto name = spec.find("name");
    const bool named = name != spec.end() && name->is_string();
    if (spec.contains("prefab")) {
        // The path is only known once the base is loaded when the instance keeps the base's name.
        return ParseInstance(spec, "prefab",
                             named ? JoinPath(parentPath, name->get<std::string>()) : parentPath, depth);
    }
    if (!named) Fail(where, "a child needs a \"name\"");
    return ParsePlain(spec, JoinPath(parentPath, name->get<std::string>()), depth);
}

// Reads an object written out in full: the node starts from its defaults, and ApplyCommon changes
// only the keys present. Components and children keep the order of their lists.
PrefabNode PrefabParser::ParsePlain(const json& spec, const std::string& path, int depth) {
    const std::string label = ObjectLabel(path);
    CheckKeys(spec, {"name", "tag", "active", "transform", "components", "children"}, label);
    PrefabNode node;
    ApplyCommon(node, spec, path);
    if (const auto it = spec.find("components"); it != spec.end()) {
        if (!it->is_array()) Fail(label, "\"components\" is a list of {\"type\": ..., fields}");
        for (std::size_t i = 0; i < it->size(); ++i)
            node.components.push_back(ParseComponent((*it)[i], label, depth));
    }
    if (const auto it = spec.find("children"); it != spec.end()) {
        if (!it->is_array()) Fail(label, "\"children\" is a list of objects");
        for (std::size_t i = 0; i < it->size(); ++i)
            node.children.push_back(ParseChild((*it)[i], path, i, depth + 1));
    }
    return node;
}

PrefabNode PrefabParser::ParseInstance(const json& spec, std::string_view key, const std::string& path,
                                       int depth) {
    const std::string label = ObjectLabel(path);
    const std::string quotedKey = "\"" + std::string(key) + "\"";
    // The key must be present, since operator[] on a const json cannot insert a missing one; Parse
    // and ParseChild both test for it before calling.
    const auto& baseName = spec[std::string(key)];
    if (!baseName.is_string()) Fail(label, quotedKey + " names a prefab, got " + ShortJson(baseName));
    const std::string name = baseName.get<std::string>();
    if (const std::string reason = UnsafeAssetNameReason(name); !reason.empty())
        Fail(label, quotedKey + ": \"" + name + "\" refused: " + reason);
    const Prefab* base = nullptr;
    // A fault in the base is reported again with the place that asked for it, so a chain of
    // prefabs yields one message naming each step.
    try {
        base = &m_Lookup(name);
    } catch (const PrefabError& error) {
        Fail(label, quotedKey + ": " + error.what());
    }
    // A copy, because the looked-up prefab is shared: the overrides below must not reach its other
    // users. The copied fields keep the depth and source from their own file.
    PrefabNode node = base->Root();
    // A nested instance without a name of its own keeps its base's root name (path is then the parent's).
    const bool keepsBaseName = depth > 0 && !(spec.contains("name") && spec["name"].is_string());
    // A nameless instance of a base named "Turret" under "Ship" is labelled "Ship/Turret". At
    // depth 0 the path stays empty, which labels it as the root object.
    ApplyOverride(node, spec, keepsBaseName ? JoinPath(path, node.name) : path, depth);
    return node;
}

// Merges one override object onto a node that already holds the base's values. It recurses through
// ApplyObjectOverrides, once for each entry in "objects", with the depth of the object that entry
// names.
void PrefabParser::ApplyOverride(PrefabNode& node, const json& spec, const std::string& path, int depth) {
    const std::string label = ObjectLabel(path);
    if (spec.contains("children"))
        Fail(label,
             "a variant or nested instance adds children with \"addChildren\" and changes its objects "
             "through \"objects\"");
    // "objects" is accepted only in a spec that names a base; deeper objects are reached from
    // there by longer paths.
    const bool instanceRoot = spec.contains("variantOf") || spec.contains("prefab");
    if (instanceRoot) {
        CheckKeys(spec,
                  {"variantOf", "prefab", "name", "tag", "active", "transform", "components", "addComponents",
                   "addChildren", "objects"},
                  label);
    } else {
        CheckKeys(spec, {"name", "tag", "active", "transform", "components", "addComponents", "addChildren"},
                  label);
    }
    // The order matters. Entries in "objects" are found by the base's own names, before this spec
    // adds children. Component overrides pick by ordinal, so they run before "addComponents"
    // appends more. What a spec adds can therefore not be the target of its own overrides.
    if (const auto it = spec.find("objects"); it != spec.end()) ApplyObjectOverrides(node, *it, path, depth);
    ApplyCommon(node, spec, path);
    if (const auto it = spec.find("components"); it != spec.end()) OverrideComponents(node, *it, path, depth);
    if (const auto it = spec.find("addComponents"); it != spec.end()) AddComponents(node, *it, path, depth);
    if (const auto it = spec.find("addChildren"); it != spec.end()) AddChildren(node, *it, path, depth);
}

void PrefabParser::ApplyObjectOverrides(PrefabNode& node, const json& objects, const std::string& path,
                                        int depth) {
    const std::string label = ObjectLabel(path);
    if (!objects.is_object()) Fail(label, "\"objects\" maps object paths to their overrides");
    // Every path names an object of the base as it is before this override; indices stay valid while
    // children are added, pointers would not.
    struct Target {
        std::string relative;
        std::vector<std::size_t> indices;
        const json* spec;
    };
    std::vector<Target> targets;
    // First pass: all paths are resolved before any override runs, so an entry that renames "Body"
    // does not break another one for "Body/Arm".
    for (const auto& [relative, entry] : objects.items()) {
        const std::string where = label + ", \"objects\" entry \"" + relative + "\"";
        if (!entry.is_object()) Fail(where, "expected an object of overrides, got " + ShortJson(entry));
        targets.push_back({relative, FindTarget(node, relative, path, where), &entry});
    }
    for (const auto& target : targets) {
        PrefabNode* object = &node;
        for (const std::size_t index : target.indices) object = &object->children[index];
        // An entry "Body/Arm" on an instance at depth 1 is applied at depth 1 + 2 = 3, so
        // references in its fields resolve from the root of this file and not from that of the
        // nested prefab.
        ApplyOverride(*object, *target.spec, JoinPath(path, target.relative), depth + Depth(target.relative));
    }
}

std::vector<std::size_t> PrefabParser::FindTarget(const PrefabNode& node, std::string_view relative,
                                                  const std::string& path, const std::string& where) {
    if (relative.empty()) Fail(where, "the root itself is changed by the top-level keys");
    if (const std::string reason = UnsafeAssetNameReason(relative); !reason.empty())
        Fail(where, "not an object path: " + reason);
    std::vector<std::size_t> indices;
    const PrefabNode* current = &node;
    std::string walked = path;
    // One path part per turn: "Body/Arm" takes "Body" and leaves "Arm"; then find gives npos,
    // substr takes the rest, and the empty remainder ends the loop. Among siblings of the same
    // name the first one is taken.
    while (!relative.empty()) {
        const auto slash = relative.find('/');
        const std::string_view name = relative.substr(0, slash);
        const auto& children = current->children;
        const auto it = std::find_if(children.begin(), children.end(),
                                     [&](const PrefabNode& c) { return c.name == name; });
        if (it == children.end())
            Fail(where, "no object \"" + std::string(name) + "\" under " + ObjectLabel(walked) +
                            " (its children: " + JoinNames(ChildNames(*current)) + ")");
        indices.push_back(static_cast<std::size_t>(it - children.begin()));
        current = &*it;
        walked = JoinPath(walked, name);
        relative = slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
    }
    return indices;
}

// Serves plain nodes and overrides alike: a key that is absent leaves the node's value, so an
// instance keeps what its base had.
void PrefabParser::ApplyCommon(PrefabNode& node, const json& spec, const std::string& path) {
    const std::string label = ObjectLabel(path);
    if (const auto it = spec.find("name"); it != spec.end()) {
        if (!it->is_string() || it->get_ref<const std::string&>().empty())
            Fail(label + ", \"name\"", "expected a non-empty text, got " + ShortJson(*it));
        // FindTarget splits paths at "/", so an entry in "objects" could not reach an object named
        // "A/B".
        if (it->get_ref<const std::string&>().find('/') != std::string::npos)
            Fail(label + ", \"name\"", "object names cannot hold \"/\", which separates the parts of paths");
        node.name = it->get<std::string>();
    }
    if (const auto it = spec.find("tag"); it != spec.end()) {
        if (!it->is_string() || it->get_ref<const std::string&>().empty())
            Fail(label + ", \"tag\"", "expected a non-empty text, got " + ShortJson(*it));
        node.tag = it->get<std::string>();
    }
    if (const auto it = spec.find("active"); it != spec.end()) {
        if (!it->is_boolean()) Fail(label + ", \"active\"", "expected true or false, got " + ShortJson(*it));
        node.active = it->get<bool>();
    }
    if (const auto it = spec.find("transform"); it != spec.end()) ApplyTransform(node, *it, path);
}

void PrefabParser::ApplyTransform(PrefabNode& node, const json& spec, const std::string& path) {
    const std::string label = ObjectLabel(path) + ", transform";
    if (!spec.is_object()) Fail(label, "expected {\"position\": ..., \"rotation\": ..., \"scale\": ...}");
    CheckKeys(spec, {"position", "rotation", "scale"}, label);
    // One context serves all three reads, as Fail throws at the first one refused. The values are
    // read straight into the node, so keys left out keep what was there.
    LoadValueContext ctx;
    if (const auto it = spec.find("position");
        it != spec.end() && !FieldCodec<Vec3>::Read(*it, ctx, node.position))
        Fail(label + ", field \"position\"", ctx.Message());
    if (const auto it = spec.find("rotation");
        it != spec.end() && !FieldCodec<float>::Read(*it, ctx, node.rotation))
        Fail(label + ", field \"rotation\"", ctx.Message());
    if (const auto it = spec.find("scale"); it != spec.end() && !ReadScale(*it, ctx, node.scale))
        Fail(label + ", field \"scale\"", ctx.Message());
}

void PrefabParser::OverrideComponents(PrefabNode& node, const json& map, const std::string& path, int depth) {
    const std::string label = ObjectLabel(path);
    if (map.is_array())
        Fail(label,
             "here \"components\" overrides fields by type ({\"SpriteRenderer\": {\"color\": ...}}); new "
             "components go in \"addComponents\"");
    if (!map.is_object()) Fail(label, "\"components\" maps component types to field overrides");
    for (const auto& [key, fields] : map.items()) {
        const std::string where = label + ", component " + key;
        const auto parsed = ParseComponentKey(key);
        if (!parsed) Fail(where, "expected \"Type\" or \"Type#N\" (the Nth component of that type, from 0)");
        // Tells a misspelt type from a known type that this object lacks; the second case is
        // reported below.
        if (!m_Registry.Contains(parsed->type))
            Fail(where, "unknown component type \"" + parsed->type + "\"" +
                            DidYouMean(parsed->type, m_Registry.Names()));
        PrefabComponent* component = nullptr;
        std::size_t seen = 0;
        // seen rises only when the type matches, because && stops early. For "Collider#1" on
        // Collider, Sprite, Collider, the first makes seen 1, Sprite is passed over, and the
        // second Collider compares 1 == 1 and is taken.
        for (auto& c : node.components)
            if (c.TypeName() == parsed->type && seen++ == parsed->ordinal) {
                component = &c;
                break;
            }
        if (!component)
            Fail(where, "no such component here (its components: " + JoinNames(ComponentTypes(node)) + ")");
        if (!fields.is_object()) Fail(where, "expected {\"field\": value, ...}, got " + ShortJson(fields));
        for (const auto& [field, value] : fields.items()) {
            if (field == "type") Fail(where, "the key names the type; \"type\" cannot be overridden");
            // Stored on the component itself, so it is handled before SetField would look for a
            // field of that name.
            if (field == "enabled") {
                if (!value.is_boolean())
                    Fail(where + ", \"enabled\"", "expected true or false, got " + ShortJson(value));
                component->enabled = value.get<bool>();
                continue;
            }
            SetField(*component, field, value, where, depth);
        }
    }
}

void PrefabParser::AddComponents(PrefabNode& node, const json& list, const std::string& path, int depth) {
    const std::string label = ObjectLabel(path);
    if (!list.is_array()) Fail(label, "\"addComponents\" is a list of {\"type\": ..., fields}");
    for (const auto& spec : list) node.components.push_back(ParseComponent(spec, label, depth));
}

void PrefabParser::AddChildren(PrefabNode& node, const json& list, const std::string& path, int depth) {
    const std::string label = ObjectLabel(path);
    if (!list.is_array()) Fail(label, "\"addChildren\" is a list of objects");
    // Numbering goes on from the existing children: on a base with 3, the first added one is
    // reported as "child 3".
    const std::size_t first = node.children.size();
    for (std::size_t i = 0; i < list.size(); ++i)
        node.children.push_back(ParseChild(list[i], path, first + i, depth + 1));
}

// Starts a new component that holds only the fields written in the JSON; those left out get no
// entry, so the builder does not touch them.
PrefabComponent PrefabParser::ParseComponent(const json& spec, const std::string& objectLabel, int depth) {
    const std::string unnamed = objectLabel + ", a component";
    if (!spec.is_object())
        Fail(unnamed, "expected {\"type\": \"ClassName\", fields...}, got " + ShortJson(spec));
    const auto type = spec.find("type");
    if (type == spec.end() || !type->is_string())
        Fail(unnamed, "a component needs a \"type\" (its class name)");
    const std::string& typeName = type->get_ref<const std::string&>();
    const std::string where = objectLabel + ", component " + typeName;
    PrefabComponent component;
    component.type = m_Registry.Find(typeName);
    if (!component.type) Fail(where, "unknown component type" + DidYouMean(typeName, m_Registry.Names()));
    for (const auto& [field, value] : spec.items()) {
        if (field == "type") continue;
        if (field == "enabled") {
            if (!value.is_boolean())
                Fail(where + ", \"enabled\"", "expected true or false, got " + ShortJson(value));
            component.enabled = value.get<bool>();
            continue;
        }
        SetField(component, field, value, where, depth);
    }
    return component;
}

// Sets or replaces one authored value. The list stays sorted by field index with one entry per
// field, as lower_bound needs: on indices 0 and 2, setting 1 inserts before 2, and setting 2 again
// replaces it.
void PrefabParser::SetField(PrefabComponent& component, const std::string& field, const json& value,
                            const std::string& where, int depth) {
    const auto& type = *component.type;
    const auto index = type.FieldIndex(field);
    if (!index) {
        std::vector<std::string> names;
        for (const auto& f : type.fields) names.push_back(f.name);
        Fail(where + ", field \"" + field + "\"",
             "unknown field" + DidYouMean(field, names) + "; " + type.name + " has: " + type.FieldList());
    }
    // A replacement also brings this file's depth and source, so a reference in an override
    // resolves from the overriding prefab's root and errors name its file.
    PrefabField authored{*index, value, depth, m_Source};
    auto& fields = component.fields;
    const auto it = std::lower_bound(fields.begin(), fields.end(), *index,
                                     [](const PrefabField& f, std::size_t i) { return f.index < i; });
    if (it != fields.end() && it->index == *index)
        *it = std::move(authored);
    else
        fields.insert(it, std::move(authored));
}

// Catches misspelt keys, which would otherwise be ignored in silence, as the readers look up only
// the keys they know.
void PrefabParser::CheckKeys(const json& spec, std::initializer_list<std::string_view> allowed,
                             const std::string& where) {
    for (const auto& [key, value] : spec.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        std::vector<std::string> names(allowed.begin(), allowed.end());
        Fail(where,
             "unknown key \"" + key + "\"" + DidYouMean(key, names) + "; expected " + JoinNames(names));
    }
}

// Callers go on as if their check had passed, dereferencing iterators and pointers right after, so
// this must never return.
void PrefabParser::Fail(const std::string& where, const std::string& what) const {
    throw PrefabError("prefab \"" + m_Source->prefab + "\" (" + m_Source->file + "): " + where + ": " + what);
}

}  // namespace engine
