#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whether this session's saves reach the disk. Every store that writes tells it how each write went; the
// game reads it to tell the player once, to retry what failed, and to say so at exit. Main thread only.
class SaveHealth {
public:
    // One write of `what` (a preference key, a file name) went through or failed for `reason`.
    void ReportWrite(bool ok, std::string_view what, std::string_view reason = {});

    // The last write failed.
    bool IsFailing() const { return m_Failing; }
    // Writes that failed this session, whether or not a retry saved them later.
    int FailedWrites() const { return m_FailedWrites; }
    // "what: reason" of the last failure; empty while none failed.
    const std::string& LastFailure() const { return m_LastFailure; }

    // A test seam: while on, every write fails as it would on a full disk.
    void SimulateFull(bool on) { m_SimulatingFull = on; }
    bool IsSimulatingFull() const { return m_SimulatingFull; }
    static constexpr std::string_view kFullReason = "no space left on the device";

private:
    bool m_Failing = false;
    bool m_SimulatingFull = false;
    int m_FailedWrites = 0;
    std::string m_LastFailure;
};

}  // namespace engine
