#pragma once

#include "engine/scene/Component.h"

// Put on templates whose copies switch themselves off when done (effects): whenever its object is
// switched off, it goes back under its pool's holder and onto the pool's idle stack. A copy returned by a
// pool return passes here a second time, which the pool's take step tolerates.
class DespawnPooledObject : public engine::Component {
protected:
    void OnDisable() override;
};
