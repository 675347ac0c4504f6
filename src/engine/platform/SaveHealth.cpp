/*
 * Tracks write outcomes: a success clears only the failing flag, so the failure count and last
 * reason remain, and recovery is logged once per failing spell.
 */
#include "engine/platform/SaveHealth.h"

#include <spdlog/spdlog.h>

namespace engine {

void SaveHealth::ReportWrite(const bool ok, const std::string_view what, const std::string_view reason) {
    if (ok) {
        if (m_Failing) spdlog::info("Saves reach the disk again");
        m_Failing = false;
        return;
    }
    m_Failing = true;
    ++m_FailedWrites;
    m_LastFailure.assign(what);
    m_LastFailure += ": ";
    m_LastFailure += reason;
}

}  // namespace engine
