#include "gameplay/RotateSelf.h"

void RotateSelf::Start() {}
void RotateSelf::Update() {}
