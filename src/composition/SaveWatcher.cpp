#include "composition/SaveWatcher.h"

#include <string>

#include <spdlog/spdlog.h>

#include "core/Locator.h"
#include "engine/platform/PlatformServices.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "ui/UIManager.h"
#include "ui/popups/pfb_Message.h"

void SaveWatcher::Update() {
    const engine::SaveHealth& health = *GetRuntime().Platform().saveHealth;
    if (!health.IsFailing()) return;
    if (!m_Told) TellThePlayer();
    const double now = GetTime().UnscaledNow();
    if (now < m_NextRetry) return;
    m_NextRetry = now + kRetrySeconds;
    RetryUnsaved();
}

void SaveWatcher::TellThePlayer() {
    const engine::SaveHealth& health = *GetRuntime().Platform().saveHealth;
    const std::string notice = std::string(kNoticePrefix) + health.LastFailure();
    spdlog::warn("{}", notice);
    const UIManager* screens = Locator::Get<UIManager>();
    if (pfb_Message* messages = screens ? screens->pfb_Message.Get() : nullptr)
        messages->ShowToast(notice, {});
    // Once per session: the toast is not repeated while saves keep failing.
    m_Told = true;
}

void SaveWatcher::RetryUnsaved() const {
    // Each write of the retry reports to the save health itself, which clears once one goes through.
    GetRuntime().Platform().preferences->SaveUnsaved();
}
