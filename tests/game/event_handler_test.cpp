/*
 * Exercises the static event table of EventHandler: the order in which handlers run, changes made
 * to a list while it is being raised, typed arguments, tables per owner, and the reuse of
 * wrappers. Listeners bound as delegates append their labels to one log owned by the fixture, so
 * comparing that log with an expected sequence checks both who ran and in what order. The table
 * outlives a single test, so the fixture empties it before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventHandler.h"
#include "engine/diagnostics/AllocationCounter.h"

namespace {

// A listener that records its label on every call, and can misbehave on demand.
struct Listener {
    std::vector<std::string>* log = nullptr;
    std::string label;
    // Stays set once turned on, and acts on the name "e" only, whatever event made the call.
    bool unregisterSelf = false;
    bool registerAnother = false;
    Listener* another = nullptr;

    void OnEvent() {
        log->push_back(label);
        if (unregisterSelf) EventHandler::UnregisterEvent("e", Delegate<>::Bind<&Listener::OnEvent>(this));
        if (registerAnother && another) {
            // Cleared before registering so that later raises don't add the other listener again.
            registerAnother = false;
            EventHandler::RegisterEvent("e", Delegate<>::Bind<&Listener::OnEvent>(another));
        }
    }
    void OnInt(int value) { log->push_back(label + std::to_string(value)); }
};

class EventHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { EventHandler::Reset(); }
    // The registered delegates point at listeners local to the test body, which are gone by now,
    // so no entry may survive into the next test.
    void TearDown() override { EventHandler::Reset(); }
    Listener Make(std::string label) { return Listener{&log, std::move(label)}; }
    // The delegate keeps the listener's address, so a listener must stay put while registered. A
    // fresh delegate for the same listener and method equals the earlier one, which is how the
    // tests unregister.
    static Delegate<> On(Listener& l) { return Delegate<>::Bind<&Listener::OnEvent>(&l); }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(EventHandlerTest, LastRegisteredRunsFirst) {
    Listener a = Make("A"), b = Make("B"), c = Make("C");
    for (Listener* l : {&a, &b, &c}) EventHandler::RegisterEvent("e", On(*l));
    EventHandler::ExecuteEvent("e");
    EXPECT_EQ(log, (Log{"C", "B", "A"}));
}

TEST_F(EventHandlerTest, TwiceRegisteredRunsTwiceAndUnregisterRemovesOne) {
    Listener a = Make("A");
    EventHandler::RegisterEvent("e", On(a));
    EventHandler::RegisterEvent("e", On(a));
    EventHandler::ExecuteEvent("e");
    EXPECT_EQ(log, (Log{"A", "A"}));
    log.clear();
    EventHandler::UnregisterEvent("e", On(a));
    EventHandler::ExecuteEvent("e");
    EXPECT_EQ(log, (Log{"A"}));
}

TEST_F(EventHandlerTest, HandlerUnregisteringItselfLetsOthersRunOnce) {
    Listener a = Make("A"), b = Make("B"), c = Make("C");
    // B sits in the middle of the walk C, B, A, so its removal would show up if it made the walk
    // skip A or repeat C.
    b.unregisterSelf = true;
    for (Listener* l : {&a, &b, &c}) EventHandler::RegisterEvent("e", On(*l));
    EventHandler::ExecuteEvent("e");
    EXPECT_EQ(log, (Log{"C", "B", "A"}));
    log.clear();
    EventHandler::ExecuteEvent("e");
    EXPECT_EQ(log, (Log{"C", "A"}));
}

TEST_F(EventHandlerTest, HandlerRegisteredDuringRaiseRunsNextTime) {
    Listener a = Make("A"), late = Make("Late");
    a.registerAnother = true;
    a.another = &late;
    EventHandler::RegisterEvent("e", On(a));
    EventHandler::ExecuteEvent("e");
    EXPECT_EQ(log, (Log{"A"}));
    log.clear();
    EventHandler::ExecuteEvent("e");
    EXPECT_EQ(log, (Log{"Late", "A"}));
}

TEST_F(EventHandlerTest, LastUnregisterRemovesTheNameEvenDuringItsOwnRaise) {
    Listener a = Make("A");
    EventHandler::RegisterEvent("e", On(a));
    EventHandler::UnregisterEvent("e", On(a));
    // A name without handlers has no list at all, rather than an empty one.
    EXPECT_EQ(EventHandler::GetActionList("e"), nullptr);
    EventHandler::ExecuteEvent("e");
    EXPECT_TRUE(log.empty());

    a.unregisterSelf = true;
    EventHandler::RegisterEvent("e", On(a));
    EventHandler::ExecuteEvent("e");  // empties its own list mid-walk
    EXPECT_EQ(log, (Log{"A"}));
    EXPECT_EQ(EventHandler::GetActionList("e"), nullptr);
}

TEST_F(EventHandlerTest, UnknownNamesAndHandlersAreSilent) {
    Listener a = Make("A");
    EventHandler::ExecuteEvent("nobody");
    EventHandler::UnregisterEvent("nobody", On(a));
    EventHandler::RegisterEvent("e", On(a));
    Listener b = Make("B");
    // Same method but another object, so it matches nothing and A's entry stays.
    EventHandler::UnregisterEvent("e", On(b));
    EXPECT_EQ(EventHandler::HandlerCount("e"), 1u);
}

TEST_F(EventHandlerTest, ArgumentsReachHandlersAndMismatchesAreSkipped) {
    Listener a = Make("A"), b = Make("B");
    EventHandler::RegisterEvent("levelup", Delegate<int>::Bind<&Listener::OnInt>(&a));
    EventHandler::RegisterEvent("levelup", On(b));  // wrong kind of handler for this name
    EventHandler::ExecuteEvent("levelup", 6);
    EXPECT_EQ(log, (Log{"A6"}));
}

TEST_F(EventHandlerTest, PerOwnerTablesAreSeparate) {
    Listener a = Make("A"), b = Make("B");
    // Only the addresses serve as keys; the values don't matter.
    int ownerA = 0, ownerB = 0;
    EventHandler::RegisterEvent(&ownerA, "e", On(a));
    EventHandler::RegisterEvent(&ownerB, "e", On(b));
    EventHandler::ExecuteEvent(&ownerA, "e");
    // A raise without an owner reaches neither owner's table, so the log still holds the single A.
    EventHandler::ExecuteEvent("e");
    EXPECT_EQ(log, (Log{"A"}));
    EventHandler::UnregisterEvent(&ownerA, "e", On(a));
    EXPECT_EQ(EventHandler::GetActionList(&ownerA, "e"), nullptr);
}

TEST_F(EventHandlerTest, RaiseWithTenHandlersAllocatesNothing) {
    // Filled to its final size before binding, because growth would move the listeners away from
    // the bound addresses.
    std::vector<Listener> listeners(10, Make("x"));
    for (auto& l : listeners) EventHandler::RegisterEvent("e", Delegate<int>::Bind<&Listener::OnInt>(&l));
    // Room reserved up front keeps the ten push_back calls from growing the log inside the
    // measured span.
    log.reserve(100);
    const auto before = engine::HeapAllocationCount();
    EventHandler::ExecuteEvent("e", 1);
    // Only the listeners' own log strings allocate; count them out by using a short label.
    EXPECT_EQ(engine::HeapAllocationCount() - before, 0u);
    // Shows that the handlers did run, so the zero above isn't that of an idle raise.
    EXPECT_EQ(log.size(), 10u);
}

TEST_F(EventHandlerTest, WrappersAreReused) {
    Listener a = Make("A");
    auto first = EventHandler::GetInvokable(On(a));
    // Noted before the move empties the pointer; it is only compared, never followed.
    InvokableActionBase* raw = first.get();
    EventHandler::ReturnInvokable(std::move(first));
    auto second = EventHandler::GetInvokable(On(a));
    EXPECT_EQ(second.get(), raw);
}

}  // namespace
