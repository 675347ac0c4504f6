#include <string>

#include <gtest/gtest.h>

#include "engine/platform/http/CurlLibrary.h"

namespace engine {
namespace {

// The game loads libcurl when it first goes online; a system without it (or with something else under
// its name) must give a reason, not a crash on a missing entry point.
TEST(CurlLibrary, ALibraryThatCannotServeIsRefusedWithItsReason) {
    struct Case {
        const char* soname;
        const char* reason;
    };
    const Case cases[] = {
        {"libcurl-not-installed.so.4", "could not be loaded"},
        {"libm.so.6", "has no curl_global_init"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(CurlLibrary::Open(c.soname, error), nullptr) << c.soname;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.soname << ": " << error;
    }
}

TEST(CurlLibrary, TheSystemLibraryResolvesEveryEntryPoint) {
    std::string error;
    const auto library = CurlLibrary::Open("libcurl.so.4", error);
    ASSERT_NE(library, nullptr) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_NE(library->easy_setopt, nullptr);
    EXPECT_NE(library->free, nullptr);
    EXPECT_EQ(CurlLibrary::Get() != nullptr, CurlLibrary::LoadError().empty());
}

}  // namespace
}  // namespace engine
