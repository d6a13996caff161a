#pragma once

#include "kavina/cstring.h"

#include <vector>

/// What makes the output of a run wrong, as data: whatever finds it notes the kind and the place, and only
/// the edges (a message, the preview's notice, a command's standard error) turn it into a sentence, with
/// `DescribeRunProblem`. Two problems are the same when all their fields are.
namespace kavina {

enum class RunProblemKind {
    UnknownName,            ///< `name` resolves to nothing; `formula`, when not empty, names it.
    UnknownNameInObject,    ///< `name` where the object at `place` reads it.
    UnknownNameInSection,   ///< `name` in the settings of the section `place.section`.
    UnknownNameInCondition, ///< `name` in the condition of the section `place.section`.
    FormulaNotCompiled,     ///< The formula `name`; `detail` holds the compiler's errors.
    QrCodeNotMade,          ///< In the section `place.section`; `detail` says why.
    AsciiTableUnreadable,   ///< The table `name`; `detail` is the system's reason, or empty.
    AsciiTableSize,         ///< The table `name` is not 256 bytes long.
    EmptyTemplateTable,     ///< A letter would go to nobody.
    Told, ///< Something that says itself in `detail`: a failed component, the data, a picture.
};

/// Where a problem lies, or where a formula is used.
struct CsRunPlace {
    CString object; ///< The kind of the object, as "Pole"; empty for the section itself.
    int objectId = 0;
    CString section;        ///< The section's caption.
    bool condition = false; ///< The section's condition, rather than an object.

    bool operator==(const CsRunPlace&) const = default;
};

struct CsRunProblem {
    RunProblemKind kind = RunProblemKind::Told;
    CsRunPlace place;
    CString name;
    CString formula;
    CString detail;
    /// How the data spell an unknown name, where they spell it otherwise, as a server that folds case does.
    CString spelling;
    /// Where the formula of the problem is used, so that a layout whose objects have no IDs can be searched.
    std::vector<CsRunPlace> uses;

    bool operator==(const CsRunProblem&) const = default;

    static CsRunProblem Told(CString text) { return {.detail = std::move(text)}; }
};

/// One sentence for the user, as "Neznámá položka X v objektu Pole č. 22, sekce Položka".
CString DescribeRunProblem(const CsRunProblem& problem);

/// A sentence for each.
std::vector<CString> DescribeRunProblems(const std::vector<CsRunProblem>& problems);

} // namespace kavina
