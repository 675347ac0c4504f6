#pragma once

#include <string_view>

#include "engine/scene/Component.h"

// Watches whether the session's saves reach the disk (the platform's SaveHealth). At the first failed
// save of a session it tells the player, once, that progress is not being saved and why; while saves
// fail it writes what is unsaved again every few seconds of real time, so that progress made on a full
// disk is kept as soon as there is room again. Lives on the Facade's object.
class SaveWatcher : public engine::Component {
public:
    static constexpr double kRetrySeconds = 5.0;
    static constexpr std::string_view kNoticePrefix = "Progress is not being saved: ";

protected:
    void Update() override;

private:
    void TellThePlayer();
    void RetryUnsaved() const;

    bool m_Told = false;
    double m_NextRetry = 0.0;
};
