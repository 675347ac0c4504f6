/*
 * Drives a scene through creation, activation, frames and destruction, and checks which component
 * hooks ran and in what order. Recorders append their hooks to a log owned by the fixture; a test
 * makes one change, takes the log, and compares it with the expected entries. Waking, enabling and
 * disabling show up inside the call that causes them, while starting and updating wait for a
 * frame. Because taking the log empties it, an expectation covers just the hooks since the last
 * one, so the order of steps in a test matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Records every hook it hears, prefixed with its label.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& log, std::string label) : m_Log(log), m_Label(std::move(label)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    // Builds entries such as "a.Start", which the tests compare as exact strings.
    void Note(const char* hook) { m_Log.push_back(m_Label + "." + hook); }
    std::vector<std::string>& m_Log;
    std::string m_Label;
};

// gtest builds a new fixture for each test, so objects, hooks and counters do not carry over. The
// runtime must be declared before the scene reference, which is taken from it.
class LifecycleTest : public ::testing::Test {
protected:
    void Frame() { rt.Frame(1.0f / 60.0f); }
    // Moves the entries out and leaves the log empty. Some tests drop the result on purpose, to
    // discard the hooks of their setup.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    // Declared before the runtime: its teardown still calls the recorders' hooks.
    std::vector<std::string> log;
    Runtime rt{{}};
    Scene& scene = rt.GetScene();
};

using Log = std::vector<std::string>;

// The frame report tells build frames by these counts: a pooled object's first activation wakes its
// components (the frame that loads what they need), later activations do not.
TEST_F(LifecycleTest, WakesAndStartsAreCountedOnlyTheFirstTime) {
    GameObject& pooled = scene.CreateObject("Pooled");
    pooled.SetActive(false);
    pooled.AddComponent<Recorder>(log, "p");
    // Read before the activation and compared as differences, so the test does not depend on where
    // the counters stand.
    const std::uint64_t wakes = scene.WakesRun();
    const std::uint64_t starts = scene.StartsRun();
    pooled.SetActive(true);
    EXPECT_EQ(scene.WakesRun(), wakes + 1);
    // SetActive wakes the component but does not start it, so the start count is checked after a
    // frame.
    Frame();
    EXPECT_EQ(scene.StartsRun(), starts + 1);
    pooled.SetActive(false);
    pooled.SetActive(true);
    Frame();
    EXPECT_EQ(scene.WakesRun(), wakes + 1);
    EXPECT_EQ(scene.StartsRun(), starts + 1);
    rt.Quit();
}

// Adding to an active object wakes and enables at once, the first frame starts before it updates,
// and later frames just update. Switching the object off and on again repeats OnEnable, but
// neither Awake nor Start.
TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    GameObject& go = scene.CreateObject("A");
    go.AddComponent<Recorder>(log, "a");
    EXPECT_EQ(TakeLog(), (Log{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.Start", "a.Update"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.Update"}));
    go.SetActive(false);
    EXPECT_EQ(TakeLog(), (Log{"a.OnDisable"}));
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    go.SetActive(true);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.OnEnable", "a.Update"}));
    rt.Quit();
    // Destroy is deferred: right after it the log holds just the quit hook. The next frame still
    // updates the component once before disabling and destroying it.
    scene.Destroy(go);
    EXPECT_EQ(TakeLog(), (Log{"a.Quit"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.Update", "a.OnDisable", "a.OnDestroy"}));
}

// Adding a component to an inactive object calls no hook, and a frame does not change that. Awake
// belongs to the first activation; the second one gives OnEnable alone.
TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesAtFirstActivation) {
    GameObject& go = scene.CreateObject("A", nullptr, false);
    go.AddComponent<Recorder>(log, "a");
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    go.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"a.Awake", "a.OnEnable"}));
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ActivatingChildOfInactiveParentWaitsForParent) {
    GameObject& parent = scene.CreateObject("P", nullptr, false);
    GameObject& child = scene.CreateObject("C", &parent, false);
    child.AddComponent<Recorder>(log, "c");
    // Sets the child's own flag, which ActiveSelf reports. ActiveInHierarchy also needs the parent
    // to be active, so no hook runs until the parent is switched on.
    child.SetActive(true);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(TakeLog().empty());
    parent.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_EQ(TakeLog(), (Log{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(TakeLog(), (Log{"c.OnDisable"}));
}

// Activation finishes one object before it goes down to the next: the parent gets both Awake and
// OnEnable before the child gets Awake. A child's Awake can therefore rely on the parent's
// components being enabled.
TEST_F(LifecycleTest, ParentComponentsBeforeChildrenOnActivation) {
    GameObject& parent = scene.CreateObject("P", nullptr, false);
    GameObject& child = scene.CreateObject("C", &parent);
    parent.AddComponent<Recorder>(log, "p");
    child.AddComponent<Recorder>(log, "c");
    parent.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
}

// Awake needs just an active object, while OnEnable, Start and Update also need the component to
// be enabled. The pending Start is kept until the component is enabled.
TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotEnableOrUpdate) {
    GameObject& go = scene.CreateObject("A", nullptr, false);
    auto& rec = go.AddComponent<Recorder>(log, "a");
    rec.SetEnabled(false);
    go.SetActive(true);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.Awake"}));
    rec.SetEnabled(true);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, StartWaitsUntilActive) {
    GameObject& go = scene.CreateObject("A");
    go.AddComponent<Recorder>(log, "a");
    go.SetActive(false);
    // Discards Awake, OnEnable and OnDisable from the setup, so that the two idle frames can be
    // checked for an empty log.
    TakeLog();
    Frame();
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    go.SetActive(true);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.OnEnable", "a.Start", "a.Update"}));
}

// Adds a component to another object during its own Update.
class Spawner : public Component {
public:
    Spawner(std::vector<std::string>& log) : m_Log(log) {}

protected:
    void Update() override {
        // Without this flag the second frame would spawn another object, and its Awake and
        // OnEnable would spoil the expected log.
        if (m_Done) return;
        m_Done = true;
        GetScene().CreateObject("Spawned").AddComponent<Recorder>(m_Log, "s");
    }

private:
    std::vector<std::string>& m_Log;
    bool m_Done = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    scene.CreateObject("Spawner").AddComponent<Spawner>(log);
    // The new component is woken and enabled in the middle of this frame's updates, but it is not
    // started or updated until the next frame.
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"s.Awake", "s.OnEnable"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"s.Start", "s.Update"}));
}

TEST_F(LifecycleTest, DeferredDestroyWaitsForEndOfFrameImmediateDoesNot) {
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    a.AddComponent<Recorder>(log, "a");
    b.AddComponent<Recorder>(log, "b");
    Frame();
    TakeLog();
    // The references turn false when their objects are destroyed, so the test can ask whether an
    // object is alive without touching it.
    ObjectRef<GameObject> refA(&a);
    ObjectRef<GameObject> refB(&b);
    // A stays reachable by path and by reference until the end of the next frame, and gets one
    // last Update in it.
    scene.Destroy(a);
    EXPECT_TRUE(refA);
    EXPECT_NE(scene.FindByPath("A"), nullptr);
    // B's hooks run and its path stops resolving before this call returns, so b must not be used
    // after it.
    scene.DestroyImmediate(b);
    EXPECT_FALSE(refB);
    EXPECT_EQ(scene.FindByPath("B"), nullptr);
    EXPECT_EQ(TakeLog(), (Log{"b.OnDisable", "b.OnDestroy"}));
    Frame();
    EXPECT_FALSE(refA);
    EXPECT_EQ(TakeLog(), (Log{"a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildren) {
    GameObject& parent = scene.CreateObject("P");
    GameObject& child = scene.CreateObject("C", &parent);
    child.AddComponent<Recorder>(log, "c");
    ObjectRef<GameObject> childRef(&child);
    // The log was not emptied after AddComponent, so it shows the child's whole life: woken and
    // enabled when added, disabled and destroyed with its parent.
    scene.DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(TakeLog(), (Log{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
}

// Destroys itself in Awake, as a duplicate singleton does.
class SelfDestroyer : public Component {
protected:
    void Awake() override { GetScene().DestroyImmediate(*this); }
};

// Destruction from inside Awake must have taken effect by the time AddComponent returns, so a
// lookup by type finds nothing. The component list is checked after a frame, when it must not hold
// a leftover entry.
TEST_F(LifecycleTest, ComponentDestroyedInAwakeIsGoneAtOnce) {
    GameObject& go = scene.CreateObject("A");
    go.AddComponent<SelfDestroyer>();
    EXPECT_EQ(go.GetComponent<SelfDestroyer>(), nullptr);
    Frame();
    EXPECT_TRUE(go.Components().empty());
}

TEST_F(LifecycleTest, FindByPathAndComponentQueries) {
    GameObject& root = scene.CreateObject("pfb_Result");
    GameObject& popup = scene.CreateObject("OPPPopup", &root, false);
    GameObject& button = scene.CreateObject("btnPlayAgain", &popup);
    auto& rec = button.AddComponent<Recorder>(log, "b");
    // Paths are object names joined by slashes from the root, and they resolve through the
    // inactive popup as well.
    EXPECT_EQ(scene.FindByPath("pfb_Result/OPPPopup/btnPlayAgain"), &button);
    EXPECT_EQ(scene.FindByPath("pfb_Result/Missing"), nullptr);
    EXPECT_EQ(button.Path(), "pfb_Result/OPPPopup/btnPlayAgain");
    // The button's own flag is on, but the popup above it is inactive, so the plain query skips
    // the recorder. Passing true includes inactive objects, and the parent query begins at the
    // button itself.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &rec);
    EXPECT_EQ(button.GetComponentInParent<Recorder>(true), &rec);
    EXPECT_EQ(scene.FindFirstOfType<Recorder>(), nullptr);
    popup.SetActive(true);
    EXPECT_EQ(scene.FindFirstOfType<Recorder>(), &rec);
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    GameObject& hidden = scene.CreateObject("Hidden", nullptr, false);
    GameObject& go = scene.CreateObject("A");
    go.AddComponent<Recorder>(log, "a");
    TakeLog();
    // Changing the parent updates activity at once, with no frame needed. The object's own flag
    // stays on, so detaching it enables the component again, without a second Awake.
    go.SetParent(&hidden);
    EXPECT_FALSE(go.ActiveInHierarchy());
    EXPECT_EQ(TakeLog(), (Log{"a.OnDisable"}));
    go.SetParent(nullptr);
    EXPECT_EQ(TakeLog(), (Log{"a.OnEnable"}));
}

}  // namespace
}  // namespace engine
