#pragma once

#include "kavina/prompts.h"
#include "resources/strings.h"

namespace kavina {

class CsDaoException;

/// Where every message and question of opening, binding and filling a report goes, so that the same code
/// serves a run with a person and one without. For the user-interface thread only.
class IErrorProcessor {
public:
    virtual ~IErrorProcessor() = default;

    /// These return IsInteractive(), so a dialog knows whether to move the focus to the faulty control.
    virtual bool MessageByText(const CString& text, MessageIcon icon = MessageIcon::Exclamation) = 0;
    bool MessageById(StringId id, MessageIcon icon = MessageIcon::Exclamation);

    /// `defaultAnswer` is given when nobody can be asked.
    virtual Answer PromptByText(const CString& text, Answer defaultAnswer, PromptButtons buttons,
                                MessageIcon icon = MessageIcon::Question) = 0;
    Answer PromptById(StringId id, Answer defaultAnswer, PromptButtons buttons,
                      MessageIcon icon = MessageIcon::Question);

    /// The text and then the error's description, with passwords masked. The error may be null.
    virtual void DatabaseErrorByText(const CString& text, const CsDaoException* error) = 0;
    /// `StringId{}` stands for the general database error.
    void DatabaseErrorById(StringId id, const CsDaoException* error);

    virtual bool IsInteractive() const = 0;

    /// Only the background processor keeps these. The log has every text with the answer given.
    const CString& GetLastText() const { return m_lastText; }
    const CString& GetLog() const { return m_log; }

protected:
    CString m_lastText;
    CString m_log;
};

/// Talks through the installed prompts.
class CsUiErrorProcessor final : public IErrorProcessor {
public:
    bool MessageByText(const CString& text, MessageIcon icon) override;
    Answer PromptByText(const CString& text, Answer defaultAnswer, PromptButtons buttons,
                        MessageIcon icon) override;
    void DatabaseErrorByText(const CString& text, const CsDaoException* error) override;
    bool IsInteractive() const override { return true; }
};

/// Shows nothing, gives the default answers and collects the texts.
class CsBackgroundErrorProcessor final : public IErrorProcessor {
public:
    bool MessageByText(const CString& text, MessageIcon icon) override;
    Answer PromptByText(const CString& text, Answer defaultAnswer, PromptButtons buttons,
                        MessageIcon icon) override;
    void DatabaseErrorByText(const CString& text, const CsDaoException* error) override;
    bool IsInteractive() const override { return false; }

    void ClearLog() { m_log.Clear(); }

private:
    void Log(const CString& text, const CString& secondLine);
};

/// Never null: the interactive processor when no other is installed.
IErrorProcessor* GetErrorProcessor();
/// The caller keeps the processor alive; null changes nothing. Returns the one now installed.
IErrorProcessor* SetErrorProcessor(IErrorProcessor* processor);
void ResetErrorProcessor();
/// Installs the process's background processor with an empty log.
IErrorProcessor* UseBackgroundErrorProcessor();

/// Shows the error through the prompts, whichever processor is installed.
void ShowDatabaseException(const CString& text, const CsDaoException* error);
/// Whether the error is a locking or exclusive-use conflict, which may pass.
bool IsDatabaseLockError(const CsDaoException* error);

/// Tells the user that the layout was made by a newer version of the program, and throws CsUserException.
[[noreturn]] void RefuseNewerVersion();

} // namespace kavina
