#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Time;

// Runs the routines of all components. A routine runs at once up to its first wait when started, then
// is resumed in the routine phase of later frames. It stops when it ends, when stopped, when its owner's
// object is deactivated or when its owner is destroyed.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : m_Time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Returns an empty handle (and starts nothing) when the owner is not active in the hierarchy.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // The routine phase of the frame.
    void Tick();

private:
    struct Entry {
        std::uint64_t id = 0;
        ObjectRef<Component> owner;
        const Component* ownerKey = nullptr;
        Routine::Handle root;
        double resumeAt = 0.0;
        std::uint64_t resumeFrame = 0;
        bool stopped = false;
    };

    // Runs the routine until it waits or ends; false once it has ended.
    bool Advance(Entry& entry);
    void Arm(Entry& entry, Routine::Handle current);
    bool Ready(const Entry& entry, Routine::Handle current) const;
    static Routine::Handle Innermost(Routine::Handle root);
    static void DestroyChain(Routine::Handle root);

    const Time& m_Time;
    std::vector<Entry> m_Entries;
    std::uint64_t m_NextId = 1;
    bool m_Ticking = false;
};

}  // namespace engine
