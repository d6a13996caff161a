/*
 * Runs `soffice` without a window to convert one document and returns the path of the new file. It
 * accepts the result only when both the process and the file pass their tests; otherwise it throws
 * an exception with the reason.
 */
#include "output/office/converter.h"

#include "kavina/error.h"
#include "kavina/pdf_editing.h"
#include "platform/system/native_path.h"
#include "platform/system/process.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"
#include "toolkit/zip/unpacking.h"

#include <QUrl>

namespace kavina {
namespace {

/// A new profile starts slowly.
constexpr std::chrono::minutes kTimeLimit{2};

/// The program also ends with success when it could not read or write a document.
bool IsComplete(const CString& path) {
    // Any format but PDF is taken for a ZIP package, which must have at least one entry.
    return FileExtensionIs(path, "pdf") ? CsPdfUtils::GetPageCount(path) > 0
                                        : CountZipEntries(path, false) > 0;
}

} // namespace

CString ConvertWithLibreOffice(const CString& source, const CString& extension, const CString& workFolder) {
    // A folder of its own keeps the result apart from the source, which `CWord` holds directly in
    // the work folder.
    const CString outputFolder = JoinPath(workFolder, "converted");
    const QUrl profile = QUrl::fromLocalFile(PathToQString(JoinPath(workFolder, "profile")));
    const ProcessResult result =
        RunProcess({"soffice", "--headless", "-env:UserInstallation=" + profile.toEncoded().toStdString(),
                    "--convert-to", extension.ToUtf8(), "--outdir", RequireNativePath(outputFolder),
                    RequireNativePath(source)},
                   kTimeLimit);
    if (result.outcome == ProcessResult::Outcome::NotStarted)
        throw CsException(FormatText(
            u8"Převod do formátu %s vyžaduje program LibreOffice (soffice), který se nepodařilo spustit.",
            extension));

    const CString name = GetFileNameOfPath(source);
    // `soffice` names its output after the source: "letter.odt" to "pdf" gives
    // "converted/letter.pdf".
    CString converted = JoinPath(outputFolder, ChangeFileExtension(name, extension));
    if (result.Succeeded() && IsComplete(converted))
        return converted;

    const CString reason = result.outcome == ProcessResult::Outcome::TimedOut
                               ? CString(u8"Vypršel časový limit.")
                               : CString::FromUtf8(result.errors);
    throw CsException(
        FormatText(u8"Program LibreOffice nepřevedl dokument %s do formátu %s.\n%s", name, extension, reason)
            .TrimmedRight());
}

} // namespace kavina
