#pragma once

#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/ObjectPoolItem.h"

// The game's way to the template pools by text key: monster ids ("1001"), knife ids ("3002") and the
// hit effects ("Fx_Hit", ...). Pre-fills the pools at wake-up.
class CreateController : public MonoSingleton<CreateController> {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("ListItemPool", &CreateController::ListItemPool);
    }

    // The first item whose _name equals `name` exactly, then a copy of its template; none (and no pool
    // made) when no item matches.
    engine::GameObject* GetPoolObject(std::string_view name, bool active);
    // The first item of that key, or none.
    const ObjectPoolItem* FindItem(std::string_view name) const;
    // Sets each item's key to its template's name (an authoring aid).
    void UpdateAllPoolItem();

    std::vector<ObjectPoolItem> ListItemPool;

protected:
    // The singleton wake-up, then a preload of every item with a positive amount, in list order.
    void Awake() override;
};
