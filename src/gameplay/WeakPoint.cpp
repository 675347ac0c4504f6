/*
 * Finds the owning monster by searching up the parents and keeps the pointer, so a caller that
 * asks before Start still gets an answer.
 */
#include "gameplay/WeakPoint.h"

#include "engine/scene/GameObject.h"
#include "gameplay/MonsterController.h"

::MonsterController* WeakPoint::GetMonster() {
    if (!MonsterController)
        MonsterController = GetGameObject().GetComponentInParent<::MonsterController>(true);
    return MonsterController;
}

void WeakPoint::Start() {
    MonsterController = GetGameObject().GetComponentInParent<::MonsterController>(true);
}
