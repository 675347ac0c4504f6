/*
 * Collects logged text in a list that can be searched and emptied from other threads.
 */
#include "app/LogCapture.h"

namespace app {

int LogCapture::Count(std::string_view text) {
    const std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& message : m_Messages)
        if (message.find(text) != std::string::npos) ++count;
    return count;
}

void LogCapture::Clear() {
    const std::lock_guard lock(mutex_);
    m_Messages.clear();
}

// base_sink already holds mutex_ here, so locking it again would deadlock.
void LogCapture::sink_it_(const spdlog::details::log_msg& msg) {
    m_Messages.emplace_back(msg.payload.data(), msg.payload.size());
}

}  // namespace app
