#pragma once

// Helpers shared by the platform service tests: log capture and running a check without root rights.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace platform_test {

// Collects what the default logger prints while it lives.
class LogCapture {
public:
    struct Line {
        spdlog::level::level_enum level;
        std::string text;
    };

    LogCapture() : m_Sink(std::make_shared<Sink>()) { spdlog::default_logger()->sinks().push_back(m_Sink); }
    ~LogCapture() {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), m_Sink), sinks.end());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines at `level` whose text contains `part`.
    int Count(const spdlog::level::level_enum level, const std::string& part = "") const {
        const std::lock_guard lock(m_Sink->mutex_);
        return static_cast<int>(
            std::count_if(m_Sink->lines.begin(), m_Sink->lines.end(), [&](const Line& line) {
                return line.level == level && line.text.find(part) != std::string::npos;
            }));
    }
    int Errors(const std::string& part = "") const { return Count(spdlog::level::err, part); }

private:
    struct Sink final : spdlog::sinks::base_sink<std::mutex> {
        std::vector<Line> lines;
        void sink_it_(const spdlog::details::log_msg& message) override {
            lines.push_back({message.level, std::string(message.payload.data(), message.payload.size())});
        }
        void flush_() override {}
        using spdlog::sinks::base_sink<std::mutex>::mutex_;
    };

    std::shared_ptr<Sink> m_Sink;
};

// Runs `check` in a child process without root rights (as "nobody" when the tests run as root, so
// that file permissions apply) and returns whether it returned true. Folders it must reach have to be
// readable by everyone.
inline bool RunUnprivileged(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform_test
