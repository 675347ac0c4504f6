#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/resources/AssetRefs.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Given to field readers while a prefab is instantiated.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // An object of the instance being built, by path from its root ("" is the root itself).
    virtual GameObject* ResolveObject(std::string_view path) = 0;
    // Runs once the whole tree exists: references to objects and components resolve here.
    virtual void Defer(std::function<void()> resolve) = 0;
    // A bad value; the loader adds the file, object and field names.
    virtual void Error(std::string message) = 0;
};

// Authored names of an enumeration: specialise with `static constexpr std::pair<std::string_view, E>
// values[] = {{"Dynamic", BodyType::Dynamic}, ...};`. Values may also be written as their numbers.
template <class E>
struct EnumNames;

template <class T>
class FieldSet;

// How one field type is read from JSON. Specialised below for the authored kinds of values.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, FieldContext& ctx, bool& out) {
        if (!j.is_boolean()) return ctx.Error("expected true or false"), false;
        out = j.get<bool>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& j, FieldContext& ctx, T& out) {
        if (!j.is_number()) return ctx.Error("expected a number"), false;
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) return ctx.Error("expected a whole number"), false;
        }
        out = j.get<T>();
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, FieldContext& ctx, std::string& out) {
        if (!j.is_string()) return ctx.Error("expected a text"), false;
        out = j.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<Vec2> {
    static bool Read(const nlohmann::json& j, FieldContext& ctx, Vec2& out) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            return ctx.Error("expected [x, y]"), false;
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static bool Read(const nlohmann::json& j, FieldContext& ctx, Vec3& out) {
        if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return ctx.Error("expected [x, y, z]"), false;
        for (const auto& v : j)
            if (!v.is_number()) return ctx.Error("expected [x, y, z]"), false;
        out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
        return true;
    }
};

// "#RRGGBB" or "#RRGGBBAA", or [r, g, b(, a)] in 0..1.
bool ReadColor(const nlohmann::json& j, FieldContext& ctx, Color& out);

template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, FieldContext& ctx, Color& out) {
        return ReadColor(j, ctx, out);
    }
};

template <class Ref>
struct NamedRefCodec {
    static bool Read(const nlohmann::json& j, FieldContext& ctx, Ref& out) {
        if (j.is_null()) return out.name.clear(), true;
        if (!j.is_string()) return ctx.Error("expected an asset name"), false;
        out.name = j.get<std::string>();
        return true;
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
    static bool Read(const nlohmann::json& j, FieldContext& ctx, E& out) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<std::int64_t>());
            return true;
        }
        if (j.is_string()) {
            const auto text = j.get<std::string>();
            for (const auto& [name, value] : EnumNames<E>::values)
                if (name == text) return out = value, true;
        }
        std::string known;
        for (const auto& [name, value] : EnumNames<E>::values)
            known += (known.empty() ? "" : ", ") + std::string(name);
        return ctx.Error("expected one of " + known), false;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, FieldContext& ctx, std::vector<T>& out) {
        if (!j.is_array()) return ctx.Error("expected a list"), false;
        // Sized before reading so deferred references into the elements stay valid.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::Read(j[i], ctx, out[i])) return false;
        return true;
    }
};

// A reference to an object of the same prefab instance, written as its path from the root.
template <>
struct FieldCodec<GameObject*> {
    static bool Read(const nlohmann::json& j, FieldContext& ctx, GameObject*& out) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return ctx.Error("expected an object path"), false;
        const std::string path = j.get<std::string>();
        ctx.Defer([&out, &ctx, path] {
            out = ctx.ResolveObject(path);
            if (!out) ctx.Error("no object at path \"" + path + "\"");
        });
        return true;
    }
};

template <>
struct FieldCodec<Transform*> {
    static bool Read(const nlohmann::json& j, FieldContext& ctx, Transform*& out) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return ctx.Error("expected an object path"), false;
        const std::string path = j.get<std::string>();
        ctx.Defer([&out, &ctx, path] {
            GameObject* object = ctx.ResolveObject(path);
            out = object ? &object->GetTransform() : nullptr;
            if (!object) ctx.Error("no object at path \"" + path + "\"");
        });
        return true;
    }
};

// A reference to a component of type T on an object of the same prefab instance, by the object's path.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Read(const nlohmann::json& j, FieldContext& ctx, T*& out) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return ctx.Error("expected an object path"), false;
        const std::string path = j.get<std::string>();
        ctx.Defer([&out, &ctx, path] {
            GameObject* object = ctx.ResolveObject(path);
            out = object ? object->GetComponent<T>() : nullptr;
            if (!object)
                ctx.Error("no object at path \"" + path + "\"");
            else if (!out)
                ctx.Error("object \"" + path + "\" has no component of the referenced type");
        });
        return true;
    }
};

template <class S>
concept DeclaresFields = requires(FieldSet<S>& fields) {
    S::DeclareFields(fields);
};

// A plain struct with `static void DeclareFields(FieldSet<S>&)`, written as a JSON object.
template <class S>
requires(DeclaresFields<S> && !std::is_base_of_v<Component, S>) struct FieldCodec<S> {
    static bool Read(const nlohmann::json& j, FieldContext& ctx, S& out);
};

// The authored fields of one class, declared once in its static DeclareFields.
template <class Owner>
class FieldSet {
public:
    using Reader = std::function<bool(Owner&, const nlohmann::json&, FieldContext&)>;
    struct Field {
        std::string name;
        Reader read;
    };

    // A member of Owner or of one of its bases. Base classes declare their fields in a templated
    // `template <class Self> static void DeclareFields(FieldSet<Self>&)` so derived classes can call it.
    template <class F, class Base>
    requires std::is_base_of_v<Base, Owner> FieldSet& Add(std::string name, F Base::*member) {
        m_Fields.push_back(
            {std::move(name), [member](Owner& owner, const nlohmann::json& j, FieldContext& ctx) {
                 return FieldCodec<F>::Read(j, ctx, static_cast<Base&>(owner).*member);
             }});
        return *this;
    }

    // A field written through a setter, for values that need work when they change.
    template <class F, class Base>
    requires std::is_base_of_v<Base, Owner> FieldSet& AddSetter(std::string name, void (Base::*setter)(F)) {
        using Value = std::remove_cvref_t<F>;
        m_Fields.push_back(
            {std::move(name), [setter](Owner& owner, const nlohmann::json& j, FieldContext& ctx) {
                 Value value{};
                 if (!FieldCodec<Value>::Read(j, ctx, value)) return false;
                 (static_cast<Base&>(owner).*setter)(value);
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

template <class S>
requires(DeclaresFields<S> &&
         !std::is_base_of_v<Component, S>) bool FieldCodec<S>::Read(const nlohmann::json& j,
                                                                    FieldContext& ctx, S& out) {
    if (!j.is_object()) return ctx.Error("expected an object"), false;
    static const FieldSet<S> fields = [] {
        FieldSet<S> f;
        S::DeclareFields(f);
        return f;
    }();
    for (const auto& [key, value] : j.items()) {
        const auto* field = fields.Find(key);
        if (!field) return ctx.Error("unknown field \"" + key + "\""), false;
        if (!field->read(out, value, ctx)) return false;
    }
    return true;
}

}  // namespace engine
