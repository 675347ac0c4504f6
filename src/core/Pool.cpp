/*
 * Keeps the idle copies of one template on a stack and makes a new copy when no usable one is
 * left. Stack entries are only candidates: the same copy may stand there twice or be in use again,
 * so its own active switch is checked when it is taken. The pool must be owned by a shared_ptr,
 * because each copy gets a weak link back to it.
 */
#include "core/Pool.h"

#include <algorithm>

#include "core/PoolIdentify.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

Pool::Pool(engine::GameObject& poolRoot, std::string templateName, const int quantity)
    : m_Template(std::move(templateName)) {
    _templateContainer = &poolRoot.GetScene().CreateObject(m_Template + "_pool", &poolRoot);
    // Only reserves room; a negative quantity is raised to 0, as the cast would turn it into a
    // huge size.
    _inactive.reserve(static_cast<std::size_t>(std::max(quantity, 0)));
}

std::string Pool::CopyName(const std::string_view templateName, const std::int32_t n) {
    std::string name(templateName);
    // Pads to two digits: 7 gives "_07", 12 gives "_12".
    name += n < 10 ? "_0" : "_";
    name += std::to_string(n);
    return name;
}

engine::GameObject* Pool::GetPoolObject(const bool active) {
    engine::GameObject* object = nullptr;
    // Stale entries (handed out again, or destroyed) are dropped on the way.
    while (!object && !_inactive.empty()) {
        engine::GameObject* top = _inactive.back().Get();
        _inactive.pop_back();
        if (top && !top->ActiveSelf()) object = top;
    }
    if (!object) object = MakeCopy();
    if (!object) return nullptr;
    object->SetActive(active);
    return object;
}

void Pool::Despawn(engine::GameObject& object) {
    object.SetActive(false);
    // Tested after switching off, because DespawnPooledObject may have put the object on the stack
    // during that call. Only the top is compared; deeper duplicates are left to the take step and
    // FillIdle.
    if (!_inactive.empty() && _inactive.back().Get() == &object) return;
    _inactive.emplace_back(&object);
}

// Counting idle copies rather than taking and returning them: a copy taken switched off still looks
// idle, so take-and-return would hand the same copy out again and make fewer than asked.
void Pool::FillIdle(const int quantity) {
    std::vector<engine::ObjectRef<engine::GameObject>> idle;
    idle.reserve(_inactive.size());
    for (const auto& entry : _inactive) {
        engine::GameObject* object = entry.Get();
        if (!object || object->ActiveSelf()) continue;
        if (std::none_of(idle.begin(), idle.end(),
                         [object](const auto& kept) { return kept.Get() == object; }))
            idle.push_back(entry);
    }
    _inactive = std::move(idle);
    // With entries A, B (switched on), A and a quantity of 3, only one A is kept and two copies
    // are made.
    while (static_cast<int>(_inactive.size()) < quantity) {
        engine::GameObject* copy = MakeCopy();
        // Without this exit a template that cannot be instantiated would loop forever.
        if (!copy) return;
        Despawn(*copy);
    }
}

engine::GameObject* Pool::MakeCopy() {
    engine::GameObject* holder = _templateContainer.Get();
    if (!holder) return nullptr;
    engine::InstantiateOptions options;
    options.parent = holder;
    options.name = CopyName(m_Template, _nextId);
    engine::GameObject* copy = holder->GetRuntime().GetResources().Instantiate(m_Template, options);
    if (!copy) return nullptr;  // the catalogue logged why
    // Advanced only on success, so a failed attempt uses up no number.
    ++_nextId;
    PoolIdentify* identify = copy->GetComponent<PoolIdentify>();
    if (!identify) identify = &copy->AddComponent<PoolIdentify>();
    // The link is weak, so copies do not keep their pool alive.
    identify->SetPool(weak_from_this());
    return copy;
}
