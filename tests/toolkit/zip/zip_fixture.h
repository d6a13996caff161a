/*
 * Gives each test a temporary folder, an archive path inside it, a text to pack and a way to run
 * shell scripts there.
 */
#pragma once

#include "support/files.h"
#include "support/program.h"
#include "toolkit/zip/packing.h"
#include "toolkit/zip/unpacking.h"

#include <gmock/gmock.h>

#include <random>

namespace kavina::test {

class ZipFixture : public testing::Test {
protected:
    /// Spans several blocks before and after deflating.
    static std::string MakeText() {
        // Seeded by default, so the text is the same in every run.
        std::minstd_rand random;
        std::string letters(100'000, '\0');
        std::ranges::generate(letters, [&] { return static_cast<char>('a' + random() % 16); });
        return letters;
    }

    std::string Shell(const std::string& script) const {
        return OutputOf({"sh", "-ec", script}, {.folder = temp.Path()});
    }

    // Comes before archive, whose initializer already uses it.
    const TempFolder temp;
    const std::string archive = temp / "a.zip";
    const std::string text = MakeText();
};

} // namespace kavina::test
