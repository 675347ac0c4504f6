#include <gtest/gtest.h>

#include "app/LogCapture.h"
#include "core/MonoSingleton.h"
#include "core/StateMachine.h"

// In the global namespace, so its full name is just "Service".
class Service : public MonoSingleton<Service> {
public:
    void Init() override { ++inits; }
    static inline int inits = 0;
};

namespace {

// Captures the log for the duration of a test.
class LogScope {
public:
    LogScope() : m_Capture(std::make_shared<app::LogCapture>()) {
        m_Previous = spdlog::default_logger();
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("test", m_Capture));
    }
    ~LogScope() { spdlog::set_default_logger(m_Previous); }
    app::LogCapture& Capture() { return *m_Capture; }

private:
    std::shared_ptr<app::LogCapture> m_Capture;
    std::shared_ptr<spdlog::logger> m_Previous;
};

TEST(MonoSingletonTest, AccessorFindsCreatesAndDuplicatesDestroyThemselves) {
    LogScope log;
    engine::Runtime rt({});
    // Asked before any exists: a stand-by instance with a warning.
    Service* made = Service::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Service::isTemporaryInstance());
    EXPECT_EQ(made->GetGameObject().Name(), "Temp Instance of Service");
    EXPECT_EQ(log.Capture().Count("No instance of Service, a temporary one is created."), 1);
    EXPECT_EQ(Service::Instance(), made);
    EXPECT_EQ(Service::inits, 1);

    // A second one logs the duplicate error and is gone at once; the first stays registered.
    engine::GameObject& other = rt.GetScene().CreateObject("Other");
    other.AddComponent<Service>();
    EXPECT_EQ(other.GetComponent<Service>(), nullptr);
    EXPECT_EQ(log.Capture().Count("Another instance of Service is already exist! Destroying self..."), 1);
    EXPECT_EQ(Service::Instance(), made);

    // A destroyed instance counts as absent: the accessor searches again; Init never runs twice.
    rt.GetScene().DestroyImmediate(made->GetGameObject());
    engine::GameObject& third = rt.GetScene().CreateObject("Third");
    Service& again = third.AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), &again);
    EXPECT_EQ(Service::inits, 1);
}

struct Owner {
    std::vector<std::string> calls;
};

class Named : public IState<Owner> {
public:
    explicit Named(std::string name) : m_Name(std::move(name)) {}
    void Enter(Owner& o) override { o.calls.push_back(m_Name + ".Enter"); }
    void Execute(Owner& o) override { o.calls.push_back(m_Name + ".Execute"); }
    void Exit(Owner& o) override { o.calls.push_back(m_Name + ".Exit"); }

private:
    std::string m_Name;
};

TEST(StateMachineTest, ChangeStateSkipsTheStateInForceAndRemembersThePrevious) {
    Owner owner;
    StateMachine<Owner> machine(owner);
    Named a("A"), b("B");
    machine.ChangeState(&a);
    machine.ChangeState(&a);
    machine.ChangeState(&b);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"A.Enter", "A.Exit", "B.Enter"}));
    EXPECT_EQ(machine.PreviousState(), &a);
    owner.calls.clear();
    machine.SwitchToPrevState();
    machine.SwitchToPrevState();
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"B.Exit", "A.Enter", "A.Exit", "A.Enter"}));
}

}  // namespace
