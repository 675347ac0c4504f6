/*
 * Answers inside the call itself, so EventCallback must be assigned before
 * StartGetPermissionTracking runs; a repeated call invokes it again.
 */
#include "ui/popups/AttPermissionRequest.h"

#include <spdlog/spdlog.h>

void AttPermissionRequest::StartGetPermissionTracking() {
    if (!m_Answered) spdlog::info("Tracking permission: no prompt on this platform, nothing is tracked");
    m_Answered = true;
    m_Allowed = false;
    if (EventCallback) EventCallback(m_Allowed);
}
