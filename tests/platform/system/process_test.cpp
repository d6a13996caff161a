#include "platform/system/file.h"
#include "platform/system/process.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace kavina::test {
namespace {

using Outcome = ProcessResult::Outcome;

TEST(Process, PassesArgumentsUntouchedAndTellsEachEndApart) {
    EXPECT_EQ(RunProcess({"printf", "%s|", "a b; $HOME", "č*"}, 60s).output, "a b; $HOME|č*|");
    EXPECT_EQ(RunProcess({"cat"}, 60s, "input").output, "input");
    EXPECT_EQ(RunProcess({"sh", "-c", "exit 3"}, 60s).exitCode, 3);
    EXPECT_EQ(RunProcess({"sh", "-c", "kill -9 $$"}, 60s).outcome, Outcome::Crashed);
    EXPECT_EQ(RunProcess({"no-such-program"}, 60s).outcome, Outcome::NotStarted);
    EXPECT_FALSE(StartDetached({"no-such-program"}));
}

TEST(Process, TheTimeLimitEndsTheProgramsChildrenToo) {
    const TempFolder temp;
    const std::string lock = temp / "lock";
    // The inner program inherits the lock, so it is free only once both are gone.
    EXPECT_EQ(RunProcess({"flock", lock, "sleep", "600"}, 500ms).outcome, Outcome::TimedOut);
    EXPECT_TRUE(RunProcess({"flock", lock, "true"}, 30s).Succeeded());
}

TEST(Process, TheDesktopGetsTheNativePathOfAnExistingFile) {
    const TempFolder temp;
    WriteBytes(temp / "-a b.pdf", "");
    WriteBytes(temp / "xdg-open", "#!/bin/sh\nprintf %s \"$1\" > " + temp / "answer");
    fs::permissions(temp / "xdg-open", fs::perms::owner_all);
    mkfifo((temp / "answer").c_str(), 0600);
    const ScopedVariable path("PATH", temp.Path());

    EXPECT_FALSE(OpenWithDesktop(temp / "none.pdf"));
    ASSERT_TRUE(OpenWithDesktop(temp / "-A B.PDF"));
    EXPECT_EQ(ReadWholeFile(temp / "answer"), temp / "-a b.pdf");
}

} // namespace
} // namespace kavina::test
