#pragma once

#include "kavina/cstring.h"
#include "kavina/spreadsheet.h"

#include <optional>
#include <vector>

namespace kavina {

class CRpDoc;
struct LabelSheet;
struct tsPdfExportSettings;

enum class MessageIcon { None, Information, Question, Exclamation, Stop };

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };

enum class Answer { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

struct FileFilter {
    CString description; ///< "Sestava (*.rkv)"
    CString pattern;     ///< "*.rkv"; several are separated by ";".
};

struct FileRequest {
    enum class Purpose { Open, Save };

    Purpose purpose = Purpose::Open;
    CString title;
    CString folder; ///< Where to start; may be empty.
    CString name;   ///< The name to offer; may be empty.
    std::vector<FileFilter> filters;
    int filterIndex = -1; ///< From 0; -1 picks the filter that suits the name's extension.
};

struct FileChoice {
    CString path; ///< Full. For saving, the person has agreed to replace an existing file.
    int filterIndex = -1;
};

/// What to do with a user's copy of a layout when the host has since brought a newer one.
enum class LayoutUpdate {
    Cancel,           ///< Open nothing.
    KeepUserCopy,     ///< Go on using the copy, and do not ask again.
    MakeCustomReport, ///< Let the host turn the copy into a report of its own.
    OpenSupplied,     ///< Use the newer layout this time, and change nothing.
};

/// A layout names a column of a table that the report does not have.
struct FieldConversionRequest {
    CString table;
    CString column;
    std::vector<CString> tables; ///< Those that the report has.
};

struct FieldConversion {
    CString table;
    bool allFields = true; ///< The same goes for the other columns of the missing table.
};

/// What a new layout may print: a report definition of the configuration file, or a stored query.
struct DataSource {
    CString title;
    CString key; ///< Becomes the layout's data key.
    bool isQuery = false;
};

struct DataSourceChoice {
    DataSource source;
    int reportKind = 0; ///< 0 standard, 1 form, 2 envelope, 3 labels.
};

/// Everything that the engine or an export tells or asks a person. As it stands it answers as if nobody
/// were present; the windows, or a host, override what they can do better.
///
/// Code that fills or exports a report sends its messages and questions through the error processor, which
/// keeps them from here during a background run.
class KAVINA_API IPrompts {
public:
    virtual ~IPrompts() = default;

    /// Writes to standard error.
    virtual void ShowMessage(const CString& text, MessageIcon icon);

    /// Shows the text as a message and gives `unattended`, the answer for when nobody can be asked.
    virtual Answer Ask(const CString& text, PromptButtons buttons, Answer unattended, MessageIcon icon);

    /// What is being done with a template, for a status bar.
    virtual void ShowStatus(const CString& /*text*/) {}

    /// Opens the dialog "Pole" with the document's items, for a user who edits the template at `path`. It
    /// does not wait, and the document may be gone as soon as it returns.
    virtual void ShowTemplateFields(const CRpDoc&, const CString& /*path*/) {}

    /// Nothing means cancelled, which is the default.
    virtual std::optional<FileChoice> ChooseFile(const FileRequest& request);

    /// The wizard "Aktualizace sestavy". The default opens the supplied layout.
    virtual LayoutUpdate ChooseLayoutUpdate(const CString& /*reportName*/) {
        return LayoutUpdate::OpenSupplied;
    }

    /// The dialog "Nastavení štítků". False cancels the print; the default leaves the sheet as it is.
    virtual bool ChooseFirstLabel(LabelSheet&) { return true; }

    /// The dialog "Export tiskové sestavy", which calls `run` with what the user chose. False when cancelled
    /// or failed. The default writes the proposed file.
    virtual bool RunSpreadsheetExport(const tsSpreadsheetSettings& proposed, const SpreadsheetRun& run) {
        return run(proposed, {});
    }

    /// The dialog "Převod políček databáze". Nothing, the default, leaves the column unknown.
    virtual std::optional<FieldConversion> ConvertField(const FieldConversionRequest&) { return {}; }

    /// The sheet "Nastavení PDF" before an export. False cancels the export; the default changes nothing.
    virtual bool EditPdfSettings(tsPdfExportSettings&) { return true; }

    /// The dialog "Nová sestava". Nothing means cancelled, which is the default.
    virtual std::optional<DataSourceChoice> ChooseDataSource(const std::vector<DataSource>&) { return {}; }

    /// The pass phrase of the private key of the certificate issued for `subject` (its X.500 name), asked
    /// each time the key is used to sign; keep it no longer than the call. Nothing, the default, leaves the
    /// key locked.
    virtual std::optional<CString> AskPassPhrase(const CString& /*subject*/) { return {}; }
};

/// The installed prompts, or else the unattended ones.
KAVINA_API IPrompts& GetPrompts();

/// Installs prompts, which the caller keeps alive, and returns those installed before. Null removes them.
KAVINA_API IPrompts* SetPrompts(IPrompts* prompts);

/// Installs prompts until the scope ends.
class [[nodiscard]] CsScopedPrompts {
public:
    explicit CsScopedPrompts(IPrompts& prompts) : m_previous(SetPrompts(&prompts)) {}
    ~CsScopedPrompts() { SetPrompts(m_previous); }
    CsScopedPrompts(const CsScopedPrompts&) = delete;
    CsScopedPrompts& operator=(const CsScopedPrompts&) = delete;

private:
    IPrompts* m_previous;
};

} // namespace kavina
