#pragma once

class MonsterController;

// What attacks a monster: a knife, with a damage coefficient (1 plain, 2 weak point, 3 dead point).
// The operation carries the interface's name, which C++ keeps for constructors inside a class of that
// name, so the interface is declared as AttackInterface and known by the alias IAttack.
class AttackInterface {
public:
    virtual void IAttack(MonsterController& monster, int CritDmgCoeff) = 0;

protected:
    AttackInterface() = default;
    ~AttackInterface() = default;
};

using IAttack = AttackInterface;
