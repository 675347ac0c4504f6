#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/ObjectPoolItems.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

// The name pool: one flat list of copies, handed out by object name ("PopupText"). A copy is free while
// it is switched off; the pool grows by one when every copy of a name is in use.
class ObjectPooling : public MonoSingleton<ObjectPooling> {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("itemsToPool", &ObjectPooling::itemsToPool);
    }

    // A switched-off copy named `name` (the caller switches it on), a new one when none is free and a
    // template of that prefab name exists; else none. Reuse compares the copies' names (the items'
    // `name`), growth the templates' names, so an item needs both equal for the two to meet.
    engine::GameObject* GetPooledObject(std::string_view name);
    // The same; a newly made copy is also placed under `parent`.
    engine::GameObject* GetPooledObject(std::string_view name, engine::GameObject* parent);
    // The same; a newly made copy also gets the local position and scale.
    engine::GameObject* GetPooledObject(std::string_view name, engine::GameObject* parent,
                                        engine::Vec3 position, engine::Vec3 scale);
    // The first active copy named `name`, or none.
    engine::GameObject* GetActiveObject(std::string_view name);
    // A switched-off copy of the template of that name, not kept in the list; none when none matches.
    engine::GameObject* InstantiateByName(std::string_view name);

    std::vector<ObjectPoolItems> itemsToPool;
    // Every copy made, in order of making.
    std::vector<engine::ObjectRef<engine::GameObject>> pooledObjects;

protected:
    void Awake() override;

private:
    const ObjectPoolItems* FindTemplate(std::string_view templateName) const;
    engine::GameObject* FindFree(std::string_view name) const;
    // Whether the item's template is a prefab; a missing one is reported once.
    bool TemplateExists(const ObjectPoolItems& item);
    engine::GameObject* MakeCopy(const ObjectPoolItems& item, engine::GameObject* parent);
    engine::GameObject* Grow(std::string_view name, engine::GameObject* parent);

    std::set<std::string, std::less<>> m_MissingReported;
};
