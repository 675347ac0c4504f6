#pragma once

#include <cstdint>
#include <string>

#include "engine/resources/FieldCodec.h"

// One template of the name pool: the name its copies get, the copies made at start-up and the template
// (a prefab name). The pool grows whether shouldExpand is set or not.
struct ObjectPoolItems {
    std::string name;
    std::int32_t poolAmount = 0;
    std::string poolObject;
    bool shouldExpand = true;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("name", &ObjectPoolItems::name)
            .Add("poolAmount", &ObjectPoolItems::poolAmount)
            .Add("poolObject", &ObjectPoolItems::poolObject)
            .Add("shouldExpand", &ObjectPoolItems::shouldExpand);
    }
};
