#include "gameplay/NormalKnifeController.h"

void NormalKnifeController::IAttack(MonsterController&, int) {}
