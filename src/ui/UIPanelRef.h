#pragma once

#include "ui/UIBehavior.h"

// The untyped part of a panel field: the panel as its UIBehavior.
class UIPanelSlot {
public:
    UIBehavior* Base() const { return m_Panel; }
    void Set(UIBehavior* panel) { m_Panel = panel; }
    explicit operator bool() const { return m_Panel != nullptr; }

private:
    UIBehavior* m_Panel = nullptr;
};

// A UIManager field holding one panel by its class. The manager keeps the panel as its UIBehavior, so
// it needs no panel's header; reading it as its own class (Get, ->, conversion to T*) happens where the
// caller includes the panel's header. Empty while that panel is not part of the game.
template <class T>
class UIPanelRef : public UIPanelSlot {
public:
    T* Get() const { return dynamic_cast<T*>(Base()); }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }
};
