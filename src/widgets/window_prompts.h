#pragma once

#include "kavina/prompts.h"

namespace kavina {

/// Prompts as modal windows over GetDialogParent(). The layers above derive from it and add their dialogs.
class CsWindowPrompts : public IPrompts {
public:
    void ShowMessage(const CString& text, MessageIcon icon) override;

    /// In the main window's status bar.
    void ShowStatus(const CString& text) override;

    /// Closing the box gives Cancel, or No where there is no Cancel.
    Answer Ask(const CString& text, PromptButtons buttons, Answer unattended, MessageIcon icon) override;

    /// A name to save that is typed without an extension gets that of the chosen filter, before the question
    /// whether to replace the file.
    std::optional<FileChoice> ChooseFile(const FileRequest& request) override;
};

} // namespace kavina
