#pragma once

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

// Marks a shield on a monster's rim: its collider, tagged "Shieldpoint", bounces knives off. Shown at
// every reset of the monster, hidden at its death or by the Excalibur's hit.
class ShieldController : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>&) {}
};
