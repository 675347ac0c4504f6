#pragma once

// A headless engine for the knife-kind and effect tests: the shipped assets, every game component
// registered, the process-wide tables of the game emptied.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameSettings.h"
#include "core/Constant.h"
#include "core/EventHandler.h"
#include "core/Locator.h"
#include "composition/GameComponents.h"
#include "core/TweenHandler.h"
#include "core/GameEnums.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform_test_support.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "gameplay/MonsterController.h"
#include "gameplay/ShieldController.h"
#include "gameplay/WeakPoint.h"
#include "services/AnalyticsManager.h"
#include "ui/effects/UiEffectComponents.h"

namespace effects_test {

using platform_test::LogCapture;

inline std::filesystem::path ShippedAssets() {
    return BLADESPIN_ASSETS;
}

inline void ResetProcessTables() {
    Constant::Reset();
    EventHandler::Reset();
    TweenHandler::Reset();
    AnalyticsManager::Reset();
}

inline engine::RuntimeOptions Options(const std::uint64_t seed) {
    engine::RuntimeOptions options;
    options.assetsDir = ShippedAssets();
    options.seed = seed;
    options.app = app::GameSettings();
    return options;
}

// Where the tests leave their pictures when BLADESPIN_SHOTS names a folder; none otherwise.
inline std::filesystem::path ShotsFolder() {
    const char* folder = std::getenv("BLADESPIN_SHOTS");
    return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

class EffectsWorld {
public:
    explicit EffectsWorld(const std::uint64_t seed = 7) : rt(Options(seed)) {
        ResetProcessTables();
        RegisterGameComponents(rt.Components());
        if (!rt.Components().Contains("pfb_ShowEffect")) RegisterUiEffectComponents(rt.Components());
    }
    ~EffectsWorld() { ResetProcessTables(); }

    engine::Scene& Scene() { return rt.GetScene(); }
    engine::GameObject* Instantiate(const std::string& prefab) {
        return rt.GetResources().Instantiate(prefab);
    }
    // Built asleep, to be placed before it is switched on (as the pools hand effects out).
    engine::GameObject* InstantiateInactive(const std::string& prefab) {
        engine::InstantiateOptions options;
        options.active = false;
        return rt.GetResources().Instantiate(prefab, options);
    }
    void Frames(const int count) {
        for (int i = 0; i < count; ++i) rt.Frame(1.0f / 60.0f);
    }
    void Seconds(const double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // An offscreen renderer of 360 x 640 pixels (the reference canvas at half size).
    engine::Renderer& Render() {
        if (!rt.GetRenderer()) rt.SetRenderer(engine::Renderer::CreateOffscreen(ShippedAssets(), 360, 640));
        return *rt.GetRenderer();
    }

    LogCapture log;
    engine::Runtime rt;
};

// A monster that keeps every hit it takes, in order (the real damage rules still run).
class RecordingMonster : public MonsterController {
public:
    struct Hit {
        int damage;
        bool crit;
        bool operator==(const Hit&) const = default;
    };
    void OnDamage(const int damage, const bool isCrit) override {
        hits.push_back({damage, isCrit});
        MonsterController::OnDamage(damage, isCrit);
    }
    std::vector<Hit> hits;
};

inline std::ostream& operator<<(std::ostream& out, const RecordingMonster::Hit& hit) {
    return out << "{" << hit.damage << (hit.crit ? ", crit}" : "}");
}

// A still monster at the origin: its body ("Monster"), a weak point and a dead point under it, two
// shields, and `hp` hit points.
struct MonsterRig {
    engine::GameObject* body = nullptr;
    RecordingMonster* monster = nullptr;
    engine::GameObject* weak = nullptr;
    engine::GameObject* dead = nullptr;
    std::vector<engine::GameObject*> shields;
};

inline engine::GameObject& RimPart(engine::Scene& scene, engine::GameObject& body, const char* name,
                                   const char* tag, const float degrees) {
    engine::GameObject& part = scene.CreateObject(name, &body);
    part.SetTag(tag);
    part.GetTransform().SetLocalPosition(
        {1.6f * std::sin(degrees * engine::kDegToRad), 1.6f * std::cos(degrees * engine::kDegToRad), 0.0f});
    part.GetTransform().SetLocalRotation(-degrees);
    return part;
}

inline MonsterRig MakeMonster(engine::Scene& scene, const TYPE_MONSTER type = TYPE_MONSTER::NORMAL,
                              const int hp = 100000) {
    MonsterRig rig;
    rig.body = &scene.CreateObject("Monster", nullptr, false);
    rig.body->SetTag("Monster");
    auto& sprite = rig.body->AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite({"monster_1001"});
    sprite.SetSortingLayer("Monster");
    rig.monster = &rig.body->AddComponent<RecordingMonster>();
    rig.monster->SpriteView = &sprite;
    rig.weak = &RimPart(scene, *rig.body, "Weak", "Weakpoint", 180.0f);
    rig.weak->AddComponent<WeakPoint>().MonsterController = rig.monster;
    rig.dead = &RimPart(scene, *rig.body, "Dead", "Deadpoint", 150.0f);
    rig.dead->AddComponent<WeakPoint>().MonsterController = rig.monster;
    for (const float at : {90.0f, 270.0f}) {
        engine::GameObject& shield = RimPart(scene, *rig.body, "Shield", "Shieldpoint", at);
        rig.monster->ListShield.push_back(&shield.AddComponent<ShieldController>());
        rig.shields.push_back(&shield);
    }
    ::LevelData level;
    ::MonsterData data;
    data.Id = type == TYPE_MONSTER::BONUS ? 2110 : 1001;
    data.TYPE_MONSTER = type;
    data.HP = hp;
    rig.monster->LoadData(level, data);
    rig.body->SetActive(true);
    return rig;
}

// A knife of the kind, reset, with `damage`, already thrown (contacts count) but held still, away from
// the monster so that only the contacts a test makes reach it.
template <class Kind>
Kind& MakeKnife(engine::Scene& scene, const int damage = 10) {
    engine::GameObject& object = scene.CreateObject("Knife", nullptr, false);
    object.SetTag("Knife");
    object.GetTransform().SetPosition({4.0f, -4.0f, 0.0f});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite({"knife_3002"});
    sprite.SetSortingLayer("Knife");
    object.AddComponent<engine::BoxCollider2D>().SetSize({0.26f, 1.3f});
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    body.SetType(engine::BodyType::Kinematic);
    Kind& knife = object.AddComponent<Kind>();
    knife.SpriteView = &sprite;
    knife.rb = &body;
    object.SetActive(true);
    knife.Damage = damage;
    knife.OnReset();
    knife.isFire = true;
    return knife;
}

// A solid contact with `other`, as the physics step reports it to the knife.
inline engine::Collision Touch(engine::GameObject& other) {
    engine::Collision contact;
    contact.other = &other;
    return contact;
}

inline engine::TriggerContact Pass(engine::GameObject& other) {
    engine::TriggerContact contact;
    contact.other = &other;
    return contact;
}

}  // namespace effects_test
