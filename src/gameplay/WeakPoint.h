#pragma once

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

class MonsterController;

// A weak point ("Weakpoint", double damage) or dead point ("Deadpoint", triple) on a monster's rim:
// its collider's tag says which. Knives reach the monster through it.
class WeakPoint : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("MonsterController", &WeakPoint::MonsterController);
    }

    // The nearest monster among the parents; found at the first frame (or at the first ask).
    ::MonsterController* GetMonster();

    ::MonsterController* MonsterController = nullptr;

protected:
    void Start() override;
};
