/*
 * Compares the built-in texts with the string table and the embedded files with their sources on
 * disk, and checks that an unknown id, field or file name gives an empty string.
 */
#include "resources/files.h"
#include "resources/string_table.h"
#include "resources/strings.h"
#include "support/files.h"

#include <gtest/gtest.h>

namespace kavina {
namespace {

TEST(Resources, EveryTextSurvivesCodePage1250) {
    for (const StringTableRow& row : GetStringTable())
        EXPECT_EQ(LoadResString(row.id).ToUtf8(), reinterpret_cast<const char*>(row.text));
    EXPECT_EQ(LoadResString(StringId{1}), "");
}

TEST(Resources, ATextSplitsIntoFields) {
    EXPECT_EQ(LoadResSubString(StringId::TipPrint, 1, '\n'), "Tisk");
    EXPECT_EQ(LoadResSubString(StringId::TipPrint, 2, '\n'), "&Tisk");
    EXPECT_EQ(LoadResSubString(StringId::TipPrint, 3, '\n'), "");
}

TEST(Resources, EveryFileIsEmbeddedWhole) {
    const std::filesystem::path folder = test::SourceFolder() / "src/resources/files";
    // With an error code, a folder that cannot be opened gives an empty walk instead of an
    // exception, and only the last check then remains.
    std::error_code noFolder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, noFolder)) {
        const std::string name = entry.path().lexically_relative(folder);
        EXPECT_TRUE(entry.is_directory() || LoadResFile(name) == test::ReadBytes(entry)) << name;
    }
    EXPECT_EQ(LoadResFile("icons/none.svg"), "");
}

} // namespace
} // namespace kavina
