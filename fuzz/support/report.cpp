#include "support/report.h"

#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/files/layout_file.h"
#include "engine/files/open_document.h"
#include "engine/model/host_settings.h"
#include "engine/model/page_setup.h"
#include "engine/run/page_breaks.h"
#include "engine/run/page_store.h"
#include "engine/run/printing.h"
#include "kavina/database.h"
#include "kavina/run_observer.h"
#include "objects/layout_xml.h"
#include "objects/persistence.h"
#include "output/job/file_export.h"
#include "output/job/print_job.h"
#include "output/pdf/editing/qpdf.h"
#include "support/sandbox.h"
#include "toolkit/error_processor.h"
#include "toolkit/reporting.h"

#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace kavina::fuzz {
namespace {

void MakeDatabase(const fs::path& path, const std::string& sql) {
    sqlite3* database = nullptr;
    const bool made = sqlite3_open(path.c_str(), &database) == SQLITE_OK &&
                      sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(database);
    if (!made)
        std::abort();
}

class ReportRoot {
public:
    ReportRoot() : m_folder(SandboxFolder() / "root") {
        const fs::path samples = KAVINA_FUZZ_SAMPLES;
        fs::create_directories(m_folder / "Tisk");
        fs::create_directories(m_folder / "Data");
        fs::copy_file(samples / "Tisk/Report.cfg", m_folder / "Tisk/Report.cfg");
        for (const char* name : {"Company.ini", "Logo.svg", "Stamp.svg"})
            fs::copy_file(samples / "Data" / name, m_folder / "Data" / name);
        MakeDatabase(m_folder / "Data/Sample.sqlite", ReadFile(samples / "Data/Sample.sql"));
        m_database.Open((m_folder / "Data/Sample.sqlite").string());
    }

    std::unique_ptr<CRpDoc> MakeDocument() {
        auto document = std::make_unique<CRpDoc>(DocumentUse::HostRun);
        document->Host().rootFolder = m_folder.string();
        document->Host().recordId = "1"; // One invoice, one page of the ledger: each input runs fast.
        document->Data().SetHostDatabase(&m_database);
        return document;
    }

    const fs::path& Folder() const { return m_folder; }

    /// Opens the file as a host's run would; false after a reported failure.
    bool Open(CRpDoc& document, std::string_view name, std::string_view bytes) const {
        const fs::path file = m_folder / "Tisk" / name;
        WriteFile(file, bytes);
        return ReportingErrors([&] { return OnOpenDocument(document, file.string()); });
    }

private:
    fs::path m_folder;
    CsDaoDatabase m_database;
};

std::string InXml(CRpDoc& document) {
    CsRPdocXML xml;
    return MakeXmlLayoutFile(document, xml);
}

/// A layout that opens saves, in either container, as one that opens and saves the same. XML may refuse a
/// text that it cannot hold, such as one with a zero byte, with a message; the compound file holds anything.
/// XML reads back only some of the summary, so there it is a layout read once from XML that saves the same.
void CheckSavedAgain(ReportRoot& root, CRpDoc& document) {
    struct Container {
        const char* name;
        std::string (*save)(CRpDoc&);
        bool mayRefuse;
        bool readsAll;
    };
    const Container containers[] = {{"again.rkv", MakeCompoundLayoutFile, false, true},
                                    {"again.xml", InXml, true, false}};
    for (const auto& [name, save, mayRefuse, readsAll] : containers) {
        std::string saved;
        try {
            saved = save(document);
        } catch (const CsException&) {
            if (!mayRefuse)
                std::abort();
            continue;
        }
        std::unique_ptr<CRpDoc> again = root.MakeDocument();
        if (!root.Open(*again, name, saved))
            std::abort();
        if (!readsAll) {
            saved = save(*again);
            again = root.MakeDocument();
            if (!root.Open(*again, name, saved))
                std::abort();
        }
        if (save(*again) != saved)
            std::abort();
    }
}

/// What `qpdf --check` reads: every object, and the content streams of every page.
void CheckPdf(const fs::path& file) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.setAttemptRecovery(false);
        pdf.processFile(file.c_str());
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        for (QPDFPageObjectHelper page : pages) {
            Pl_Discard discard;
            page.pipeContents(&discard);
        }
        pdf.getAllObjects();
        if (pages.empty() || pdf.anyWarnings())
            std::abort();
    } catch (const std::exception&) {
        std::abort();
    }
}

/// Looks at the pages of every run that completes. A record that the totals count must lie on the paper,
/// where it can be seen; the run refuses a page that holds one below it, and this sees that no way leads
/// round that. A print backup shows its pages as they were stored. The pages that an export took as they
/// were made are gone by then, so such a run is made once more, to be looked at whole.
class CsPaperCheck final : public IRunObserver {
public:
    explicit CsPaperCheck(CRpDoc& document) : m_document(document) {}

    bool FoundOffPaper() {
        if (std::exchange(m_handedOn, false)) {
            const CsPrinting printing(m_document, {});
            static_cast<void>(FillPages(m_document, this));
        }
        return m_offPaper;
    }

    void OnRunEnded(bool completed, int /*pages*/) override {
        if (!completed || m_document.GetModes().printBackup)
            return;
        const CsPageSetup& setup = m_document.PageSetup();
        ClStranka& pages = m_document.Pages();
        m_handedOn = pages.GetHandedOnCount() > 0;
        for (int index = pages.GetHandedOnCount(); index < pages.GetCount(); ++index) {
            try {
                RequireOnPaper(pages.GetPage(index), index + 1, setup);
            } catch (const CsMalformedLayout&) {
                m_offPaper = true;
            }
        }
    }

private:
    CRpDoc& m_document;
    bool m_offPaper = false;
    bool m_handedOn = false;
};

/// A template is filled into a file of its own kind.
const char* OutputName(ReportFileKind kind) {
    switch (kind) {
    case ReportFileKind::TextTemplate: return "out.txt";
    case ReportFileKind::HtmlTemplate: return "out.htm";
    case ReportFileKind::OpenDocumentTemplate: return "out.odt";
    default: return "out.pdf";
    }
}

} // namespace

bool OpenAndExport(std::string_view bytes, std::string_view name) {
    static ReportRoot root;
    UseBackgroundErrorProcessor();
    CsPrintJob job(root.MakeDocument());
    if (!root.Open(job.GetDocument(), name, bytes))
        return false;
    if (job.GetDocument().File().kind == ReportFileKind::Layout)
        CheckSavedAgain(root, job.GetDocument());
    const fs::path output = SandboxFolder() / OutputName(job.GetDocument().File().kind);
    fs::remove(output);
    CsPaperCheck paper(job.GetDocument());
    job.Settings().observer = &paper;
    if (ReportingErrors([&] { return ExportToFile(job, output.string()); })) {
        if (paper.FoundOffPaper())
            std::abort();
        if (output.extension() == ".pdf")
            CheckPdf(output);
    }
    fs::remove(output);
    return true;
}

} // namespace kavina::fuzz
