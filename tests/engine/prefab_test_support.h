#pragma once

// Test components and the fixture shared by the prefab tests. Fixture prefabs live in
// tests/engine/fixtures/prefabs/, which the tests use as their assets folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform_test_support.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace prefab_test {

enum class Mood { Calm, Angry, Sleepy };

}  // namespace prefab_test

template <>
struct engine::EnumNames<prefab_test::Mood> {
    static constexpr std::pair<std::string_view, prefab_test::Mood> values[] = {
        {"Calm", prefab_test::Mood::Calm},
        {"Angry", prefab_test::Mood::Angry},
        {"Sleepy", prefab_test::Mood::Sleepy}};
};

namespace prefab_test {

using Journal = std::vector<std::string>;

struct Spawn {
    std::string what;
    int weight = 1;
    static void DeclareFields(engine::FieldSet<Spawn>& f) {
        f.Add("what", &Spawn::what).Add("weight", &Spawn::weight);
    }
    bool operator==(const Spawn&) const = default;
};

// Carries a field of every authored kind and notes its wake-up and switch-on in a journal, with what
// it could see at wake-up.
class Probe : public engine::Component {
public:
    explicit Probe(Journal* journal = nullptr) : m_Journal(journal) {}

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("label", &Probe::label)
            .Add("speed", &Probe::speed)
            .Add("count", &Probe::count)
            .Add("color", &Probe::color)
            .Add("mood", &Probe::mood)
            .Add("offset", &Probe::offset)
            .Add("sprite", &Probe::sprite)
            .Add("prefab", &Probe::prefab)
            .Add("target", &Probe::target)
            .Add("buddy", &Probe::buddy)
            .Add("points", &Probe::points)
            .Add("spawns", &Probe::spawns)
            .Add("flags", &Probe::flags)
            .AddSetter("title", &Probe::SetTitle);
    }

    void SetTitle(const std::string& value) {
        title = value;
        titleSawTarget = target != nullptr;
        titleBeforeAwake = !awoken;
    }

    std::string label;
    float speed = 0.0f;
    int count = 0;
    engine::Color color = engine::Color::White();
    Mood mood = Mood::Calm;
    engine::Vec2 offset;
    engine::SpriteRef sprite;
    engine::PrefabRef prefab;
    engine::GameObject* target = nullptr;
    Probe* buddy = nullptr;
    std::vector<engine::Transform*> points;
    std::vector<Spawn> spawns;
    std::vector<bool> flags;
    std::string title;
    bool titleSawTarget = false;
    bool titleBeforeAwake = false;

    bool awoken = false;
    // "target=WeakPoint1 buddy=body title=Boss": the references as wake-up found them.
    std::string seenAtAwake;

protected:
    void Awake() override {
        awoken = true;
        seenAtAwake = "target=" + (target ? target->Name() : std::string("-")) +
                      " buddy=" + (buddy ? buddy->label : std::string("-")) + " title=" + title;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }

private:
    void Note(const char* hook) {
        if (m_Journal) m_Journal->push_back(label + "." + hook);
    }
    Journal* m_Journal;
};

// A probe with one field more, declared after its base's.
class FastProbe : public Probe {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        Probe::DeclareFields(f);
        f.Add("boost", &FastProbe::boost);
    }
    float boost = 0.0f;
};

// No fields; notes its wake-up.
class Marker : public engine::Component {
public:
    explicit Marker(Journal* journal = nullptr) : m_Journal(journal) {}

protected:
    void Awake() override {
        if (m_Journal) m_Journal->push_back("marker.Awake");
    }

private:
    Journal* m_Journal;
};

inline std::filesystem::path FixtureAssets() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures";
}

class PrefabTest : public ::testing::Test {
protected:
    PrefabTest() {
        rt.Components().Register<Probe>("Probe", [this] { return std::make_unique<Probe>(&journal); });
        rt.Components().Register<Marker>("Marker", [this] { return std::make_unique<Marker>(&journal); });
    }

    static engine::RuntimeOptions Options() {
        engine::RuntimeOptions options;
        options.assetsDir = FixtureAssets();
        return options;
    }

    // Lookups that end the test (gtest reports the exception) when the thing is missing.
    engine::GameObject& Make(std::string_view name) {
        engine::GameObject* root = resources.Instantiate(name);
        if (!root) throw std::runtime_error("could not instantiate " + std::string(name));
        return *root;
    }

    static engine::GameObject& Find(engine::GameObject& root, std::string_view path) {
        engine::GameObject* found = path.empty() ? &root : root.FindChild(path);
        if (!found) throw std::runtime_error("no object " + std::string(path));
        return *found;
    }

    static Probe& ProbeAt(engine::GameObject& root, std::string_view path) {
        Probe* probe = Find(root, path).GetComponent<Probe>();
        if (!probe) throw std::runtime_error("no Probe on " + std::string(path));
        return *probe;
    }

    platform_test::LogCapture log;
    Journal journal;
    engine::Runtime rt{Options()};
    engine::Scene& scene = rt.GetScene();
    engine::Resources& resources = rt.GetResources();
};

}  // namespace prefab_test
