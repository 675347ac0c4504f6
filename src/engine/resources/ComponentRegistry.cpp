/*
 * Keeps component types in a map ordered by name. Entries arrive through Add, which the Register
 * templates call; Find then hands out pointers to them, and an entry's SetField turns a field name
 * into the index that its typed setter takes. The listings and the name suggestion read the same
 * map, so types come out sorted while fields keep their declared order.
 */
#include "engine/resources/ComponentRegistry.h"

#include <spdlog/spdlog.h>

namespace engine {

std::optional<std::size_t> ComponentRegistry::Entry::FieldIndex(std::string_view field) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == field) return i;
    return std::nullopt;
}

bool ComponentRegistry::Entry::SetField(Component& component, std::string_view field,
                                        const nlohmann::json& value, FieldContext& ctx) const {
    // The index is valid for setFieldAt because Register fills `fields` from the same FieldSet, in
    // the same order.
    const auto index = FieldIndex(field);
    if (!index) {
        ctx.Error("unknown field \"" + std::string(field) + "\" of " + name + " (its fields: " + FieldList() +
                  ")");
        return false;
    }
    return setFieldAt(component, *index, value, ctx);
}

std::string ComponentRegistry::Entry::FieldList() const {
    if (fields.empty()) return "none";
    std::string list;
    for (const auto& f : fields) list += (list.empty() ? "" : ", ") + f.name;
    return list;
}

void ComponentRegistry::Add(Entry entry) {
    if (m_Entries.contains(entry.name)) {
        spdlog::error("component type \"{}\" is registered twice; the first registration stays", entry.name);
        return;
    }
    // The key needs its own copy, as the entry is moved into the map by the same call.
    std::string name = entry.name;
    m_Entries.emplace(std::move(name), std::move(entry));
}

// The pointer survives later registrations, since std::map does not move its elements.
const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    const auto it = m_Entries.find(name);
    return it == m_Entries.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(m_Entries.size());
    for (const auto& [name, entry] : m_Entries) names.push_back(name);
    return names;
}

std::string ComponentRegistry::Suggest(std::string_view name) const {
    return ClosestName(name, Names());
}

std::string ComponentRegistry::DescribeMarkdown() const {
    std::string text;
    for (const auto& [name, entry] : m_Entries) {
        text += "- `" + name + "`";
        if (entry.fields.empty()) text += " (no fields)";
        text += "\n";
        for (const auto& f : entry.fields) text += "  - `" + f.name + "`: " + f.type + "\n";
    }
    return text;
}

}  // namespace engine
