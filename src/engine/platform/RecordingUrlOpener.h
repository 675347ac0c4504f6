#pragma once

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

// The test double: keeps every accepted address in order and opens nothing.
class RecordingUrlOpener final : public IUrlOpener {
public:
    const std::vector<std::string>& GetOpened() const { return m_Opened; }

protected:
    bool OnOpen(const std::string& url) override {
        m_Opened.push_back(url);
        return true;
    }

private:
    std::vector<std::string> m_Opened;
};

}  // namespace engine
