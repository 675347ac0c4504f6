#include "gameplay/knives/BrokenBottle.h"

#include "core/Locator.h"
#include "engine/physics/Contact.h"
#include "engine/scene/GameObject.h"
#include "gameplay/IHitEffects.h"

void BrokenBottle::OnCheckCollision(const engine::Collision& contact) {
    if (contact.CompareTag("Knife")) {
        BrokenBottle* other = contact.other->GetComponent<BrokenBottle>();
        if (other && other != this) {
            // The stuck bottle hears this contact too; only the moving one breaks the other.
            if (isHitted) return;
            if (IHitEffects* overlay = Locator::Get<IHitEffects>())
                overlay->ShowBottleBrokenFX(other->GetTransform().Position());
            other->IDeactive();
        }
    }
    NormalKnifeController::OnCheckCollision(contact);
}

void BrokenBottle::DoSkill(MonsterController& /*monster*/) {}
