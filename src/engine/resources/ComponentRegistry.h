#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/resources/FieldCodec.h"

namespace engine {

// The factory of components by class name, with each class's authored fields. Classes register with
// `registry.Register<SpriteRenderer>("SpriteRenderer")`; a class with a static
// `DeclareFields(FieldSet<Self>&)` gets its authored fields from it (a derived class calls its base's
// DeclareFields first, so the base's fields are authored on the derived class too).
class ComponentRegistry {
public:
    struct FieldInfo {
        std::string name;
        // How the value is written ("number", "list of object path"), for listings.
        std::string type;
    };

    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        // Sets one authored field by its index in `fields`; false (with ctx.Error called) on a bad value.
        std::function<bool(Component&, std::size_t, const nlohmann::json&, FieldContext&)> setFieldAt;
        std::vector<FieldInfo> fields;

        std::optional<std::size_t> FieldIndex(std::string_view field) const;
        // Sets one authored field by name; an unknown name is an error through ctx.
        bool SetField(Component& component, std::string_view field, const nlohmann::json& value,
                      FieldContext& ctx) const;
        // "sprite, color, flipX", for messages.
        std::string FieldList() const;
    };

    // Registers T under `name`. Names are unique: a second registration of a name is refused with an
    // error in the log and the first one stays.
    template <class T>
    void Register(std::string name) {
        static_assert(std::is_default_constructible_v<T>, "the factory makes components with no arguments");
        Register<T>(std::move(name), [] { return std::unique_ptr<T>(new T()); });
    }

    // The same with a factory of its own, for classes that take constructor arguments (services,
    // tests): `make` returns std::unique_ptr<T>.
    template <class T, class Make>
    void Register(std::string name, Make make) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        auto fields = std::make_shared<FieldSet<T>>();
        if constexpr (DeclaresFields<T>) T::DeclareFields(*fields);
        Entry entry;
        entry.name = name;
        entry.create = [make = std::move(make)] { return std::unique_ptr<Component>(make()); };
        for (const auto& f : fields->Fields()) entry.fields.push_back({f.name, f.type});
        entry.setFieldAt = [fields](Component& c, std::size_t index, const nlohmann::json& j,
                                    FieldContext& ctx) {
            return fields->Fields()[index].read(static_cast<T&>(c), j, ctx);
        };
        Add(std::move(entry));
    }

    const Entry* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // Every registered class name, sorted.
    std::vector<std::string> Names() const;
    // A registered name close to `name`, for "did you mean" hints; empty when none is close.
    std::string Suggest(std::string_view name) const;
    // Every class with its fields as a Markdown list, for the authoring docs.
    std::string DescribeMarkdown() const;

private:
    void Add(Entry entry);

    std::map<std::string, Entry, std::less<>> m_Entries;
};

}  // namespace engine
