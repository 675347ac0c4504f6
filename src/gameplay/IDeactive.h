#pragma once

// What returns itself to its pool when "deactive" is raised: knives, monsters, satellites and arrows.
// As with IAttack, the operation has the interface's name, so the class is DeactiveInterface and the
// alias IDeactive names it.
class DeactiveInterface {
public:
    virtual void IDeactive() = 0;

protected:
    DeactiveInterface() = default;
    ~DeactiveInterface() = default;
};

using IDeactive = DeactiveInterface;
