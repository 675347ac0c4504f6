#include "gameplay/DeadPointArrowGuide.h"

void DeadPointArrowGuide::IDeactive() {}
void DeadPointArrowGuide::OnTriggerEnter(const engine::TriggerContact&) {}
void DeadPointArrowGuide::Awake() {}
void DeadPointArrowGuide::OnEnable() {}
void DeadPointArrowGuide::Start() {}
void DeadPointArrowGuide::OnDestroy() {}
