#include "engine/routine/RoutineScheduler.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Waits end on the first frame whose clock has reached the deadline; the tolerance absorbs the rounding
// of summed 1/60 s frames.
constexpr double kClockTolerance = 1e-9;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : m_Entries) DestroyChain(entry.root);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.GetGameObject().ActiveInHierarchy() || owner.IsDestroyed()) {
        spdlog::warn("Routine not started: '{}' is inactive", owner.GetGameObject().Name());
        return {};
    }
    const std::uint64_t id = m_NextId++;
    m_Entries.push_back({id, &owner, &owner, routine.Release(), 0.0, 0, false});
    const std::size_t index = m_Entries.size() - 1;
    if (!Advance(m_Entries[index])) {
        // Finished (or stopped) within its first run: no need to keep it.
        if (!m_Ticking) {
            DestroyChain(m_Entries[index].root);
            m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            m_Entries[index].stopped = true;
        }
        return {id};
    }
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : m_Entries)
        if (entry.id == handle.id) entry.stopped = true;
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& entry : m_Entries)
        if (entry.ownerKey == &owner) entry.stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(m_Entries.begin(), m_Entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped && e.owner; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(m_Entries.begin(), m_Entries.end(),
                                                  [](const Entry& e) { return !e.stopped && e.owner; }));
}

void RoutineScheduler::Tick() {
    m_Ticking = true;
    // Routines started during this pass already ran their first segment; they wait for the next frame.
    const std::size_t count = m_Entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_Entries[i].stopped) continue;
        if (!m_Entries[i].owner) {
            m_Entries[i].stopped = true;
            continue;
        }
        if (!Ready(m_Entries[i], Innermost(m_Entries[i].root))) continue;
        // Advance may start new routines and grow the vector; re-index after it.
        const bool alive = Advance(m_Entries[i]);
        if (!alive) m_Entries[i].stopped = true;
    }
    m_Ticking = false;
    for (auto& entry : m_Entries)
        if (entry.stopped) DestroyChain(entry.root);
    std::erase_if(m_Entries, [](const Entry& e) { return e.stopped; });
}

bool RoutineScheduler::Advance(Entry& entryRef) {
    // The entry may move while the routine runs (a routine can start others); keep only its id.
    const std::uint64_t id = entryRef.id;
    auto find = [&]() -> Entry* {
        for (auto& e : m_Entries)
            if (e.id == id) return &e;
        return nullptr;
    };
    Routine::Handle root = entryRef.root;
    for (;;) {
        Routine::Handle current = Innermost(root);
        current.promise().wait = {};
        current.resume();
        Entry* entry = find();
        if (!entry || entry->stopped || !entry->owner) return false;
        if (current.done()) {
            if (current == root) return false;
            Routine::Handle parent = current.promise().parent;
            parent.promise().child = {};
            current.destroy();
            continue;  // the parent resumes in this same frame
        }
        if (current.promise().wait.kind == RoutineWait::Kind::Child) continue;  // start the child now
        Arm(*entry, current);
        return true;
    }
}

void RoutineScheduler::Arm(Entry& entry, Routine::Handle current) {
    const RoutineWait& wait = current.promise().wait;
    entry.resumeFrame = m_Time.FrameCount() + 1;
    switch (wait.kind) {
        case RoutineWait::Kind::ScaledSeconds:
            entry.resumeAt = m_Time.Now() + wait.seconds;
            break;
        case RoutineWait::Kind::RealSeconds:
            entry.resumeAt = m_Time.UnscaledNow() + wait.seconds;
            break;
        default:
            entry.resumeAt = 0.0;
            break;
    }
}

bool RoutineScheduler::Ready(const Entry& entry, Routine::Handle current) const {
    if (m_Time.FrameCount() < entry.resumeFrame) return false;
    const RoutineWait& wait = current.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::ScaledSeconds:
            return m_Time.Now() + kClockTolerance >= entry.resumeAt;
        case RoutineWait::Kind::RealSeconds:
            return m_Time.UnscaledNow() + kClockTolerance >= entry.resumeAt;
        case RoutineWait::Kind::Until:
            return !wait.condition || wait.condition();
        default:
            return true;
    }
}

Routine::Handle RoutineScheduler::Innermost(Routine::Handle root) {
    Routine::Handle h = root;
    while (h.promise().child) h = h.promise().child;
    return h;
}

void RoutineScheduler::DestroyChain(Routine::Handle root) {
    // Children first: a child's locals may refer to its parent's.
    if (!root) return;
    DestroyChain(root.promise().child);
    root.destroy();
}

}  // namespace engine
