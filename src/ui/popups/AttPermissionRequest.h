#pragma once

#include <functional>

#include "core/MonoSingleton.h"

// The tracking-permission request of platforms that ask the player before ads may track them. Desktop
// systems have no such prompt and no advertising identifier, so the request is answered at once, with
// tracking not allowed: nothing is tracked, and ads stay non-personalised.
class AttPermissionRequest : public MonoSingleton<AttPermissionRequest> {
public:
    // Called with the answer (true: tracking allowed) when the request is answered; may be empty.
    std::function<void(bool)> EventCallback;

    // Asks for the permission; here the answer comes at once.
    void StartGetPermissionTracking();
    bool HasAnswered() const { return m_Answered; }
    bool IsTrackingAllowed() const { return m_Allowed; }

private:
    bool m_Answered = false;
    bool m_Allowed = false;
};
