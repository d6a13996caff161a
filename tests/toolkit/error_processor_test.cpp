/*
 * Checks how the error processor reports messages, questions and database errors in three
 * settings: logging in the background, talking through recorded prompts, and writing to standard
 * error when there are no prompts. The processor in use is shared by the process, so the fixture
 * resets it after each test. The fixture's error text holds registered passwords, which must come
 * out masked in the log and in messages.
 */
#include "kavina/dao_exception.h"
#include "platform/support/prompts.h"
#include "platform/values/passwords.h"
#include "toolkit/error_processor.h"

#include <gmock/gmock.h>

namespace kavina {
namespace {

using testing::ElementsAre;

class ErrorProcessor : public testing::Test {
protected:
    // The two passwords overlap in "tajne1heslo" by the "1", so hiding just one would show part of
    // the other. The joined run becomes eight asterisks, as does "tajne1" alone, which hides the
    // length. The empty password must not match anywhere.
    ErrorProcessor() {
        RegisterPassword("");
        RegisterPassword("tajne1");
        RegisterPassword("1heslo");
    }
    ~ErrorProcessor() override { ResetErrorProcessor(); }

    const CsDaoException m_error{DaoError::WrongPassword, "PWD=tajne1heslo;tajne1"};
};

TEST_F(ErrorProcessor, InTheBackgroundLogsAndGivesTheDefault) {
    test::RecordedPrompts prompts;
    UseBackgroundErrorProcessor()->MessageByText("old");
    // Switching to the background again starts an empty log, so "old" is missing below.
    UseBackgroundErrorProcessor();
    // Setting null hands back the processor that was in use, here the background one, and its log
    // can still be filled and read.
    IErrorProcessor& processor = *SetErrorProcessor(nullptr);

    EXPECT_FALSE(processor.MessageByText("a\nb\r\nc"));
    EXPECT_EQ(processor.GetLastText(), "a\r\nb\r\nc");
    EXPECT_EQ(processor.PromptById(StringId::ConfirmChangeQuery, Answer::Yes, PromptButtons::YesNo),
              Answer::Yes);
    EXPECT_EQ(processor.PromptByText("?", Answer::Retry, PromptButtons::RetryCancel), Answer::Retry);
    processor.DatabaseErrorById(StringId{}, &m_error);
    processor.DatabaseErrorByText("d", nullptr);

    // Line ends are unified to "\r\n", and a default answer is logged after "->", which stays
    // blank for Retry.
    EXPECT_EQ(processor.GetLog(), u8"a\r\nb\r\nc\r\n-> OK\r\n\r\n"
                                  "Převést na jiný dotaz?\r\n-> Ano\r\n\r\n"
                                  "?\r\n-> \r\n\r\n"
                                  "Chyba při práci s databází.\r\nPWD=********;********\r\n\r\n"
                                  "d\r\n\r\n");
    EXPECT_TRUE(prompts.messages.empty() && prompts.questions.empty());
}

TEST_F(ErrorProcessor, InteractivelyTalksThroughThePrompts) {
    test::RecordedPrompts prompts;
    prompts.answers = {Answer::No};
    EXPECT_EQ(GetErrorProcessor()->PromptByText("?", Answer::Yes, PromptButtons::YesNo), Answer::No);
    GetErrorProcessor()->DatabaseErrorByText("text", &m_error);
    EXPECT_THROW(RefuseNewerVersion(), CsUserException);

    // RefuseNewerVersion shows its message before it throws, which gives the second entry.
    EXPECT_THAT(prompts.messages,
                ElementsAre("text\n\n#3031\nPWD=********;********", LoadResString(StringId::NewerLayout)));
    EXPECT_THAT(prompts.icons, ElementsAre(MessageIcon::Stop, MessageIcon::Exclamation));
}

TEST_F(ErrorProcessor, WithoutPromptsWritesToStandardError) {
    testing::internal::CaptureStderr();
    // With no RecordedPrompts object in place, nobody can answer, so the default comes back.
    EXPECT_EQ(GetErrorProcessor()->PromptByText(u8"Přepsat?", Answer::No, PromptButtons::YesNo), Answer::No);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Přepsat?\n");
}

TEST_F(ErrorProcessor, TellsLocksFromOtherErrors) {
    const CsDaoException locked(DaoError::Locked, "");
    EXPECT_TRUE(IsDatabaseLockError(&locked));
    EXPECT_FALSE(IsDatabaseLockError(&m_error));
    EXPECT_FALSE(IsDatabaseLockError(nullptr));
}

} // namespace
} // namespace kavina
