/*
 * Keeps a filled document in a temporary folder and saves, converts or shows it from there.
 * Conversions land in the same folder, and a target is written only after its bytes have been
 * produced and, for a PDF, encrypted.
 */
#include "output/office/word.h"

#include "kavina/pdf_editing.h"
#include "output/office/converter.h"
#include "output/office/output_file.h"
#include "output/pdf/merge_step.h"
#include "output/pdf/output_file.h"
#include "platform/system/file_writer.h"
#include "platform/system/process.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"

namespace kavina {

// `m_path` is built from `m_folder`, so the folder must stay declared before it in the class.
CWord::CWord(const CString& name, std::string_view bytes)
    : m_folder(CsTempPath::NewFolder("ODT")), m_path(JoinPath(m_folder.Path(), name)) {
    WriteWholeFile(m_path, bytes);
}

CString CWord::ConvertTo(WordFormat format) const {
    if (format == WordFormat::Odt)
        return m_path;
    return ConvertWithLibreOffice(m_path, format == WordFormat::Pdf ? "pdf" : "docx", m_folder.Path());
}

void CWord::SaveWordDocumentAs(const CString& path, WordFormat format) const {
    WriteOutputFile(path, ReadWholeFile(ConvertTo(format)));
}

void CWord::SaveAsPdf(const std::shared_ptr<tsPdfExportSettings>& settings) const {
    const CString& target = settings->FileName;
    const tsPdfEncryptSettings encryption = tsPdfEncryptSettings::Create(settings);
    const CString converted = ConvertTo(WordFormat::Pdf);

    // Appending passes the encryption on to `AppendExportedPdf`, so the converted file is still
    // clear at this point.
    if (AppendsToPdf(*settings)) {
        const CsPdfAppendResult append =
            AppendExportedPdf(target, converted, settings->BeforeFirst, encryption);
        if (!append)
            throw CsException(DescribeFailedAppend(append, target));
        settings->File = append.appended ? target : CString();
        return;
    }
    // Encrypting the work copy first means that the target receives only the finished bytes.
    if (EncryptPdfFile(converted, encryption) == PdfEncryptResult::Failed)
        throw CsException(FormatText(u8"Soubor %s se nepodařilo zašifrovat.", target));
    WriteOutputFile(target, ReadWholeFile(converted),
                    [&settings](CsFileWriter& writer) { CommitPdfFile(writer, *settings); },
                    {.replace = !TakesFreePdfName(*settings)});
}

void CWord::ShowDocument() {
    // If this throws, the folder has not been released and still goes with the object.
    ShowWordFile(m_path);
    m_folder.Release();
}

void ShowWordFile(const CString& path) {
    // Tested first, so that a missing file is not reported as a missing program.
    if (!FileExists(path))
        throw CsException(FormatResMessage(StringId::CannotOpenFileWithCode, path, ENOENT));
    if (!OpenWithDesktop(path))
        throw CsException(FormatResMessage(StringId::NoProgramForFile, path));
}

} // namespace kavina
