/*
 * Ties gameplay component classes to the string names under which the registry knows them, so that
 * prefab data can ask for a component by name. One call fills the given registry: first the
 * classes listed here, then the knife kinds and effect looks through their own registration
 * functions. Nothing is kept between calls; the entries live in the registry.
 */
#include "gameplay/GameplayComponents.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "gameplay/SwapWeaponController.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "gameplay/DeadPointArrowGuide.h"
#include "gameplay/GameController.h"
#include "gameplay/MonsterController.h"
#include "gameplay/NormalKnifeController.h"
#include "gameplay/RotateSelf.h"
#include "gameplay/SatelliteController.h"
#include "gameplay/ShieldController.h"
#include "gameplay/SlowMonsterController.h"
#include "gameplay/WeakPoint.h"
#include "gameplay/effects/EffectComponents.h"
#include "gameplay/knives/KnifeComponents.h"

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    // The string is a key separate from the C++ type, so renaming a class must leave its string as
    // the prefabs have it.
    registry.Register<GameController>("GameController");
    registry.Register<SwapWeaponController>("SwapWeaponController");
    registry.Register<MonsterController>("MonsterController");
    registry.Register<WeakPoint>("WeakPoint");
    registry.Register<ShieldController>("ShieldController");
    registry.Register<NormalKnifeController>("NormalKnifeController");
    registry.Register<SatelliteController>("SatelliteController");
    registry.Register<DeadPointArrowGuide>("DeadPointArrowGuide");
    registry.Register<SlowMonsterController>("SlowMonsterController");
    registry.Register<RotateSelf>("RotateSelf");
    // The knife kinds and the effect looks live in their own folders under gameplay.
    RegisterKnifeComponents(registry);
    RegisterEffectComponents(registry);
}
