/*
 * Records a transform, component or game object as a tween target: its address as identity, its
 * life record and its runtime. Liveness is later read from that shared record, not through the
 * address.
 */
#include "engine/tween/TweenTarget.h"

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

TweenTarget::TweenTarget(Transform& transform)
    : id(&transform),
      life(transform.GetGameObject().Life()),
      runtime(&transform.GetGameObject().GetRuntime()) {}

TweenTarget::TweenTarget(Component& component)
    : id(&component), life(component.Life()), runtime(&component.GetRuntime()) {}

TweenTarget::TweenTarget(GameObject& object)
    : id(&object), life(object.Life()), runtime(&object.GetRuntime()) {}

bool TweenTarget::Alive() const {
    // An empty target has no life record, so it counts as not alive.
    return life && life->alive;
}

}  // namespace engine
