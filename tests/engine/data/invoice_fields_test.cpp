#include "engine/data/data_binding.h"
#include "engine/files/open_document.h"
#include "engine/files/save_document.h"
#include "engine/support/layout_builder.h"
#include "support/databases.h"

#include <gtest/gtest.h>

namespace kavina::test {
namespace {

const std::string kInvoices = R"(
    CREATE TABLE "FA" ("ID" INTEGER, "Cislo" VARCHAR(10), "Datum" DATE);
    CREATE TABLE "FApol" ("ID" INTEGER, "RefAg" INTEGER, "Kod" VARCHAR(20), "Ks" SMALLINT, "Kc" CURRENCY REAL);
    CREATE TABLE "SKz" ("IDS" VARCHAR(20), "Nazev" TEXT);
    INSERT INTO "FA" VALUES (1, 'FV-Č1', '2025-01-15'), (2, 'FV-Č2', NULL);
    INSERT INTO "FApol" VALUES (13, 1, 'O''Brien', 2, 1250.5), (12, 1, NULL, 1, NULL), (11, 1, 'šroub', 300, -0.07),
                               (10, 1, 'není', 4, 99999999.99), (20, 2, 'šroub', 5, 3);
    INSERT INTO "SKz" VALUES ('šroub', 'Šroub'), ('O''Brien', 'Whisky');
)";

constexpr const char* kConfig = R"([REPORTS]
COUNT_REP=1
[Rep1]
COUNT_TAB=3
MAIN=FA
DETAILS=FApol;RefAg;ID
tab0=FA
tab1=FApol
tab2=SKz DETAILS=Kod;IDS
)";

/// A layout whose fields write their values as the database's own program does.
class InvoiceFields : public testing::TestWithParam<DatabaseEngine> {
protected:
    InvoiceFields() { m_database.Open(m_source.Name(), false, /*readOnly=*/true); }

    void AddField(const CString& key, int decimals = 0, enSumType sum = enSumType::Direct) {
        constexpr int kIsoDate = 17;
        CsFieldFormat& format = m_layout.AddField(m_items, {0, 0, 400, -40}, key, sum).Format();
        format.dateMask = kIsoDate;
        format.number = {.roundAt = CsNumberFormat::kUnits - decimals,
                         .decimals = decimals,
                         .groupThousands = false,
                         .decimalSeparator = "."};
    }

    /// Saves the layout and opens it for that invoice. Gives a line of the fields' texts for each record.
    std::string Show(const std::string& file, const std::string& id) {
        EXPECT_TRUE(OnSaveDocument(m_layout.Document(), m_root.Tisk(file)));
        const auto document = m_root.MakeDocument(DocumentUse::HostRun, id);
        document->Data().SetHostDatabase(&m_database);
        if (!OnOpenDocument(*document, m_root.Tisk(file)))
            return "not opened";

        std::string text;
        CsDataBinding& data = document->Data();
        for (CRpRecordset& records = *data.GetRecordDataSet(); !records.IsEOF(); records.MoveNext()) {
            data.RequeryDetailSets();
            for (CiSum* sum : document->GetSums())
                sum->GetField().AccumulateSum();
            for (CoField* field : document->Layout().GetObjects<CoField>()) {
                field->Evaluate();
                text += field->GetDisplayText().ToUtf8() + '|';
            }
            text.back() = '\n';
        }
        return text;
    }

    std::string Money(const std::string& value) const {
        return GetParam() == DatabaseEngine::Server
                   ? "round(" + value + ", 2)"
                   : "iif(" + value + " IS NULL, NULL, printf('%.2f', " + value + "))";
    }

    void ExpectSameAs(const std::string& columns) {
        for (const std::string id : {"1", "2", "99"}) {
            const std::string rows = m_source.Run("SELECT " + columns + R"(
                FROM "FA" f JOIN "FApol" p ON "RefAg" = f."ID" LEFT JOIN "SKz" ON "IDS" = "Kod"
                WHERE f."ID" = )" + id + R"( WINDOW w AS (ORDER BY p."ID") ORDER BY p."ID")");
            EXPECT_EQ(rows.empty(), id == "99");
            // A host run for a record that is not there opens nothing.
            EXPECT_EQ(Show("invoice.rkv", id), id == "99" ? "not opened" : rows);
            EXPECT_EQ(Show("invoice.xml", id), id == "99" ? "not opened" : rows);
        }
    }

    TestDatabase m_source{GetParam(), kInvoices};
    CsDaoDatabase m_database{GetParam()};
    ReportRoot m_root{kInvoices, kConfig};
    LayoutBuilder m_layout{m_root};
    CoSekce& m_items = m_layout.AddSection(enSectionKind::Item, 50);
};

INSTANTIATE_TEST_SUITE_P(, InvoiceFields, testing::Values(DatabaseEngine::File, DatabaseEngine::Server),
                         testing::PrintToStringParamName());

TEST_P(InvoiceFields, ShowWhatTheDatabaseReturns) {
    m_layout.AddFormula("Celkem", "<:FApol.Kc:> * <:FApol.Ks:>;");
    for (const char* key : {"FA.Cislo", "FA.Datum", "FApol.Kod", "SKz.Nazev", "FApol.Ks"})
        AddField(key);
    AddField("FApol.Kc", 2);
    AddField("@Celkem", 2);
    ExpectSameAs(R"("Cislo", "Datum", "Kod", "Nazev", "Ks", )" + Money(R"("Kc")") + ", " +
                 Money(R"("Kc" * "Ks")"));
}

TEST_P(InvoiceFields, SumUpAsTheDatabaseDoes) {
    m_layout.AddFormula("Soucet", "Sum(<:@Velke:>);");
    m_layout.AddFormula("Velke", "if <:FApol.Ks:> == 4 then 0 else <:FApol.Kc:>;");
    AddField("FApol.Kc", 0, enSumType::Count);
    for (const enSumType sum : {enSumType::Sum, enSumType::Minimum, enSumType::Maximum})
        AddField("FApol.Kc", 2, sum);
    AddField("@Soucet", 2);
    ExpectSameAs(R"(count("Kc") OVER w, )" + Money(R"(sum("Kc") OVER w)") + ", " +
                 Money(R"(min("Kc") OVER w)") + ", " + Money(R"(max("Kc") OVER w)") + ", " +
                 Money(R"(sum(CASE "Ks" WHEN 4 THEN 0 ELSE "Kc" END) OVER w)"));
}

} // namespace
} // namespace kavina::test
