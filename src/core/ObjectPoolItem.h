#pragma once

#include <cstdint>
#include <string>

#include "engine/resources/FieldCodec.h"

// One entry of CreateController's list: the key the game asks for, the copies made at start-up and the
// template (a prefab name). The template is a plain name rather than a checked prefab reference so that
// a template still missing leaves the rest of the list working (a warning names it).
struct ObjectPoolItem {
    std::string _name;
    std::int32_t poolAmount = 0;
    std::string poolObject;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("_name", &ObjectPoolItem::_name)
            .Add("poolAmount", &ObjectPoolItem::poolAmount)
            .Add("poolObject", &ObjectPoolItem::poolObject);
    }
};
