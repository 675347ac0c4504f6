#include "gameplay/WeakPoint.h"

::MonsterController* WeakPoint::GetMonster() {
    return MonsterController;
}
void WeakPoint::Start() {}
