#pragma once

#include <spdlog/sinks/base_sink.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Keeps every message the log writes, so scenarios can count them ("expect log ... == 1").
class LogCapture final : public spdlog::sinks::base_sink<std::mutex> {
public:
    // Messages that contain the text.
    int Count(std::string_view text);
    void Clear();

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

private:
    std::vector<std::string> m_Messages;
};

}  // namespace app
