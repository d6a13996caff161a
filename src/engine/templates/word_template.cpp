/*
 * Opens an OpenDocument package as the document's template and fills its placeholders from the
 * first record. OpenWordTemplate must run first, since it stores the package that WriteReport
 * later takes from the file state. Problems with the file or the report name are thrown as
 * exceptions, while opening the data and filling report theirs through a result.
 */
#include "engine/templates/word_template.h"

#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/files/user_copy.h"
#include "engine/model/host_settings.h"
#include "engine/model/layout_properties.h"
#include "engine/run/noted_problems.h"
#include "engine/run/record_cursor.h"
#include "engine/templates/template_field.h"
#include "engine/templates/template_steps.h"
#include "kavina/error.h"
#include "platform/system/file_error.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/file_operations.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

// A copy that already exists is returned as it is, so the user's edits outlast later openings.
CString ProvideUserCopy(const CRpDoc& document, const CString& supplied) {
    CString copy = GetUserCopyPath(document, supplied);
    if (FileExists(copy))
        return copy;
    try {
        CreateDirectoryTreeOrThrow(GetEditFolder(document));
        // Must follow the creation of the folder. Either step failing ends in the same message,
        // which names the copy and the system's reason.
        CopyFileToOrThrow(supplied, copy, /*overwrite=*/false);
    } catch (const CsFileException& error) {
        throw CsException(FormatResMessage(StringId::CannotWriteOutputFile, copy) + '\n' +
                          SystemErrorText(error.GetCause()));
    }
    ClearReadOnly(copy);
    return copy;
}

std::string WriteReport(CRpDoc& document) {
    // Holding its own share keeps the package alive through the filling, even if the document's
    // pointer is replaced meanwhile.
    const std::shared_ptr<const CsWordTemplate> definition = document.File().wordTemplate;
    if (!definition)
        throw CsException(u8"Není otevřena žádná šablona OpenDocument.");
    // Set up before any field is formatted. Having no record is only noted as a problem, and the
    // package is still filled.
    const CsRecordCursor onFirstRecord(document);
    // Every placeholder of a letter reads the record, so a letter to nobody would be all blanks.
    if (!onFirstRecord.HasData())
        NoteRunProblem(document, {.kind = RunProblemKind::EmptyTemplateTable});
    return definition->package.ReplacePlaceholders([&](const CString& placeholder) {
        return CsTemplateField(document, placeholder, TemplateDialect::Word).FormatWordField();
    });
}

} // namespace

CsRunResult OpenWordTemplate(CRpDoc& document, const CString& path) {
    CsFileState& file = document.File();
    const CsHostSettings& host = document.Host();
    if (host.texts.reportName.IsEmpty())
        throw CsException(LoadResString(StringId::DefinitionMissing) + "ReportName");

    const CString source = host.word.interactive && file.supplied ? ProvideUserCopy(document, path) : path;
    // The package is built before the assignment, so an exception from it leaves the earlier
    // template in place.
    file.wordTemplate = std::make_shared<const CsWordTemplate>(CsWordTemplate{source, CsOdtPackage(source)});
    document.Properties().recID = host.texts.reportName;
    document.Properties().query = true;
    return OpenTemplateData(document, file.wordTemplate->package.CollectPlaceholders());
}

CsTemplateFill FillWordTemplateReport(CRpDoc& document) {
    CsTemplateFill fill;
    fill.result = RunTemplate(document, [&] { fill.text = WriteReport(document); });
    // A run can fail after the text was made, so the text is dropped and a failed result carries
    // no bytes.
    if (!fill.result)
        fill.text.clear();
    return fill;
}

} // namespace kavina
