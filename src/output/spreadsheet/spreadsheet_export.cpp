#include "output/spreadsheet/spreadsheet_export.h"

#include "engine/document.h"
#include "engine/items/item_values.h"
#include "engine/model/host_settings.h"
#include "engine/model/page_setup.h"
#include "engine/run/noted_problems.h"
#include "engine/run/page_store.h"
#include "output/job/page_sink.h"
#include "output/spreadsheet/band_spool.h"
#include "output/spreadsheet/export_file.h"
#include "output/spreadsheet/page_reader.h"
#include "output/spreadsheet/writers.h"
#include "platform/system/file_writer.h"
#include "resources/string_ids.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/file_operations.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"

#include <optional>

namespace kavina {

namespace {

constexpr int kPasses = 2;

tsSpreadsheetOptions ActingOptions(const tsSpreadsheetSettings& settings) {
    const tsSpreadsheetOptions acts = SpreadsheetOptionsOf(settings.type);
    tsSpreadsheetOptions options = settings.options;
    options.nonBreakingSpaces &= acts.nonBreakingSpaces;
    options.exportEmptyTexts &= acts.exportEmptyTexts;
    options.narrowEmptyRows &= acts.narrowEmptyRows;
    options.showConflicts |= !acts.showConflicts;
    return options;
}

/// A file that cannot be written as what stops the export. The file is written beside its place; what fails
/// elsewhere is a temporary file. Only a file that another program holds busy is said to be open there: a
/// full disk or a failed write says so alone. Any other failure passes.
void Export(const tsSpreadsheetSettings& settings, const std::function<void()>& write) {
    try {
        write();
    } catch (const CsFileException& error) {
        const bool beside = GetFolderOfPath(error.GetPath()) == GetFolderOfPath(settings.file);
        const bool busy = error.GetCause() == std::errc::device_or_resource_busy ||
                          error.GetCause() == std::errc::text_file_busy;
        if (beside && !busy)
            throw CsRunFailure(
                CsRunProblem{.kind = RunProblemKind::ExportFailed, .detail = error.GetErrorMessage()});
        if (beside)
            throw CsRunFailure(CsRunProblem{.kind = RunProblemKind::ExportFileInUse,
                                            .name = settings.file,
                                            .detail = error.GetErrorMessage()});
        throw CsRunFailure(
            CsRunProblem{.kind = RunProblemKind::TempFileFailed, .detail = error.GetErrorMessage()});
    }
}

/// One export: the first pass reads each page as the driver gives it, the second writes the file. Whatever
/// stops it throws.
class SpreadsheetExport final : public IPageSink {
public:
    SpreadsheetExport(CRpDoc& document, const tsSpreadsheetSettings& settings,
                      const SpreadsheetObserver& observer)
        : m_document(document), m_settings(settings), m_options(ActingOptions(settings)),
          m_observer(observer) {}

    /// The first pass over the next page. The columns are known once every page is read, so the pages wait
    /// for them as bands. A page handed on during the run is read without a word of progress.
    void Take(const CsSinkPage& page) override {
        Export(m_settings, [&] { TakePage(page); });
    }

    /// The second pass.
    void Finish() override {
        Export(m_settings, [&] { Write(); });
    }

private:
    void TakePage(const CsSinkPage& page) {
        if (!page.duringRun) {
            Start();
            ReportRead(page.index);
        }
        const std::vector<SheetBand> bands = ReadSheetPage(page.page, page.index, page.pageCount, m_options);
        AddEdges(bands, m_edges);
        m_pages.AddPage(bands);
        if (!page.duringRun)
            ReportRead(page.index + 1);
    }

    void Write() {
        Start();
        ReportRead(m_progress.pageCount);
        const CsGridLines columns = CsGridLines::ForColumns(m_edges, kMostXlsColumns);
        const bool isXls = m_settings.type == SpreadsheetType::Excel97;
        const SheetSetup setup{m_settings.type,
                               columns,
                               m_document.Host().texts.callerName,
                               GetReportTitle(m_document),
                               m_document.PageSetup().strOrient == Orientation::Portrait,
                               m_options.nonBreakingSpaces};
        const std::unique_ptr<ISheetWriter> writer = isXls ? MakeXlsWriter(setup) : MakeHtmlWriter(setup);
        CsSheetTable table(columns, m_options.showConflicts ? ConflictRule::AddRow : ConflictRule::KeepFirst);
        ForEachPage(isXls ? u8"Zapisuji texty a rámce..." : u8"Vytvářím HTML soubor...",
                    [&](int) { table.AddPage(m_pages.NextPage(), *writer); });

        if (!m_options.showConflicts && table.ExistsKonflikty())
            GetErrorProcessor()->MessageById(StringId::ConflictingRows);
        Report(u8"Generuji exportní soubor...");
        writer->Finish(*m_file);
        m_file->Commit();
    }

    /// Once the run is complete: the file is made before the pages are read back.
    void Start() {
        if (m_file)
            return;
        m_progress.pageCount = m_document.Pages().GetCount();
        m_progress.total = kPasses * m_progress.pageCount;
        CreateDirectoryTree(GetFolderOfPath(m_settings.file));
        m_file.emplace(m_settings.file);
    }

    /// The first pass has come so far, counting the pages that the run handed on.
    void ReportRead(int pages) {
        while (m_reported < pages) {
            m_progress.page = ++m_reported;
            ++m_progress.done;
            Report(u8"Detekuji texty...");
        }
    }

    static void AddEdges(const std::vector<SheetBand>& bands, std::set<int>& edges) {
        for (const SheetBand& band : bands) {
            for (const SheetText& text : band.texts)
                edges.insert({text.rect.left, text.rect.right});
            for (const SheetLine& line : band.lines)
                edges.insert({line.rect.left, line.rect.right});
            for (const SheetFill& fill : band.fills)
                edges.insert({fill.rect.left, fill.rect.right});
        }
    }

    void ForEachPage(const CString& step, const std::function<void(int)>& visit) {
        for (int index = 0; index < m_progress.pageCount; ++index) {
            visit(index);
            m_progress.page = index + 1;
            ++m_progress.done;
            Report(step);
        }
    }

    void Report(const CString& step) {
        m_progress.step = step;
        if (m_observer && !m_observer(m_progress))
            throw CsUserException();
    }

    CRpDoc& m_document;
    const tsSpreadsheetSettings& m_settings;
    tsSpreadsheetOptions m_options;
    const SpreadsheetObserver& m_observer;
    SpreadsheetProgress m_progress;
    std::optional<CsFileWriter> m_file;
    int m_reported = 0;
    std::set<int> m_edges;
    CsBandSpool m_pages;
};

} // namespace

bool ExportToSpreadsheet(CRpDoc& document) {
    const tsSpreadsheetSettings settings = ProposeSpreadsheetSettings(document.GetRootFolder());
    return GetPrompts().RunSpreadsheetExport(settings, std::bind_front(WriteSpreadsheet, std::ref(document)));
}

bool WriteSpreadsheet(CRpDoc& document, const tsSpreadsheetSettings& settings,
                      const SpreadsheetObserver& observer) {
    SpreadsheetExport exporter(document, settings, observer);
    const CsRunResult written = CsPageDriver(document, exporter, SinkUnit::Pages).Finish();
    // The dialog's export ends here.
    TellRunFailure(written.failure);
    return written.done;
}

CsRunResult FillAndWriteSpreadsheet(CRpDoc& document, const tsSpreadsheetSettings& settings, bool streams,
                                    const std::function<CsRunResult()>& fill,
                                    const SpreadsheetObserver& observer) {
    SpreadsheetExport exporter(document, settings, observer);
    // What a page's reading throws would end the run as its own failure; the export returns it instead.
    CsPageDriver driver(document, exporter, SinkUnit::Pages);
    if (streams)
        driver.Follow();
    CsRunResult filled = fill();
    return filled ? driver.Finish() : filled;
}

} // namespace kavina
