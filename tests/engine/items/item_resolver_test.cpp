/*
 * Turns item names into indexes and checks what happens to names that do not resolve, which
 * depends on where they come from. A Scope marks a load from a file or a paste from the clipboard
 * and remembers the answers given during it; without one, an unknown name just yields the marker.
 * The recorded dialog stands in for the user, and two small tests at the end cover key building
 * and token reading.
 */
#include "engine/files/open_document.h"
#include "engine/files/save_document.h"
#include "engine/items/item_resolver.h"
#include "engine/model/host_settings.h"
#include "engine/model/run_state.h"
#include "engine/support/document_test.h"
#include "formula/compiler.h"
#include "objects/items/item_array.h"

namespace kavina::test {
namespace {

using testing::ElementsAre;

class ItemResolver : public DocumentTest {
protected:
    struct Dialog final : RecordedPrompts {
        std::vector<FieldConversionRequest> requests;
        // Returned for each request until the test changes it; empty means that the user chose
        // Storno.
        std::optional<FieldConversion> answer;
        std::optional<FieldConversion> ConvertField(const FieldConversionRequest& request) override {
            requests.push_back(request);
            return answer;
        }
    };

    /// The key of the item that a name resolves to; "?" for the marker.
    CString Resolve(const CString& name) {
        const CString* key = document.FindPromKey(document.GetPromIndex(name));
        return key ? *key : "?";
    }

    Dialog dialog;
    LayoutBuilder builder{root};
    CRpDoc& document = builder.Document();
};

TEST_F(ItemResolver, ColumnsComeFirstThenThePredefinedVariables) {
    const CaProm& items = document.GetItems();
    EXPECT_EQ(items.FindKey("Polozka.ID"), 5);
    EXPECT_EQ(items.FindKey("#ReportName"), 10);
    EXPECT_EQ(items.CountKind(ItemKind::Predefined, false), 74);
    EXPECT_EQ(items[items.FindKey("#JePlatce")].predefinedId, 44);

    // None of these names may raise a question, since no load or paste is under way.
    for (const char* name : {"faktura.cislo", "Sklad.Kod", "#Nic", "@Nic", ""})
        EXPECT_EQ(Resolve(name), "?") << name;
    EXPECT_EQ(items.GetSize(), 85);
    EXPECT_THAT(dialog.requests, ElementsAre());
}

TEST_F(ItemResolver, AMissingTableIsAskedAboutOnceOrForEachColumn) {
    {
        const CsItemResolver::Scope load(document.Resolver(), NameSource::File);
        EXPECT_EQ(Resolve("Sklad.Nazev"), "?");
        // The flag false limits the answer to this one column, so a later column of Sklad is asked
        // about again. With true, as below, the answer covers the whole table: Sklad.Kc becomes
        // Polozka.Kc, and Sklad.Kod then fails without a fourth request.
        dialog.answer = {"Faktura", false};
        EXPECT_EQ(Resolve("Sklad.ID"), "Faktura.ID");
        // Each column once: its answer, Storno too, holds for the rest of the load.
        dialog.answer = {"Polozka", true};
        EXPECT_EQ(Resolve("Sklad.Nazev"), "?");
        EXPECT_EQ(Resolve("Sklad.ID"), "Faktura.ID");
        ASSERT_EQ(dialog.requests.size(), 2U);
        EXPECT_EQ(Resolve("Sklad.Kc"), "Polozka.Kc");
        EXPECT_EQ(Resolve("Sklad.Kod"), "?");
        ASSERT_EQ(dialog.requests.size(), 3U);
        EXPECT_THAT(dialog.requests[0].tables, ElementsAre("Faktura", "Polozka"));
    }
    // A new scope forgets earlier answers. Were the choice of Polozka still in force, Sklad.Kc
    // would resolve to Polozka.Kc.
    const CsItemResolver::Scope nextLoad(document.Resolver(), NameSource::File);
    dialog.answer.reset();
    EXPECT_EQ(Resolve("Sklad.Kc"), "?");
}

TEST_F(ItemResolver, AnUnknownColumnOfALayoutIsAskedAboutOnceAsItLoads) {
    builder.AddText(builder.AddSection(enSectionKind::Item, 50), {0, 0, 400, -40}, "<:Nic.Cislo:>");
    root.OpenForRun(document);
    // Drops what the run's load may have asked, so the count covers the designer's load alone.
    dialog.requests.clear();
    root.Open(root.Tisk("layout.rkv"), DocumentUse::Designer);
    ASSERT_EQ(dialog.requests.size(), 1U);
    EXPECT_EQ(dialog.requests[0].column, "Cislo");
}

TEST_F(ItemResolver, UnknownVariablesAreListedOnceAfterADesignersLoad) {
    // #A occurs twice in the text but must appear once in the message, and a load for a run must
    // show no message.
    builder.AddText(builder.AddSection(enSectionKind::Item, 50), {0, 0, 400, -40}, "<:#A:><:#B.1:><:#A:>");
    root.OpenForRun(document);
    EXPECT_THAT(dialog.messages, ElementsAre());
    root.Open(root.Tisk("layout.rkv"), DocumentUse::Designer);
    EXPECT_THAT(dialog.messages, ElementsAre(CString(u8"Chybné proměnné:\n\n#A, #B.1")));
}

TEST_F(ItemResolver, PastingTakesInOnlyTheFormulasThatAreNamed) {
    // Sazba 1.5 uses Zaklad, and Zaklad refers to itself. Taking in the first must bring the
    // second along, stop at the self-reference and leave Jiny aside, which makes two formulas.
    for (const auto& [name, text] : {std::pair{"Sazba 1.5", "<:@Zaklad:> + <:Sklad.ID:> * 0;"},
                                     {"Zaklad", "<:@Zaklad:>;7;"},
                                     {"Jiny", "1;"}})
        ASSERT_TRUE(
            CompileFormula(document.Resolver().FormulasAside().Add(std::make_unique<CiVzorec>(name, text))));
    dialog.answer = {"Polozka", true};

    const CsItemResolver::Scope paste(document.Resolver(), NameSource::Clipboard);
    EXPECT_EQ(Resolve("@Sazba 1.5"), "@Sazba 1.5");
    ASSERT_EQ(document.Formulas().GetSize(), 2);
    // The user's answer is written into the text of the pasted formula: Sklad.ID has become
    // Polozka.ID.
    EXPECT_EQ(document.Formulas()[0].GetText(), "<:@Zaklad:> + <:Polozka.ID:> * 0;");
    EXPECT_EQ(Resolve("#Nic"), "?");
    EXPECT_THAT(dialog.messages, ElementsAre(HasText(u8"neznámou lokální proměnnou")));
}

TEST_F(ItemResolver, CheckingATemplateReportsEveryUnknownName) {
    const IErrorProcessor* processor = UseBackgroundErrorProcessor();
    Resolve("#Prvni");
    EXPECT_TRUE(document.Run().valid);
    // An unknown name clears the valid flag and enters the log only while this is set, so the log
    // starts with #Druha and not with #Prvni.
    document.Run().validating = true;
    Resolve("#Druha");
    EXPECT_FALSE(document.Run().valid);
    EXPECT_TRUE(processor->GetLog().StartsWith(u8"Neznámé pole #Druha"));
}

TEST(ItemArray, AUniqueKeyCountsUpFromTheSuffix) {
    CaProm items;
    // A free key is used as it is. Once taken, the suffix is appended, and after that a number in
    // brackets. Each result is added to the array, because uniqueness is judged against what it
    // holds.
    for (const char* expected : {"#Cislo", "#Cislo_Komp_1", "#Cislo_Komp_1(1)", "#Cislo_Komp_1(2)"}) {
        const CString key = items.MakeUniqueKey("#Cislo", "Komp_1");
        EXPECT_EQ(key, expected);
        items.Add({.key = key});
    }
}

TEST(LocalVarToken, IsReadUpToItsColon) {
    // The name ends at the colon, which is consumed, or at the end of the text. Without the prefix
    // or without a name, the cursor stays where it was.
    for (const auto& [text, name, rest] : {std::tuple{"l:Mena:x", "Mena", "x"},
                                           {"l:Mena", "Mena", ""},
                                           {"l:", "", "l:"},
                                           {"Mena:x", "", "Mena:x"}}) {
        std::string_view cursor = text;
        EXPECT_EQ(ReadLocalVarToken(cursor), name);
        EXPECT_EQ(cursor, rest);
    }
}

} // namespace
} // namespace kavina::test
