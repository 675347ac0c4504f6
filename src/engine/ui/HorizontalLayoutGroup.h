#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// Children in a row, left to right.
class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        LinearLayoutGroup::DeclareFields(f);
    }

    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace engine
