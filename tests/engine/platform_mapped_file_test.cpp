/*
 * Checks that MappedFile::Open yields exactly the bytes on disk, that those bytes outlive a move
 * of their owner, and that an empty file, a missing path and a folder each give an empty result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/MappedFile.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

TEST(PlatformMappedFile, GivesTheFilesBytesOrNothing) {
    TempFolder folder{"mapped-file"};
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(folder.GetPath() / name, std::ios::binary) << bytes;
        return folder.GetPath() / name;
    };
    std::string face(300 * 1024, '\0');
    // The pattern repeats every 251 bytes, which no power-of-two page size is a multiple of, so a
    // page mapped at the wrong offset compares unequal.
    for (std::size_t i = 0; i < face.size(); ++i) face[i] = static_cast<char>(i * 7 % 251);
    const auto facePath = write("face.ttf", face);
    std::optional<MappedFile> file = MappedFile::Open(facePath);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->Bytes() == face);
    // Moved, the bytes go with it and stay readable until the last owner goes.
    MappedFile moved = std::move(*file);
    file.reset();
    EXPECT_TRUE(moved.Bytes() == face);

    EXPECT_FALSE(MappedFile::Open(write("empty.ttf", "")));
    EXPECT_FALSE(MappedFile::Open(folder.GetPath() / "missing.ttf"));
    EXPECT_FALSE(MappedFile::Open(folder.GetPath())) << "a folder";
}

}  // namespace
}  // namespace engine
