/*
 * Turns a prefab's node tree into live scene objects in two passes. Build creates an inactive
 * root, then BuildNode and BuildComponent walk the nodes depth first, creating objects, attaching
 * components and reading fields through one shared BuildContext. Work that fields defer runs in a
 * second pass, once the whole tree exists, so a reference may point at an object made later. The
 * first error stops either pass, and Build then destroys the tree and hands back the message.
 */
#include "engine/resources/PrefabInstantiator.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {

// The field context of one instantiation: knows which field of which component is being read, so that
// references resolve from the right root and the first error names file, object, component and field.
class PrefabInstantiator::BuildContext final : public FieldContext {
public:
    struct Site {
        GameObject* object = nullptr;
        GameObject* scopeRoot = nullptr;
        const PrefabComponent* component = nullptr;
        const PrefabField* field = nullptr;
    };

    BuildContext(const Prefab& prefab, GameObject& root, const PrefabExists& prefabExists)
        : m_Prefab(prefab), m_Root(root), m_PrefabExists(prefabExists) {}

    // Must run before each field is read: lookups and errors use this site, and a location left
    // from the previous field would end up in the next message.
    void Enter(const Site& site) {
        m_Site = site;
        SetLocation({});
    }

    GameObject* ResolveObject(std::string_view path) override {
        return path.empty() ? m_Site.scopeRoot : m_Site.scopeRoot->FindChild(path);
    }

    // Saves the site and location with the work, since both will have moved on to other fields by
    // the time it runs.
    void Defer(std::function<void()> resolve) override {
        m_Deferred.push_back({m_Site, Location(), std::move(resolve)});
    }

    // Composed at once, while m_Site still names the faulty field; later errors are dropped.
    void Error(std::string message) override {
        if (m_Message.empty()) m_Message = Compose(message);
    }

    // Only prefab names are looked up; other kinds of asset count as existing here.
    bool AssetExists(AssetKind kind, std::string_view name) const override {
        return kind != AssetKind::Prefab || m_PrefabExists(name);
    }

    // Runs the deferred work in order until the first error.
    bool RunDeferred() {
        // A resolve may defer more work and so reallocate the vector. The loop therefore indexes,
        // rereads the size and moves the entry out before calling it.
        for (std::size_t i = 0; i < m_Deferred.size() && !Failed(); ++i) {
            Deferred entry = std::move(m_Deferred[i]);
            m_Site = entry.site;
            SetLocation(std::move(entry.location));
            entry.resolve();
        }
        m_Deferred.clear();
        return !Failed();
    }

    bool Failed() const { return !m_Message.empty(); }
    const std::string& Message() const { return m_Message; }

private:
    struct Deferred {
        Site site;
        std::string location;
        std::function<void()> resolve;
    };

    // The object's path from the instance root ("Body/WeakPoint1").
    std::string RelativePath(const GameObject& object) const {
        std::vector<const std::string*> names;
        // Collects names upwards, to be joined in reverse; the root itself gives an empty path.
        for (const GameObject* o = &object; o && o != &m_Root; o = o->Parent()) names.push_back(&o->Name());
        std::string path;
        for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + **it;
        return path;
    }

    std::string Compose(const std::string& message) const {
        const PrefabSource& source = *m_Site.field->source;
        std::string text = "prefab \"" + source.prefab + "\" (" + source.file + ")";
        // A field inherited from a base or nested prefab names its own file first, then the prefab
        // being built.
        if (source.prefab != m_Prefab.Name()) text += ", in an instance of \"" + m_Prefab.Name() + "\"";
        const std::string path = RelativePath(*m_Site.object);
        text += path.empty() ? ": root object" : ": object \"" + path + "\"";
        const auto& type = *m_Site.component->type;
        text += ", component " + type.name + ", field \"" + type.fields[m_Site.field->index].name +
                Location() + "\": " + message;
        return text;
    }

    const Prefab& m_Prefab;
    GameObject& m_Root;
    const PrefabExists& m_PrefabExists;
    Site m_Site;
    std::vector<Deferred> m_Deferred;
    std::string m_Message;
};

PrefabInstantiator::PrefabInstantiator(Scene& scene, PrefabExists prefabExists)
    : m_Scene(scene), m_PrefabExists(std::move(prefabExists)) {}

GameObject* PrefabInstantiator::Build(const Prefab& prefab, const InstantiateOptions& options,
                                      std::string& error) const {
    const PrefabNode& rootNode = prefab.Root();
    GameObject& root =
        m_Scene.CreateObject(options.name.empty() ? rootNode.name : options.name, options.parent,
                             /*active=*/false);
    BuildContext ctx(prefab, root, m_PrefabExists);
    std::vector<GameObject*> chain;
    if (!BuildNode(rootNode, root, chain, ctx) || !ctx.RunDeferred()) {
        error = ctx.Message();
        m_Scene.DestroyImmediate(root);
        return nullptr;
    }
    root.SetActive(options.active.value_or(rootNode.active));
    return &root;
}

bool PrefabInstantiator::BuildNode(const PrefabNode& node, GameObject& object,
                                   std::vector<GameObject*>& chain, BuildContext& ctx) const {
    object.SetTag(node.tag);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalRotation(node.rotation);
    transform.SetLocalScale(node.scale);
    // Holds the objects from the instance root down to this one. It is popped only on success,
    // because a failure abandons the whole build.
    chain.push_back(&object);
    for (const auto& authored : node.components)
        if (!BuildComponent(authored, object, chain, ctx)) return false;
    for (const auto& childNode : node.children) {
        GameObject& child = m_Scene.CreateObject(childNode.name, &object, childNode.active);
        if (!BuildNode(childNode, child, chain, ctx)) return false;
    }
    chain.pop_back();
    return true;
}

bool PrefabInstantiator::BuildComponent(const PrefabComponent& authored, GameObject& object,
                                        const std::vector<GameObject*>& chain, BuildContext& ctx) const {
    // The object is inactive in the hierarchy, so attaching wakes nothing yet.
    Component& component = object.AddComponent(authored.type->create());
    if (!authored.enabled) component.SetEnabled(false);
    for (const auto& field : authored.fields) {
        // scopeUp counts the levels from this object up to the root of the file that wrote the
        // field. With a chain of 4 and scopeUp 2, index 4 - 1 - 2 = 1 is the scope root; the min
        // keeps the subtraction from going below 0.
        const auto up = std::min<std::size_t>(static_cast<std::size_t>(field.scopeUp), chain.size() - 1);
        ctx.Enter({&object, chain[chain.size() - 1 - up], &authored, &field});
        const bool read = authored.type->setFieldAt(component, field.index, field.value, ctx);
        // A read may fail without a message; this one keeps Build's error text from being empty.
        if (!read && !ctx.Failed()) ctx.Error("value refused");
        if (ctx.Failed()) return false;
    }
    return true;
}

}  // namespace engine
