#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/resources/AssetNames.h"
#include "engine/resources/AssetRefs.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Given to field readers while a prefab is instantiated.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // An object of the instance being built, by path from the root of the file the field is written
    // in ("" is that root itself).
    virtual GameObject* ResolveObject(std::string_view path) = 0;
    // Runs once the whole tree exists, in the order deferred: references to objects and components
    // resolve here, and setters are called here.
    virtual void Defer(std::function<void()> resolve) = 0;
    // A bad value; the loader adds the file, object and field names. The first error wins.
    virtual void Error(std::string message) = 0;
    // Whether an asset of this kind and name exists. Contexts that cannot tell answer yes; the prefab
    // loader checks prefab names against the catalogue.
    virtual bool AssetExists(AssetKind /*kind*/, std::string_view /*name*/) const { return true; }

    // Where inside the field the reader is ("[2]", ".weight", "[0].target"), for messages. Readers of
    // lists and structs name their parts with LocationScope; a Defer implementation keeps the location
    // current at the time of deferral and restores it while the deferred work runs.
    const std::string& Location() const { return m_Location; }

protected:
    void SetLocation(std::string location) { m_Location = std::move(location); }

private:
    friend class LocationScope;
    std::string m_Location;
};

// Appends a part to the context's location while it lives.
class LocationScope {
public:
    LocationScope(FieldContext& ctx, std::string_view part) : m_Ctx(ctx), m_Size(ctx.m_Location.size()) {
        ctx.m_Location += part;
    }
    ~LocationScope() { m_Ctx.m_Location.resize(m_Size); }
    LocationScope(const LocationScope&) = delete;
    LocationScope& operator=(const LocationScope&) = delete;

private:
    FieldContext& m_Ctx;
    std::size_t m_Size;
};

// Reports "expected <what>, got <value>" (the value shortened) and returns false, for readers.
bool FieldMismatch(FieldContext& ctx, std::string_view expected, const nlohmann::json& got);
// The value as authored, cut to a readable length, for messages.
std::string ShortJson(const nlohmann::json& value);

// Authored names of an enumeration: specialise with `static constexpr std::pair<std::string_view, E>
// values[] = {{"Dynamic", BodyType::Dynamic}, ...};`. Values may also be written as their numbers;
// a number that names no value is refused.
template <class E>
struct EnumNames;

template <class T>
class FieldSet;

// How one field type is read from JSON. Specialised below for the authored kinds of values; a module
// adds a type by specialising it next to the type with
//     static bool Read(const nlohmann::json& j, FieldContext& ctx, T& out);   // false after ctx.Error
//     static std::string Describe();   // optional: how the value is written, for the field listing
template <class T, class Enable = void>
struct FieldCodec;

// How values of T are written, for field listings ("number", "[x, y]"); "value" when its codec has no
// Describe.
template <class T>
std::string FieldTypeLabel() {
    if constexpr (requires {
                      { FieldCodec<T>::Describe() } -> std::convertible_to<std::string>;
                  })
        return FieldCodec<T>::Describe();
    else
        return "value";
}

template <>
struct FieldCodec<bool> {
    static std::string Describe() { return "true or false"; }
    static bool Read(const nlohmann::json& j, FieldContext& ctx, bool& out) {
        if (!j.is_boolean()) return FieldMismatch(ctx, "true or false", j);
        out = j.get<bool>();
        return true;
    }
};

// Whether an authored whole number fits T.
template <class T>
bool FitsInteger(const nlohmann::json& j) {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
    const auto value = j.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>)
        return value >= 0 && static_cast<std::uint64_t>(value) <= static_cast<std::uint64_t>(Limits::max());
    else
        return value >= static_cast<std::int64_t>(Limits::min()) &&
               value <= static_cast<std::int64_t>(Limits::max());
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Describe() { return std::is_integral_v<T> ? "whole number" : "number"; }
    static bool Read(const nlohmann::json& j, FieldContext& ctx, T& out) {
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) return FieldMismatch(ctx, "a whole number", j);
            if (!FitsInteger<T>(j))
                return FieldMismatch(ctx,
                                     "a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                                         " to " + std::to_string(std::numeric_limits<T>::max()),
                                     j);
        } else {
            if (!j.is_number()) return FieldMismatch(ctx, "a number", j);
        }
        out = j.get<T>();
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string Describe() { return "text"; }
    static bool Read(const nlohmann::json& j, FieldContext& ctx, std::string& out) {
        if (!j.is_string()) return FieldMismatch(ctx, "a text", j);
        out = j.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<Vec2> {
    static std::string Describe() { return "[x, y]"; }
    static bool Read(const nlohmann::json& j, FieldContext& ctx, Vec2& out);
};

template <>
struct FieldCodec<Vec3> {
    static std::string Describe() { return "[x, y] or [x, y, z]"; }
    static bool Read(const nlohmann::json& j, FieldContext& ctx, Vec3& out);
};

// A scale: one number for a uniform scale (z stays 1), [x, y] (z stays 1) or [x, y, z].
bool ReadScale(const nlohmann::json& j, FieldContext& ctx, Vec3& out);

// "#RRGGBB" or "#RRGGBBAA", or [r, g, b(, a)] in 0..1.
bool ReadColor(const nlohmann::json& j, FieldContext& ctx, Color& out);

template <>
struct FieldCodec<Color> {
    static std::string Describe() { return "\"#RRGGBB[AA]\" or [r, g, b, a]"; }
    static bool Read(const nlohmann::json& j, FieldContext& ctx, Color& out) {
        return ReadColor(j, ctx, out);
    }
};

// An asset name (null or "" for none). Names must stay inside the assets folder; prefab names are
// checked against the catalogue where the context can tell.
bool ReadAssetName(const nlohmann::json& j, FieldContext& ctx, AssetKind kind, std::string& out);
std::string AssetKindLabel(AssetKind kind);

template <class Ref>
struct NamedRefCodec {
    static std::string Describe() { return AssetKindLabel(Ref::kKind) + " name"; }
    static bool Read(const nlohmann::json& j, FieldContext& ctx, Ref& out) {
        return ReadAssetName(j, ctx, Ref::kKind, out.name);
    }
};
template <>
struct FieldCodec<SpriteRef> : NamedRefCodec<SpriteRef> {};
template <>
struct FieldCodec<SoundRef> : NamedRefCodec<SoundRef> {};
template <>
struct FieldCodec<AnimationRef> : NamedRefCodec<AnimationRef> {};
template <>
struct FieldCodec<PrefabRef> : NamedRefCodec<PrefabRef> {};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

template <NamedEnum E>
struct FieldCodec<E> {
    static std::string KnownNames() {
        std::string known;
        for (const auto& [name, value] : EnumNames<E>::values) {
            if (!known.empty()) known += ", ";
            known += name;
        }
        return known;
    }
    static std::string Describe() { return "one of " + KnownNames(); }
    static bool Read(const nlohmann::json& j, FieldContext& ctx, E& out) {
        if (j.is_string()) {
            const auto& text = j.get_ref<const std::string&>();
            for (const auto& [name, value] : EnumNames<E>::values)
                if (name == text) return out = value, true;
            return ctx.Error("unknown name " + ShortJson(j) + ": expected one of " + KnownNames()), false;
        }
        if (j.is_number_integer()) {
            const auto number = j.get<std::int64_t>();
            for (const auto& [name, value] : EnumNames<E>::values)
                if (static_cast<std::int64_t>(value) == number) return out = value, true;
            return ctx.Error(ShortJson(j) + " is not one of the values " + KnownNames()), false;
        }
        return FieldMismatch(ctx, "one of " + KnownNames(), j);
    }
};

// "[i]", the place of a list element in error messages. Built by appending: GCC 12 misreports
// "[" + std::to_string(i) + "]" under -O2 (-Wrestrict).
inline std::string ElementLabel(std::size_t index) {
    std::string label(1, '[');
    label.append(std::to_string(index));
    label.push_back(']');
    return label;
}

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Describe() { return "list of " + FieldTypeLabel<T>(); }
    static bool Read(const nlohmann::json& j, FieldContext& ctx, std::vector<T>& out) {
        if (!j.is_array()) return FieldMismatch(ctx, "a list", j);
        // Sized before reading so deferred references into the elements stay valid.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            const LocationScope element(ctx, ElementLabel(i));
            if constexpr (std::is_same_v<T, bool>) {
                bool value = false;
                if (!FieldCodec<bool>::Read(j[i], ctx, value)) return false;
                out[i] = value;
            } else {
                if (!FieldCodec<T>::Read(j[i], ctx, out[i])) return false;
            }
        }
        return true;
    }
};

// A reference to an object of the same prefab instance, written as its path from the file's root
// (null for none); `pick` finds the referenced thing on the object. Resolved once the tree exists.
template <class Out, class Pick>
bool ReadObjectReference(const nlohmann::json& j, FieldContext& ctx, Out& out, Pick pick,
                         std::string_view wanted) {
    if (j.is_null()) return out = Out{}, true;
    if (!j.is_string()) return FieldMismatch(ctx, "an object path", j);
    ctx.Defer([&out, &ctx, pick, path = j.get<std::string>(), wanted = std::string(wanted)] {
        GameObject* object = ctx.ResolveObject(path);
        if (!object) return ctx.Error("no object at path \"" + path + "\"");
        auto* target = pick(*object);
        if (!target) return ctx.Error("object \"" + path + "\" has no " + wanted);
        out = target;
    });
    return true;
}

template <>
struct FieldCodec<GameObject*> {
    static std::string Describe() { return "object path"; }
    static bool Read(const nlohmann::json& j, FieldContext& ctx, GameObject*& out) {
        return ReadObjectReference(
            j, ctx, out, [](GameObject& o) { return &o; }, "object");
    }
};

template <>
struct FieldCodec<ObjectRef<GameObject>> {
    static std::string Describe() { return "object path"; }
    static bool Read(const nlohmann::json& j, FieldContext& ctx, ObjectRef<GameObject>& out) {
        return ReadObjectReference(
            j, ctx, out, [](GameObject& o) { return &o; }, "object");
    }
};

template <>
struct FieldCodec<Transform*> {
    static std::string Describe() { return "object path"; }
    static bool Read(const nlohmann::json& j, FieldContext& ctx, Transform*& out) {
        return ReadObjectReference(
            j, ctx, out, [](GameObject& o) { return &o.GetTransform(); }, "transform");
    }
};

// A reference to a component of type T on an object of the same prefab instance, by the object's path.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string Describe() { return "path of an object with a " + std::string(TypeNameOf<T>()); }
    static bool Read(const nlohmann::json& j, FieldContext& ctx, T*& out) {
        return ReadObjectReference(
            j, ctx, out, [](GameObject& o) { return o.GetComponent<T>(); }, TypeNameOf<T>());
    }
};

// The same as a weak reference that reads null once the component is destroyed.
template <class T>
struct FieldCodec<ObjectRef<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string Describe() { return "path of an object with a " + std::string(TypeNameOf<T>()); }
    static bool Read(const nlohmann::json& j, FieldContext& ctx, ObjectRef<T>& out) {
        return ReadObjectReference(
            j, ctx, out, [](GameObject& o) { return o.GetComponent<T>(); }, TypeNameOf<T>());
    }
};

template <class S>
concept DeclaresFields = requires(FieldSet<S>& fields) {
    S::DeclareFields(fields);
};

// A plain struct with `static void DeclareFields(FieldSet<S>&)`, written as a JSON object; members
// that are not written keep their defaults.
template <class S>
// The members are defined in the class: clang 14 matches out-of-line definitions of a constrained
// partial specialization against the wrong one.
requires(DeclaresFields<S> && !std::is_base_of_v<Component, S>) struct FieldCodec<S> {
    static const FieldSet<S>& Fields() {
        static const FieldSet<S> fields = [] {
            FieldSet<S> f;
            S::DeclareFields(f);
            return f;
        }();
        return fields;
    }

    static std::string Describe() {
        std::string names;
        for (const auto& field : Fields().Fields()) names += (names.empty() ? "" : ", ") + field.name;
        return "{" + names + "}";
    }

    static bool Read(const nlohmann::json& j, FieldContext& ctx, S& out) {
        if (!j.is_object()) return FieldMismatch(ctx, "an object " + Describe(), j);
        for (const auto& [key, value] : j.items()) {
            const LocationScope member(ctx, "." + key);
            const auto* field = Fields().Find(key);
            if (!field) return ctx.Error("unknown field; expected one of " + Describe()), false;
            if (!field->read(out, value, ctx)) return false;
        }
        return true;
    }
};

// The authored fields of one class, declared once in its static DeclareFields.
template <class Owner>
class FieldSet {
public:
    using Reader = std::function<bool(Owner&, const nlohmann::json&, FieldContext&)>;
    struct Field {
        std::string name;
        // How the value is written, for listings ("number", "list of sprite name").
        std::string type;
        Reader read;
    };

    // A member of Owner or of one of its bases. Base classes declare their fields in a templated
    // `template <class Self> static void DeclareFields(FieldSet<Self>&)` so derived classes can call it.
    template <class F, class Base>
    requires std::is_base_of_v<Base, Owner> FieldSet& Add(std::string name, F Base::*member) {
        m_Fields.push_back({std::move(name), FieldTypeLabel<F>(),
                            [member](Owner& owner, const nlohmann::json& j, FieldContext& ctx) {
                                return FieldCodec<F>::Read(j, ctx, static_cast<Base&>(owner).*member);
                            }});
        return *this;
    }

    // A field written through a setter, for values that need work when they change. The setter is
    // called once the whole instance is built (after references resolve, before any wake-up), in the
    // order the fields are set.
    template <class F, class Base>
    requires std::is_base_of_v<Base, Owner> FieldSet& AddSetter(std::string name, void (Base::*setter)(F)) {
        using Value = std::remove_cvref_t<F>;
        m_Fields.push_back({std::move(name), FieldTypeLabel<Value>(),
                            [setter](Owner& owner, const nlohmann::json& j, FieldContext& ctx) {
                                // On the heap: references inside the value resolve after this returns.
                                auto value = std::make_shared<Value>();
                                if (!FieldCodec<Value>::Read(j, ctx, *value)) return false;
                                ctx.Defer(
                                    [&owner, setter, value] { (static_cast<Base&>(owner).*setter)(*value); });
                                return true;
                            }});
        return *this;
    }

    const Field* Find(std::string_view name) const {
        for (const auto& f : m_Fields)
            if (f.name == name) return &f;
        return nullptr;
    }
    const std::vector<Field>& Fields() const { return m_Fields; }

private:
    std::vector<Field> m_Fields;
};

}  // namespace engine
