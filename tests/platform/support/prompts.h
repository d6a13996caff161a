#pragma once

#include "kavina/prompts.h"

#include <deque>
#include <functional>

namespace kavina::test {

/// Installed while it lives. It notes what the user would see and answers from a script.
class RecordedPrompts : public IPrompts {
public:
    std::vector<CString> messages;
    std::vector<MessageIcon> icons; ///< One for each message.
    std::vector<CString> questions;
    std::vector<FileRequest> fileRequests;

    std::deque<Answer> answers;          ///< When none is left, a question gets its unattended answer.
    std::optional<CString> chosenFile;   ///< Nothing cancels.
    std::function<void()> whileChoosing; ///< Called while a file is asked for, to look at the windows.

    void ShowMessage(const CString& text, MessageIcon icon) override {
        messages.push_back(text);
        icons.push_back(icon);
    }

    Answer Ask(const CString& text, PromptButtons, Answer unattended, MessageIcon) override {
        questions.push_back(text);
        if (answers.empty())
            return unattended;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<FileChoice> ChooseFile(const FileRequest& request) override {
        fileRequests.push_back(request);
        if (whileChoosing)
            whileChoosing();
        return chosenFile ? std::optional(FileChoice{*chosenFile, request.filterIndex}) : std::nullopt;
    }

private:
    CsScopedPrompts m_installed{*this};
};

} // namespace kavina::test
