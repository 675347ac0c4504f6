#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The application's version text ("BundleVersion" of the profile, `--version`, the report). The build
// sets it; tests can make one with any text.
class AppVersion {
public:
    explicit AppVersion(std::string text) : m_Text(std::move(text)) {}

    // The version the build was made with (ENGINE_APP_VERSION, the project version).
    static AppVersion FromBuild();
    static std::string_view BuildText();

    const std::string& GetText() const { return m_Text; }

private:
    std::string m_Text;
};

}  // namespace engine
