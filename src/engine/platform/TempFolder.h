#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// A fresh, uniquely named folder under the system's temporary folder, removed with everything in it
// when the owner goes away. Serves tests, benchmarks and the test set of platform services.
class TempFolder {
public:
    // Creates "<temp>/<prefix>-XXXXXX"; throws std::filesystem::filesystem_error when it cannot.
    explicit TempFolder(std::string_view prefix = "engine-temp");
    ~TempFolder();

    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&& other) noexcept;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& GetPath() const { return m_Path; }

private:
    void RemoveNow() noexcept;

    std::filesystem::path m_Path;
};

}  // namespace engine
