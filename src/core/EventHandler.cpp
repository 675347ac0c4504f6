/*
 * Stores the event bus's handlers and removes lists that have become empty. Registration appends a
 * wrapper to the list of a name, in the global table or in an owner's own table, and the templates
 * in the header look those lists up to raise or unregister. Removal is put off while a raise is
 * running, because Raise holds a plain pointer to the list it walks. Wrappers taken out of a list
 * go to a pool keyed by their concrete type.
 */
#include "core/EventHandler.h"

EventHandler::NameTable& EventHandler::GlobalTable() {
    static NameTable table;
    return table;
}

std::map<const void*, EventHandler::NameTable>& EventHandler::OwnerTable() {
    static std::map<const void*, NameTable> table;
    return table;
}

EventHandler::Pool& EventHandler::Pools() {
    static Pool pool;
    return pool;
}

// Counts nested raises: a handler that raises another event brings it to 2, and lists are purged
// only when it is back at 0.
int& EventHandler::RaiseDepth() {
    static int depth = 0;
    return depth;
}

bool& EventHandler::PurgePending() {
    static bool pending = false;
    return pending;
}

namespace {
EventHandler::ActionList& ListIn(
    std::map<std::string, std::unique_ptr<EventHandler::ActionList>, std::less<>>& table,
    std::string_view name) {
    // Looks up by view; a std::string is built only when the name is new.
    auto it = table.find(name);
    if (it == table.end())
        it = table.emplace(std::string(name), std::make_unique<EventHandler::ActionList>()).first;
    return *it->second;
}
}  // namespace

void EventHandler::RegisterEvent(std::string_view name, std::unique_ptr<InvokableActionBase> wrapper) {
    ListIn(GlobalTable(), name).push_back(std::move(wrapper));
}

void EventHandler::RegisterEvent(const void* owner, std::string_view name,
                                 std::unique_ptr<InvokableActionBase> wrapper) {
    ListIn(OwnerTable()[owner], name).push_back(std::move(wrapper));
}

EventHandler::ActionList* EventHandler::GetActionList(std::string_view name) {
    auto& table = GlobalTable();
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second.get();
}

EventHandler::ActionList* EventHandler::GetActionList(const void* owner, std::string_view name) {
    auto& owners = OwnerTable();
    auto owned = owners.find(owner);
    if (owned == owners.end()) return nullptr;
    auto it = owned->second.find(name);
    return it == owned->second.end() ? nullptr : it->second.get();
}

// A handler that unregisters itself as the last of its name empties the list at depth 1, so only
// the flag is set. If the name is registered again before the outermost raise ends, the purge
// finds the list filled and keeps it.
void EventHandler::CheckForEventRemoval(std::string_view name, ActionList* list) {
    if (!list || !list->empty()) return;
    if (RaiseDepth() > 0) {
        PurgePending() = true;  // the walk still reads this list
        return;
    }
    auto& table = GlobalTable();
    auto it = table.find(name);
    if (it != table.end() && it->second.get() == list) table.erase(it);
}

void EventHandler::CheckForEventRemoval(const void* owner, std::string_view name, ActionList* list) {
    if (!list || !list->empty()) return;
    if (RaiseDepth() > 0) {
        PurgePending() = true;
        return;
    }
    auto& owners = OwnerTable();
    auto owned = owners.find(owner);
    if (owned == owners.end()) return;
    auto it = owned->second.find(name);
    if (it != owned->second.end() && it->second.get() == list) owned->second.erase(it);
    // The owner's entry goes with its last name; `owned` must not be used after this.
    if (owned->second.empty()) owners.erase(owned);
}

void EventHandler::PurgeEmptyLists() {
    PurgePending() = false;
    std::erase_if(GlobalTable(), [](const auto& entry) { return entry.second->empty(); });
    auto& owners = OwnerTable();
    // Lists go first, since an owner's table counts as empty only once its empty lists are gone.
    for (auto& [owner, table] : owners)
        std::erase_if(table, [](const auto& entry) { return entry.second->empty(); });
    std::erase_if(owners, [](const auto& entry) { return entry.second.empty(); });
}

void EventHandler::ReturnInvokable(std::unique_ptr<InvokableActionBase> wrapper) {
    // typeid on the dereferenced base yields the concrete wrapper type, the same key GetInvokable
    // uses; its static_cast relies on that. The wrapper must not be null.
    InvokableActionBase& ref = *wrapper;
    Pools()[std::type_index(typeid(ref))].push(std::move(wrapper));
}

void EventHandler::LogMismatch(std::string_view name) {
    spdlog::error("Event \"{}\": a handler takes other arguments than the event is raised with; skipped",
                  name);
}

// Call it between raises only: a running walk still points into these tables, and the depth is
// left as it is.
void EventHandler::Reset() {
    GlobalTable().clear();
    OwnerTable().clear();
    Pools().clear();
    PurgePending() = false;
}

std::size_t EventHandler::HandlerCount(std::string_view name) {
    const ActionList* list = GetActionList(name);
    return list ? list->size() : 0;
}
