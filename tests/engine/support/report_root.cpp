/*
 * Builds a temporary report root with a SQLite database and a report configuration, and makes
 * documents that use both. Each document goes through MakeDocument, which gives it its folder,
 * record and database before a file is opened into it. OpenForRun takes a layout through the disk:
 * it saves the layout, then opens that file as a fresh document, so that what runs is what was
 * written.
 */
#include "engine/support/report_root.h"

#include "engine/data/data_binding.h"
#include "engine/files/open_document.h"
#include "engine/files/save_document.h"
#include "engine/model/host_settings.h"
#include "support/databases.h"

namespace kavina::test {

const char* const kInvoiceSql = R"(
CREATE TABLE Faktura (ID INTEGER PRIMARY KEY, Cislo VARCHAR(10), Datum DATETIME, KcCelkem CURRENCY REAL,
                      RelTpFak INTEGER);
CREATE TABLE Polozka (ID INTEGER PRIMARY KEY, RefAg INTEGER, Skupina VARCHAR(20), Nazev VARCHAR(40),
                      Kc CURRENCY REAL);
INSERT INTO Faktura VALUES (1, 'FV-001', '2025-01-15', 1750.5, 1), (2, 'FV-002', '2025-02-03', 420, 2);
INSERT INTO Polozka VALUES (1, 1, 'Nářadí', 'Šroubovák', 250.5), (2, 1, 'Nářadí', 'Kleště', 500),
                           (3, 1, 'Služby', 'Montáž', 1000), (4, 2, 'Nářadí', 'Pilník', 120),
                           (5, 2, 'Služby', 'Doprava', 300);
)";

const char* const kInvoiceConfig = R"([REPORTS]
COUNT_REP=2

[Rep1]
COUNT_TAB=2
MAIN=Faktura
DETAILS=Polozka;RefAg;ID
tab0=Faktura
tab1=Polozka

[Rep2]
COUNT_TAB=1
MAIN=Faktura
tab0=Faktura
)";

ReportRoot::ReportRoot(const std::string& sql, const std::string& config) {
    const std::string database = m_folder / "Data/Sample.sqlite";
    MakeSqliteFile(database, sql);
    m_database.Open(database);
    // CString holds one byte for each character, so Czech letters reach the file in its code page
    // and not in UTF-8.
    WriteBytes(Tisk("Report.cfg"), CString::FromUtf8(config).View());
}

std::string ReportRoot::Tisk(std::string_view name) const {
    return (m_folder.Path() / "Tisk" / name).string();
}

std::unique_ptr<CRpDoc> ReportRoot::MakeDocument(DocumentUse use, const CString& recordId) {
    auto document = std::make_unique<CRpDoc>(use);
    document->Host().rootFolder = m_folder.Path().string();
    document->Host().recordId = recordId;
    // The document gets a pointer to the member, not a database of its own.
    document->Data().SetHostDatabase(&m_database);
    return document;
}

std::unique_ptr<CRpDoc> ReportRoot::Open(const CString& path, DocumentUse use, const CString& recordId) {
    auto document = MakeDocument(use, recordId);
    if (!OnOpenDocument(*document, path))
        throw std::runtime_error("Cannot open " + path.ToUtf8());
    return document;
}

std::unique_ptr<CRpDoc> ReportRoot::OpenForRun(CRpDoc& layout, const CString& recordId) {
    // The name is fixed, so a second call writes over the layout of the first.
    const std::string path = Tisk("layout.rkv");
    if (!OnSaveDocument(layout, path))
        throw std::runtime_error("Cannot save " + path);
    return Open(path, DocumentUse::HostRun, recordId);
}

} // namespace kavina::test
