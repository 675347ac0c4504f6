#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// Children in a column, top to bottom.
class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        LinearLayoutGroup::DeclareFields(f);
    }

    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace engine
