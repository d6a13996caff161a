#pragma once

#include "output/pdf/metadata.h"
#include "output/pdf/vector_export.h"
#include "output/pdf/writer/resources.h"

#include <functional>

namespace kavina {

/// A new PDF document: its pages, information, initial view and PDF/A entries. Pages are written as they
/// come. The target is replaced by Finish and not before. Failures throw CsFileException, or else
/// CsException.
class CsPdfWriter {
public:
    CsPdfWriter(const CString& path, const tsPdfExportSettings& settings, PdfInformation information,
                const std::optional<PdfEncryption>& encryption, const FileWriterOptions& options = {});

    /// `draw` fills the page; the watermark is added under or over it.
    void AddPage(const ExportPage& page, const std::function<void(ICanvas&)>& draw);
    /// `place` commits the file, as for CsPdfFile::Commit.
    void Finish(const std::function<void(CsFileWriter&)>& place = nullptr);

private:
    /// A node of the page tree, just below its root.
    struct Branch {
        PdfObjectId id;
        std::vector<PdfObjectId> pages;
    };

    void WritePageTree();
    PdfObjectId WriteInformation();
    PdfObjectId WriteCatalog();
    void WritePdfAMetadata(PdfEntries& catalog);
    void WritePdfAOutputIntent(PdfEntries& catalog);

    tsPdfExportSettings m_settings;
    PdfInformation m_information;
    CsPdfFile m_file;
    CsPdfResources m_resources;
    PdfObjectId m_pageTree;
    std::vector<Branch> m_branches;
    std::string m_content; ///< Keeps its memory from page to page.
};

} // namespace kavina
