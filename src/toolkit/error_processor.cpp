#include "toolkit/error_processor.h"

#include "kavina/dao_exception.h"
#include "platform/values/passwords.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {
namespace {

/// The numbers of the database engine's locking and exclusive-use conflicts.
constexpr int kLockErrors[] = {3006, 3008, 3009, 3046, 3050, 3158, 3186, 3187, 3188,
                               3189, 3202, 3211, 3212, 3218, 3260, 3261, 3262, 3356};

CsUiErrorProcessor g_uiErrorProcessor;
CsBackgroundErrorProcessor g_backgroundErrorProcessor;
IErrorProcessor* g_pErrorProcessor = &g_uiErrorProcessor;

CString DescribeAnswer(Answer answer) {
    CString arrow = "-> ";
    switch (answer) {
    case Answer::Ok: return arrow + LoadResString(StringId::Ok);
    case Answer::Cancel: return arrow + LoadResString(StringId::Cancel);
    case Answer::Yes: return arrow + LoadResString(StringId::Yes);
    case Answer::No: return arrow + LoadResString(StringId::No);
    default: return arrow;
    }
}

} // namespace

bool IErrorProcessor::MessageById(StringId id, MessageIcon icon) {
    return MessageByText(LoadResString(id), icon);
}

Answer IErrorProcessor::PromptById(StringId id, Answer defaultAnswer, PromptButtons buttons,
                                   MessageIcon icon) {
    return PromptByText(LoadResString(id), defaultAnswer, buttons, icon);
}

void IErrorProcessor::DatabaseErrorById(StringId id, const CsDaoException* error) {
    DatabaseErrorByText(LoadResString(id == StringId{} ? StringId::DatabaseError : id), error);
}

bool CsUiErrorProcessor::MessageByText(const CString& text, MessageIcon icon) {
    GetPrompts().ShowMessage(text, icon);
    return IsInteractive();
}

Answer CsUiErrorProcessor::PromptByText(const CString& text, Answer defaultAnswer, PromptButtons buttons,
                                        MessageIcon icon) {
    return GetPrompts().Ask(text, buttons, defaultAnswer, icon);
}

void CsUiErrorProcessor::DatabaseErrorByText(const CString& text, const CsDaoException* error) {
    ShowDatabaseException(text, error);
}

bool CsBackgroundErrorProcessor::MessageByText(const CString& text, MessageIcon /*icon*/) {
    Log(text, DescribeAnswer(Answer::Ok));
    return IsInteractive();
}

Answer CsBackgroundErrorProcessor::PromptByText(const CString& text, Answer defaultAnswer,
                                                PromptButtons /*buttons*/, MessageIcon /*icon*/) {
    Log(text, DescribeAnswer(defaultAnswer));
    return defaultAnswer;
}

void CsBackgroundErrorProcessor::DatabaseErrorByText(const CString& text, const CsDaoException* error) {
    Log(text, error ? MaskPasswords(error->GetDescription()) : CString());
}

void CsBackgroundErrorProcessor::Log(const CString& text, const CString& secondLine) {
    const CString& lineBreak = LoadResString(StringId::LineBreak);
    m_lastText = text;
    m_lastText.Replace("\n", lineBreak);
    m_lastText.Replace("\r\r", "\r");
    m_log += m_lastText;
    if (!secondLine.IsEmpty())
        m_log += lineBreak + secondLine;
    m_log += lineBreak + lineBreak;
}

IErrorProcessor* GetErrorProcessor() {
    return g_pErrorProcessor;
}

IErrorProcessor* SetErrorProcessor(IErrorProcessor* processor) {
    if (processor)
        g_pErrorProcessor = processor;
    return g_pErrorProcessor;
}

void ResetErrorProcessor() {
    SetErrorProcessor(&g_uiErrorProcessor);
}

IErrorProcessor* UseBackgroundErrorProcessor() {
    g_backgroundErrorProcessor.ClearLog();
    return SetErrorProcessor(&g_backgroundErrorProcessor);
}

void ShowDatabaseException(const CString& text, const CsDaoException* error) {
    CString message = text;
    if (error)
        message += FormatText("\n\n#%i\n%s", error->GetNumber(), MaskPasswords(error->GetDescription()));
    GetPrompts().ShowMessage(message, MessageIcon::Stop);
}

bool IsDatabaseLockError(const CsDaoException* error) {
    return error && std::ranges::binary_search(kLockErrors, error->GetNumber());
}

void RefuseNewerVersion() {
    GetErrorProcessor()->MessageById(StringId::NewerLayout);
    throw CsUserException(LoadResString(StringId::NewerLayout));
}

} // namespace kavina
