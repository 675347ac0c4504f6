#pragma once

#include <algorithm>
#include <vector>

#include "core/Delegate.h"

// Base of the stored handler wrappers of the event bus.
class InvokableActionBase {
public:
    virtual ~InvokableActionBase() = default;
};

// One registered handler taking (Args...): the event bus's wrapper, pooled per argument list. Its action
// may combine several handlers (AddAction), called in the order they were combined.
template <class... Args>
class InvokableAction final : public InvokableActionBase {
public:
    using Action = Delegate<Args...>;

    void Initialize(const Action& action) {
        m_Action.clear();
        m_Action.push_back(action);
    }
    void Invoke(Args... args) const {
        for (const auto& handler : m_Action) handler(args...);
    }
    // The same single handler: same target object and same function.
    bool IsAction(const Action& action) const { return m_Action.size() == 1 && m_Action.front() == action; }

    void AddAction(const Action& action) { m_Action.push_back(action); }
    // Takes out the most recently combined handler equal to `action`.
    void RemoveAction(const Action& action) {
        auto it = std::find(m_Action.rbegin(), m_Action.rend(), action);
        if (it != m_Action.rend()) m_Action.erase(std::next(it).base());
    }

private:
    std::vector<Action> m_Action;
};
