#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/FieldCodec.h"

namespace engine {

// The factory of components by class name, with each class's authored fields. Classes register with
// `registry.Register<SpriteRenderer>("SpriteRenderer")`; a class with a static
// `DeclareFields(FieldSet<Self>&)` gets its authored fields from it (a derived class calls its base's
// DeclareFields first, so the base's fields are authored on the derived class too).
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        // Sets one authored field; false (with ctx.Error called) on a bad value or an unknown field.
        std::function<bool(Component&, std::string_view, const nlohmann::json&, FieldContext&)> setField;
        std::vector<std::string> fieldNames;
    };

    template <class T>
    void Register(std::string name) {
        auto fields = std::make_shared<FieldSet<T>>();
        if constexpr (DeclaresFields<T>) T::DeclareFields(*fields);
        Entry entry;
        entry.name = name;
        entry.create = [] { return std::unique_ptr<Component>(new T()); };
        for (const auto& f : fields->Fields()) entry.fieldNames.push_back(f.name);
        entry.setField = [fields](Component& c, std::string_view field, const nlohmann::json& j,
                                  FieldContext& ctx) {
            const auto* f = fields->Find(field);
            if (!f) return ctx.Error("unknown field \"" + std::string(field) + "\""), false;
            return f->read(static_cast<T&>(c), j, ctx);
        };
        m_Entries[std::move(name)] = std::move(entry);
    }

    const Entry* Find(std::string_view name) const {
        auto it = m_Entries.find(name);
        return it == m_Entries.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Entry, std::less<>> m_Entries;
};

}  // namespace engine
