/*
 * Turns recorded pages into a PDF through one CsPdfWriter, which OpenDocument creates and
 * EndDocument finishes. When the settings ask to append, the pages first go to a temporary file,
 * which EndDocument then merges into the target as a second step. Writing, finishing and merging
 * run through Attempt, which turns exceptions into a status and a message; Fail records both and
 * drops the writer and the temporary file. Once the status is not Ok, the base class hands over no
 * more pages.
 */
#include "output/pdf/pdf_export.h"

#include "output/pdf/merge_step.h"
#include "output/pdf/output_file.h"
#include "output/pdf/writer/pdf_writer.h"
#include "platform/system/native_path.h"
#include "toolkit/error_processor.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

// Also counts a volume with less than 10240 free bytes as full, whatever the error code says: with
// 8192 bytes left, a general write error is still reported as a full disk. A path without a native
// form, or a failed query, gives false.
bool IsDiskFull(const CsFileException& error) {
    constexpr std::uintmax_t kLeastFreeBytes = 10240;
    if (error.GetCause() == std::errc::no_space_on_device)
        return true;
    const std::optional<std::filesystem::path> file = ToNativePath(error.GetPath());
    std::error_code failure;
    return file && std::filesystem::space(file->parent_path(), failure).available < kLeastFreeBytes &&
           !failure;
}

CString CannotCreateText(const CString& path) {
    return FormatText(u8"Nepovedlo se vytvořit nebo přepsat soubor %s",
                      CString::FromQString(PathForDisplay(path)));
}

CString NewFileFailureText(const CString& path, const CsFileException& error) {
    // A path that has no native form gives an empty folder here, so the message is still made.
    const std::filesystem::path folder = ToNativePath(path).value_or(std::filesystem::path()).parent_path();
    return FormatText(u8"Nový soubor ve složce %s se nepodařilo zapsat: %s",
                      CString::FromQString(PathForDisplay(FromNativePath(folder))),
                      SystemErrorText(error.GetCause()));
}

} // namespace

CsPdfExport::CsPdfExport(const CString& reportName) : m_reportName(reportName) {
    SetSettings(nullptr);
}

CsPdfExport::~CsPdfExport() = default;

void CsPdfExport::SetSettings(std::shared_ptr<tsPdfExportSettings> settings) {
    // Keeps m_settings non-null, since the other methods dereference it unchecked. The record is
    // shared with the caller, who therefore sees what the export writes into it.
    m_settings = settings ? std::move(settings) : std::make_shared<tsPdfExportSettings>();
    // The sheet that choosing the file may show could still ask for finer pictures.
    SetPictureResolution(m_settings->OpenSettings ? 0 : m_settings->ImageResolution);
}

void CsPdfExport::EndPage(const ExportPage& page) {
    // A failed OpenDocument has already set the status, so this page is dropped and opening is not
    // tried again.
    if (m_writer || OpenDocument())
        Attempt([&] { m_writer->AddPage(page, [this](ICanvas& canvas) { ReplayPage(canvas); }); });
}

bool CsPdfExport::OpenDocument() {
    tsPdfExportSettings& settings = *m_settings;
    if (const PdfExportStatus status = ChoosePdfFile(settings, m_reportName); status != PdfExportStatus::Ok) {
        Fail(status,
             status == PdfExportStatus::Cancelled ? CString() : u8"Složku plochy se nepodařilo najít.");
        return false;
    }
    try {
        // Made before any file is created, so an exception here leaves none behind; an append
        // needs no encryption at this stage and discards it below.
        std::optional<PdfEncryption> encryption = MakePdfEncrypt(tsPdfEncryptSettings::Create(m_settings));
        if (AppendsToPdf(settings)) {
            // Whether there is a file to append to is settled at the end, while it is held. The merge
            // encrypts its result; these pages never leave the private folder.
            m_pagesToAppend = CsTempPath::NewFile({}, ".pdf");
            encryption.reset();
        }
        const CString path = m_pagesToAppend ? m_pagesToAppend->Path() : settings.FileName;
        m_writer = std::make_unique<CsPdfWriter>(path, settings, MakePdfInformation(settings, m_reportName),
                                                 encryption,
                                                 FileWriterOptions{.replace = !TakesFreePdfName(settings)});
        // Takes effect from the second page on, as the first was recorded before the file was
        // chosen.
        SetPictureResolution(settings.ImageResolution);
        return true;
    } catch (const CsException& error) {
        // Names the chosen target even when it was the temporary file that could not be made.
        const CString message = CannotCreateText(settings.FileName) + '\n' + error.GetErrorMessage();
        Fail(PdfExportStatus::CannotCreate, message);
        return false;
    }
}

void CsPdfExport::EndDocument() {
    FinishPage();
    if (GetStatus() != PdfExportStatus::Ok)
        return;
    // With the status still Ok, a missing writer means that no page was handed over: EndPage would
    // have opened one or failed.
    if (!m_writer)
        return Fail(PdfExportStatus::WriteFailed, u8"Sestava nemá žádnou stranu k exportu.");

    Attempt([this] {
        m_writer->Finish([this](CsFileWriter& file) {
            // The temporary file is just committed; a final file also goes through the settings.
            if (m_pagesToAppend)
                file.Commit();
            else
                CommitPdfFile(file, *m_settings);
        });
    });
    // The writer is gone before the merge opens the file that it wrote.
    m_writer.reset();
    if (!m_pagesToAppend || GetStatus() != PdfExportStatus::Ok)
        return;
    CsPdfAppendResult merged;
    const CString shown = CString::FromQString(PathForDisplay(m_settings->FileName));
    Attempt([&] {
        merged = AppendExportedPdf(m_settings->FileName, m_pagesToAppend->Path(), m_settings->BeforeFirst,
                                   tsPdfEncryptSettings::Create(m_settings));
    });
    if (GetStatus() != PdfExportStatus::Ok) {
        // The call threw before it could assign, so merged still holds its defaults. Its
        // description comes first, and the reason stored by Attempt follows on a new line.
        m_error = DescribeFailedAppend(merged, shown) + '\n' + m_error;
        return;
    }
    m_pagesToAppend.reset();
    // Set before the result is judged, so File tells whether the pages were appended even when the
    // merge reports a failure.
    m_settings->File = merged.appended ? m_settings->FileName : CString();
    if (!merged)
        Fail(merged.status, DescribeFailedAppend(merged, shown));
}

// The handlers run after the step has unwound, so Fail can destroy the writer whose own method
// threw.
void CsPdfExport::Attempt(const std::function<void()>& step) {
    try {
        step();
    } catch (const CsFileException& error) {
        // A file that takes the first free name has none until it is in place: the name that it was given
        // or tried is another file's, which the failure did not touch.
        const bool unnamed = m_writer && !m_pagesToAppend && TakesFreePdfName(*m_settings);
        Fail(IsDiskFull(error) ? PdfExportStatus::DiskFull : PdfExportStatus::WriteFailed,
             unnamed ? NewFileFailureText(m_settings->FileName, error) : error.GetErrorMessage());
    } catch (const CsException& error) {
        Fail(PdfExportStatus::WriteFailed, error.GetErrorMessage());
    }
}

void CsPdfExport::Fail(PdfExportStatus status, const CString& reason) {
    SetStatus(status);
    m_error = reason;
    m_writer.reset();
    m_pagesToAppend.reset();
}

} // namespace kavina
