#pragma once

#include "engine/support/layout_builder.h"
#include "platform/support/prompts.h"
#include "toolkit/error_processor.h"

#include <gmock/gmock.h>

namespace kavina::test {

/// `EXPECT_THAT(prompts.messages, ElementsAre(HasText(u8"…")))`
inline testing::Matcher<const CString&> HasText(const CString& part) {
    return testing::Property("text", &CString::ToUtf8, testing::HasSubstr(part.ToUtf8()));
}

/// A report root with the invoices, and prompts that note what a user would see.
class DocumentTest : public testing::Test {
protected:
    ~DocumentTest() override { ResetErrorProcessor(); }

    ReportRoot root;
    RecordedPrompts prompts;
};

} // namespace kavina::test
