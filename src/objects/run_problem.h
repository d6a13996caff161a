#pragma once

#include "kavina/cstring.h"

#include <vector>

/// What makes the output of a run wrong, as data: whatever finds it notes the kind and the place, and only
/// the edges (a message, the preview's notice, a command's standard error) turn it into a sentence, with
/// `DescribeRunProblem`. Two problems are the same when all their fields are.
namespace kavina {

enum class RunProblemKind {
    // What is wrong in the output: a run that nobody watches fails by these, a preview shows them.
    UnknownName,            ///< `name` resolves to nothing; `formula`, when not empty, names it.
    UnknownNameInObject,    ///< `name` where the object at `place` reads it.
    UnknownNameInSection,   ///< `name` in the settings of the section `place.section`.
    UnknownNameInCondition, ///< `name` in the condition of the section `place.section`.
    FormulaNotCompiled,     ///< The formula `name`; `detail` holds the compiler's errors.
    FormulaTextTooLong,     ///< The formula `formula` made a text longer than a formula may make.
    FormulaTextsTooLong,    ///< With `formula` the texts of a record grew longer than they may together.
    QrCodeNotMade,          ///< In the section `place.section`; `detail` says why.
    AsciiTableUnreadable,   ///< The table `name`; `detail` is the system's reason, or empty.
    AsciiTableSize,         ///< The table `name` is not 256 bytes long.
    EmptyTemplateTable,     ///< A letter would go to nobody.
    ComponentNotLoaded,     ///< The component's layout `name`; `detail` says why.
    QueryNotSaved,          ///< The query `name` of a .dat file; `detail` is the database's reason.
    PictureNotDrawn,        ///< The host's picture of the object `place.object`, past the limit or not
                            ///< rendered as `detail` tells, or damaged when it is empty.
    PictureBeyondLimit,     ///< The picture file `name` passed the limit, or was read but not rendered, as
                            ///< `detail` tells.
    CharacterNotKept,       ///< A text of the object at `place`, or a text constant of the formula `name`,
                            ///< lost the character `detail` (as "\u2192") as the layout was read.

    // What stops a run; whoever concludes the run tells it.
    RunStopped,              ///< An error that says itself in `detail`, as a layout without sections.
    DataFailed,              ///< The data: `detail` is the database's description, `code` its number.
    RecipientFormulaMissing, ///< The formula `name`, which a report by recipient needs to return `detail`.
    NoDataForRecipients,     ///< A report divided by recipient has no records.
    PageFileFailed,          ///< The page file `name` failed; `detail` says why.
    PageFilesNotMade,        ///< No page file could be made; `detail` says why.
    ExportFailed,            ///< An export's error that says itself in `detail`.
    ExportFileInUse,         ///< The export's file `name` could not be written; `detail` is the reason.
    TempFileFailed,          ///< A temporary file of an export failed; `detail` is the reason.
    DatabaseFailed,          ///< The database failed a template: `detail` its description, `code` its number.
    TemplateDataNotOpened,   ///< A template's data could not be opened.
    DefinitionMissing,       ///< A template lacks the definition `name`, as "#QUERY=".
    FileUnreadable,          ///< The file `name` could not be read; `detail` is the system's reason.
    FileNotWritten,          ///< The file `name` could not be written; `detail` is the system's reason.
};

/// Whether the kind is one of what stops a run, rather than of what is wrong in its output.
constexpr bool StopsRun(RunProblemKind kind) {
    return kind >= RunProblemKind::RunStopped;
}

/// Where a problem lies, or where a formula is used.
struct CsRunPlace {
    CString object; ///< The kind of the object, as "Pole"; empty for the section itself.
    int objectId = 0;
    CString section;        ///< The section's caption.
    bool condition = false; ///< The section's condition, rather than an object.

    bool operator==(const CsRunPlace&) const = default;
};

struct CsRunProblem {
    RunProblemKind kind = RunProblemKind::RunStopped;
    CsRunPlace place;
    CString name;
    CString formula;
    CString detail;
    /// How the data spell an unknown name, where they spell it otherwise, as a server that folds case does.
    CString spelling;
    /// Where the formula of the problem is used, so that a layout whose objects have no IDs can be searched.
    std::vector<CsRunPlace> uses;
    /// The database's number of a failure of the data.
    int code = 0;

    bool operator==(const CsRunProblem&) const = default;
};

/// A character as a problem's detail names it: "\u2192", "\U0001F600", or "\xFF" for a byte that is no UTF-8.
CString CharacterCode(char32_t character);

/// One sentence for the user, as "Neznámá položka X v objektu Pole č. 22, sekce Položka".
CString DescribeRunProblem(const CsRunProblem& problem);

/// A sentence for each.
std::vector<CString> DescribeRunProblems(const std::vector<CsRunProblem>& problems);

} // namespace kavina
