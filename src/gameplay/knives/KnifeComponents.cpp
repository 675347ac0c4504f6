/*
 * Maps each knife class to the string from which the prefab factory creates it. The compiler does
 * not check these strings against the class names or the authored data, so renaming a class must
 * leave its string alone. A new knife kind needs its header included above and its own line here
 * before a prefab that names it is loaded.
 */
#include "gameplay/knives/KnifeComponents.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "gameplay/knives/BrokenBottle.h"
#include "gameplay/knives/Chainsaw.h"
#include "gameplay/knives/ElectricKnife.h"
#include "gameplay/knives/Excalibur.h"
#include "gameplay/knives/GhostKnife.h"
#include "gameplay/knives/GoldenKnife.h"
#include "gameplay/knives/IceSpike.h"
#include "gameplay/knives/KitchenKnife.h"
#include "gameplay/knives/Kunai.h"
#include "gameplay/knives/Masamune.h"
#include "gameplay/knives/Shuriken.h"

void RegisterKnifeComponents(engine::ComponentRegistry& registry) {
    registry.Register<BrokenBottle>("BrokenBottle");
    registry.Register<Chainsaw>("Chainsaw");
    registry.Register<ElectricKnife>("ElectricKnife");
    registry.Register<Excalibur>("Excalibur");
    registry.Register<GhostKnife>("GhostKnife");
    registry.Register<GoldenKnife>("GoldenKnife");
    registry.Register<IceSpike>("IceSpike");
    registry.Register<KitchenKnife>("KitchenKnife");
    registry.Register<Kunai>("Kunai");
    registry.Register<Masamune>("Masamune");
    registry.Register<Shuriken>("Shuriken");
}
