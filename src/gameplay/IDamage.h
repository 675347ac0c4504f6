#pragma once

// What takes damage from a knife: the monster and its satellites.
class IDamage {
public:
    virtual void OnDamage(int damage, bool isCrit) = 0;

protected:
    IDamage() = default;
    ~IDamage() = default;
};
