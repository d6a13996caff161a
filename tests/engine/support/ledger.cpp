#include "engine/support/ledger.h"

#include "engine/document_data.h"
#include "engine/model/host_settings.h"
#include "toolkit/text/format.h"

namespace kavina::test {
namespace {

constexpr const char* kConfig = "[REPORTS]\nCOUNT_REP=1\n[Rep1]\nCOUNT_TAB=1\nMAIN=Radek\ntab0=Radek\n";

std::string MakeSql(const std::string& rows) {
    return "CREATE TABLE Radek (ID INTEGER PRIMARY KEY, A VARCHAR(20), B VARCHAR(20), Kc INTEGER, Pozn TEXT);" +
           (rows.empty() ? "" : "INSERT INTO Radek " + rows + ";");
}

void Append(std::string& text, const char* separator, const std::string& more) {
    if (!more.empty())
        text += (text.empty() ? "" : separator) + more;
}

} // namespace

Ledger::Ledger(const std::string& rows, ReportKind kind)
    : root(MakeSql(rows), kConfig), layout(root, "Rep1", kind) {
    // A designer's document starts out on one record.
    Document().Host().recordId.Clear();
    RequeryDataSets(Document());
}

void Ledger::SetPrintableHeight(int height) {
    CsPageSetup& page = Document().PageSetup();
    page.strVyska = height + page.horniOkraj + page.dolniOkraj;
    page.SyncPageSize();
}

CoSekce& Ledger::Band(enSectionKind kind, int height, const CString& name, int groupId) {
    CoSekce& section = kind == enSectionKind::GroupHeader
                           ? layout.AddGroupHeader(groupId, groupId == 1 ? "Radek.A" : "Radek.B", height)
                           : layout.AddSection(kind, height, groupId);
    layout.AddText(section, {0, 0, 300, -40}, name);
    return section;
}

CoText& Ledger::AddNote(CoSekce& section) {
    CoText& note = layout.AddText(section, {900, 0, 1500, -40}, "<:Radek.Pozn:>");
    note.TextSettings().grows = true;
    return note;
}

CoField& Ledger::AddSum(CoSekce& section, const CString& key, enSumType type) {
    CoField& field = layout.AddField(section, {400, 0, 800, -40}, key, type);
    field.Format().number.decimals = 0;
    field.Format().number.groupThousands = false;
    if (section.GetKind() == enSectionKind::PageHeader || section.GetKind() == enSectionKind::PageFooter)
        field.SumReset().kind = enSectionKind::PageHeader;
    field.RebuildAggregateFields();
    return field;
}

std::string Ledger::Run() {
    m_printing.emplace(Document(), CsPrintMode{});
    // The run ends here, so what stopped it is told here.
    if (const CsRunResult filled = FillPages(Document()); !filled) {
        TellRunFailure(filled.failure);
        throw std::runtime_error("The run failed: " +
                                 (prompts.messages.empty() ? "" : prompts.messages[0].ToUtf8()));
    }
    return Outline(Document());
}

std::string NumberedRows(int count, int perA, int perB, const std::string& note) {
    return FormatInvariant("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                           "SELECT i, char(97 + (i - 1) / %d), 1 + (i - 1) / %d, i, %s FROM n",
                           count, perA, perB, note)
        .ToUtf8();
}

std::vector<std::string> TextsOf(const CoSekce& section) {
    std::vector<std::string> texts;
    for (const auto& object : section.GetObjects())
        if (const auto* text = dynamic_cast<const CoText*>(object.get()))
            texts.push_back(text->GetDisplayText().ToUtf8());
    return texts;
}

std::string Outline(CRpDoc& document) {
    std::string outline;
    for (int index = 0; index < document.Pages().GetCount(); ++index) {
        std::string page;
        for (const auto& section : document.Pages().GetPage(index)) {
            std::string band;
            for (const std::string& text : TextsOf(*section))
                Append(band, "=", text);
            Append(page, " ", band);
        }
        outline += (index == 0 ? "" : " | ") + page;
    }
    return outline;
}

} // namespace kavina::test
