/*
 * Turns the problems of a run, kept as data, into sentences for the user. The kind picks the
 * wording, which draws on the names, places and details it needs, and the spelling found in the
 * data is added at the end when there is one. Describing a problem neither changes it nor keeps
 * any state. A separate helper writes a character as an ASCII escape, the form in which a
 * problem's detail names it.
 */
#include "objects/run_problem.h"

#include "formula/functions.h"
#include "platform/values/unkept_text.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

/// "Pole č. 22, sekce Položka", or "podmínka sekce Položka".
CString DescribePlace(const CsRunPlace& place) {
    // A condition belongs to no object, so the object and its number are not read here.
    if (place.condition)
        return FormatText(u8"podmínka sekce %s", place.section);
    return FormatText(u8"%s č. %d, sekce %s", place.object, place.objectId, place.section);
}

// Joins the places with "; ", which goes before each one but the first. An empty list gives an
// empty text, and DescribeProblem then chooses a wording without uses.
CString DescribeUses(const std::vector<CsRunPlace>& uses) {
    CString places;
    for (const CsRunPlace& use : uses)
        places += (places.IsEmpty() ? "" : "; ") + DescribePlace(use);
    return places;
}

CString DescribeProblem(const CsRunProblem& problem) {
    using enum RunProblemKind;
    const CString uses = DescribeUses(problem.uses);
    const CsRunPlace& place = problem.place;
    switch (problem.kind) {
    case UnknownName:
        // There are three wordings: for a name alone, for a name in a formula, and for a name in a
        // formula whose places of use are known.
        if (problem.formula.IsEmpty())
            return FormatResMessage(StringId::UnknownItem, problem.name);
        return uses.IsEmpty()
                   ? FormatResMessage(StringId::UnknownItemInFormula, problem.name, problem.formula)
                   : FormatResMessage(StringId::UnknownItemInUsedFormula, problem.name, problem.formula,
                                      uses);
    case UnknownNameInObject:
        return FormatResMessage(StringId::UnknownItemInObject, problem.name, place.object, place.objectId,
                                place.section);
    case UnknownNameInSection:
        return FormatResMessage(StringId::UnknownItemInSection, problem.name, place.section);
    case UnknownNameInCondition:
        return FormatResMessage(StringId::UnknownItemInCondition, problem.name, place.section);
    case FormulaNotCompiled:
        return uses.IsEmpty()
                   ? FormatResMessage(StringId::FormulaNotCompiled, problem.name, problem.detail)
                   : FormatResMessage(StringId::FormulaNotCompiledIn, problem.name, uses, problem.detail);
    case QrCodeNotMade: return FormatResMessage(StringId::QrCodeNotMade, place.section, problem.detail);
    case AsciiTableUnreadable:
        // The system's reason may be empty, and the space is added only together with it, so that
        // the sentence has no trailing blank.
        return FormatResText(StringId::CannotOpenAsciiTable, problem.name) +
               (problem.detail.IsEmpty() ? CString() : ' ' + problem.detail);
    case AsciiTableSize: return FormatResText(StringId::BadAsciiTableSize, problem.name);
    case EmptyTemplateTable: return LoadResString(StringId::EmptyTemplateTable);
    // The flag tells the two limits apart: false for one text that is too long, true for the texts
    // of a record that are too long together.
    case FormulaTextTooLong: return DescribeTextTooLong(problem.formula, false);
    case FormulaTextsTooLong: return DescribeTextTooLong(problem.formula, true);
    case ComponentNotLoaded:
        return FormatResMessage(StringId::ComponentNotLoaded, problem.name, problem.detail);
    case QueryNotSaved: return FormatResMessage(StringId::QueryNotSaved, problem.name) + ' ' + problem.detail;
    case PictureNotDrawn:
        // An empty detail stands for a damaged picture, so whoever notes another cause must fill
        // it in.
        if (!problem.detail.IsEmpty())
            return FormatText(u8"%s nelze vykreslit: %s.", place.object, problem.detail);
        return FormatText(u8"%s nelze vykreslit: obrázek je poškozený.", place.object);
    case PictureBeyondLimit:
        return FormatText(u8"Obrázek %s nelze vykreslit: %s.", problem.name, problem.detail);
    case CharacterNotKept: {
        // An object in the place means that the text is its own; otherwise the name is that of a
        // formula with the text constant, followed by its uses if there are any. The object must
        // therefore stay empty for a formula.
        const CString where = !place.object.IsEmpty() ? FormatText(u8"Text objektu %s", DescribePlace(place))
                              : uses.IsEmpty()
                                  ? FormatText(u8"Vzorec %s", problem.name)
                                  : FormatText(u8"Vzorec %s (používá ho %s)", problem.name, uses);
        return where + FormatText(u8" má znak %s, který kódová stránka 1250 nepojme: vytiskl by se místo něj "
                                  u8"jiný nebo žádný.",
                                  problem.detail);
    }
    // The detail is already the whole message and gets no wording around it.
    case RunStopped: return problem.detail;
    // The database's description and number are not part of this sentence; a caller that shows
    // them takes them from the detail and the code.
    case DataFailed: return LoadResString(StringId::ReportNotInitialized);
    case RecipientFormulaMissing:
        return FormatResText(StringId::RecipientFormulaMissing, problem.name, problem.detail);
    case NoDataForRecipients: return LoadResString(StringId::NoDataForRecipients);
    case PageFileFailed:
        return FormatText("%s\n\n%s %s", LoadResString(StringId::CannotOpenTempFile), problem.detail,
                          problem.name);
    case PageFilesNotMade: return LoadResString(StringId::CannotCreateTempFiles) + '\n' + problem.detail;
    case ExportFailed: return problem.detail;
    case ExportFileInUse:
        return FormatResMessage(StringId::ExportFileInUse, problem.name) + "\n\n" + problem.detail;
    case TempFileFailed: return LoadResString(StringId::CannotOpenTempFile) + "\n\n" + problem.detail;
    case DatabaseFailed: return LoadResString(StringId::DatabaseError);
    case TemplateDataNotOpened: return LoadResString(StringId::DatabaseNotInitialized);
    case DefinitionMissing: return LoadResString(StringId::DefinitionMissing) + problem.name;
    case FileUnreadable:
        return FormatResMessage(StringId::CannotOpenFile, problem.name) + ' ' + problem.detail;
    case FileNotWritten:
        return FormatResMessage(StringId::CannotWriteOutputFile, problem.name) + '\n' + problem.detail;
    }
    // The switch has no default, so a compiler can warn of a kind without a case. A number outside
    // the enum ends here.
    return problem.detail;
}

} // namespace

CString CharacterCode(char32_t character) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    // A byte that is no UTF-8 arrives shifted up by kUnkeptByte. Only 0x80 to 0xFF can occur, as
    // lower bytes are plain ASCII. This is settled first, because the shifted number must not be
    // printed as a character's code.
    const bool byte = character >= kUnkeptByte + 0x80 && character <= kUnkeptByte + 0xFF;
    const int digits = byte ? 2 : character > 0xFFFF ? 8 : 4;
    const std::uint32_t value = byte ? character - kUnkeptByte : character;
    std::string code = byte ? "\\x" : character > 0xFFFF ? "\\U" : "\\u";
    for (int digit = digits - 1; digit >= 0; --digit)
        code += kDigits[(value >> (4 * digit)) & 0xF];
    return code;
}

// The spelling is added whatever the kind is, so it must stay empty where the data spell the name
// the same way.
CString DescribeRunProblem(const CsRunProblem& problem) {
    const CString text = DescribeProblem(problem);
    return problem.spelling.IsEmpty() ? text
                                      : text + FormatText(u8" (v datech se jmenuje %s)", problem.spelling);
}

// The sentences keep the order and the number of the problems, so both lists can be read by the
// same index.
std::vector<CString> DescribeRunProblems(const std::vector<CsRunProblem>& problems) {
    std::vector<CString> texts;
    texts.reserve(problems.size());
    for (const CsRunProblem& problem : problems)
        texts.push_back(DescribeRunProblem(problem));
    return texts;
}

} // namespace kavina
