#pragma once

#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <stack>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/InvokableAction.h"

// The game's named-event bus. Handlers registered under a name run synchronously on every raise of it,
// the last registered first. Each name keeps one argument list; a handler of another list is skipped with
// an error in the log. Global and per-owner tables; wrappers are pooled, and a raise allocates nothing.
//
// Raise with the exact argument types the handlers take, e.g.
//   EventHandler::ExecuteEvent(EventID::m_levelup, 6);
//   EventHandler::ExecuteEvent<const KnifeData*>(EventID::m_choose_skin_knife, &knife);
class EventHandler {
public:
    using ActionList = std::vector<std::unique_ptr<InvokableActionBase>>;

    template <class... Args>
    static void RegisterEvent(std::string_view name, const Delegate<Args...>& handler) {
        RegisterEvent(name, GetInvokable<Args...>(handler));
    }
    template <class... Args>
    static void RegisterEvent(const void* owner, std::string_view name, const Delegate<Args...>& handler) {
        RegisterEvent(owner, name, GetInvokable<Args...>(handler));
    }
    static void RegisterEvent(std::string_view name, std::unique_ptr<InvokableActionBase> wrapper);
    static void RegisterEvent(const void* owner, std::string_view name,
                              std::unique_ptr<InvokableActionBase> wrapper);

    template <class... Args>
    static void ExecuteEvent(std::string_view name, Args... args) {
        Raise<Args...>(name, GetActionList(name), args...);
    }
    template <class... Args>
    static void ExecuteEvent(const void* owner, std::string_view name, Args... args) {
        Raise<Args...>(name, GetActionList(owner, name), args...);
    }

    template <class... Args>
    static void UnregisterEvent(std::string_view name, const Delegate<Args...>& handler) {
        ActionList* list = GetActionList(name);
        if (!list) return;
        RemoveFirst<Args...>(*list, handler);
        CheckForEventRemoval(name, list);
    }
    template <class... Args>
    static void UnregisterEvent(const void* owner, std::string_view name, const Delegate<Args...>& handler) {
        ActionList* list = GetActionList(owner, name);
        if (!list) return;
        RemoveFirst<Args...>(*list, handler);
        CheckForEventRemoval(owner, name, list);
    }

    // The list of a name, or none.
    static ActionList* GetActionList(std::string_view name);
    static ActionList* GetActionList(const void* owner, std::string_view name);
    static void CheckForEventRemoval(std::string_view name, ActionList* list);
    static void CheckForEventRemoval(const void* owner, std::string_view name, ActionList* list);

    // Forgets every registration and pooled wrapper: a new boot of the game starts from an empty bus.
    static void Reset();
    // How many handlers a name has (diagnostics and tests).
    static std::size_t HandlerCount(std::string_view name);

    template <class... Args>
    static std::unique_ptr<InvokableAction<Args...>> GetInvokable(const Delegate<Args...>& handler) {
        auto& stack = Pools()[std::type_index(typeid(InvokableAction<Args...>))];
        std::unique_ptr<InvokableAction<Args...>> wrapper;
        if (!stack.empty()) {
            wrapper.reset(static_cast<InvokableAction<Args...>*>(stack.top().release()));
            stack.pop();
        } else {
            wrapper = std::make_unique<InvokableAction<Args...>>();
        }
        wrapper->Initialize(handler);
        return wrapper;
    }
    static void ReturnInvokable(std::unique_ptr<InvokableActionBase> wrapper);

private:
    using NameTable = std::map<std::string, std::unique_ptr<ActionList>, std::less<>>;
    using Pool = std::unordered_map<std::type_index, std::stack<std::unique_ptr<InvokableActionBase>>>;

    static NameTable& GlobalTable();
    static std::map<const void*, NameTable>& OwnerTable();
    static Pool& Pools();
    static int& RaiseDepth();
    static bool& PurgePending();
    static void LogMismatch(std::string_view name);
    static void PurgeEmptyLists();

    // Walks by position from the last to the first, reading the entry standing there at that moment; no
    // copy of the list. Lists emptied during a raise are removed once the outermost raise is over.
    template <class... Args>
    static void Raise(std::string_view name, ActionList* list, Args... args) {
        if (!list) return;
        ++RaiseDepth();
        for (std::size_t n = list->size(); n > 0; --n) {
            const std::size_t i = n - 1;
            if (i >= list->size()) continue;  // shrunk by a handler during this walk
            auto* action = dynamic_cast<InvokableAction<Args...>*>((*list)[i].get());
            if (!action) {
                LogMismatch(name);
                continue;
            }
            action->Invoke(args...);
        }
        if (--RaiseDepth() == 0 && PurgePending()) PurgeEmptyLists();
    }

    template <class... Args>
    static void RemoveFirst(ActionList& list, const Delegate<Args...>& handler) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            auto* action = dynamic_cast<InvokableAction<Args...>*>(it->get());
            if (action && action->IsAction(handler)) {
                std::unique_ptr<InvokableActionBase> wrapper = std::move(*it);
                list.erase(it);
                ReturnInvokable(std::move(wrapper));
                return;
            }
        }
    }
};
