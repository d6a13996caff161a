#include "support/desktop.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

// The tests that lay out each page, nested sheet and dialog at its smallest size and enlarged, with
// CheckLayout. The same checks, now on an X server under a window manager, whose fonts, frames and
// focus differ from those of the offscreen platform.
constexpr const char* kLayoutTests =
    "--gtest_filter=ReportDialogs.*:ToolDialogs.*:ItemCommandsTest.*:"
    "ObjectSheetTest.EveryKind*:ShapePagesTest.AChartsFields*:"
    "TextPageTest.AnInsertedField*:FieldPagesTest.ListRows*:SectionPageTest.Groups*";

// What X delivers differs from what Qt's tests send: its keypad's keys match no shortcut by themselves.
TEST(DesktopLayoutSlow, TheKeypadsKeysWorkOnARealDesktop) {
    ExpectPassOnADesktop("DesignerWindow.TheKeypad*", {"DesignerWindow.TheKeypadsKeysArrangeObjects"});
}

TEST(DesktopLayoutSlow, EveryPageNestedSheetAndDialogIsTidyOnARealDesktop) {
    const Desktop desktop;
    BackgroundProgram program =
        desktop.Start({"/proc/self/exe", kLayoutTests}, {{Sandbox::kDesktopVariable, desktop.Display()}});
    const ProgramResult result = program.Wait();
    EXPECT_EQ(result.exitCode, 0) << result.output << result.errors;
    EXPECT_THAT(result.output, testing::AllOf(testing::HasSubstr("[       OK ] ObjectSheetTest.EveryKind"),
                                              testing::HasSubstr("[       OK ] ReportDialogs.SummaryChanges"),
                                              testing::Not(testing::HasSubstr("FAILED"))));
}

} // namespace
} // namespace kavina::test
