#pragma once

#include "engine/document.h"
#include "kavina/database.h"
#include "platform/values/scope.h"
#include "support/files.h"
#include "toolkit/host_environment.h"

namespace kavina::test {

/// Faktura(ID, Cislo, Datum, KcCelkem, RelTpFak) with the invoices 1 and 2, and their five items in
/// Polozka(ID, RefAg, Skupina, Nazev, Kc).
extern const char* const kInvoiceSql;

/// "Rep1" walks the items of an invoice, and "Rep2" the invoices.
extern const char* const kInvoiceConfig;

/// A temporary report root with "Tisk/Report.cfg" and the SQLite database "Data/Sample.sqlite", which it
/// lends to its documents; so it must outlive them. The library's folders are as new while it lives.
///
///     ReportRoot root;
///     LayoutBuilder layout(root);
///     layout.AddField(layout.AddSection(enSectionKind::Item, 50), {0, 0, 400, -40}, "Polozka.Nazev");
///     const auto document = root.OpenForRun(layout.Document(), "1");
class ReportRoot {
public:
    /// Both texts are UTF-8.
    explicit ReportRoot(const std::string& sql = kInvoiceSql, const std::string& config = kInvoiceConfig);

    const TempFolder& Folder() const { return m_folder; }
    /// The path of a file in "Tisk".
    std::string Tisk(std::string_view name) const;
    CsDaoDatabase& Database() { return m_database; }

    /// Not opened yet. An empty record id selects every record.
    std::unique_ptr<CRpDoc> MakeDocument(DocumentUse use, const CString& recordId = {});

    /// These throw when the file cannot be saved or opened.
    std::unique_ptr<CRpDoc> Open(const CString& path, DocumentUse use, const CString& recordId = {});
    /// Saves a designer's layout as "Tisk/layout.rkv" and opens that as a host would.
    std::unique_ptr<CRpDoc> OpenForRun(CRpDoc& layout, const CString& recordId = {});

private:
    TempFolder m_folder;
    CsDaoDatabase m_database;
    CsScopedValue<HostEnvironment> m_environment{GetHostEnvironment(), {}};
};

} // namespace kavina::test
