/*
 * Runs small text and HTML templates against sample data and compares the output with the expected
 * text. A test writes a template into the report root, opens it as a host would and fills it; Run
 * does all of this, while Line adds an empty item block and a value for "#V". A fault can stop the
 * open or only the later fill, which Run tells apart as "not opened" and "failed". What the user
 * would be told gathers in prompts.messages.
 */
#include "engine/files/open_document.h"
#include "engine/items/item_values.h"
#include "engine/model/host_settings.h"
#include "engine/support/document_test.h"
#include "engine/templates/text_template.h"
#include "kavina/run_observer.h"
#include "objects/items/item_array.h"
#include "support/program.h"

namespace kavina {
namespace {

using namespace test;
using namespace testing;
using namespace std::string_literals;

// A text template that lacks either definition does not open. #START is left to the caller, so
// that others, such as #ASCII=, can still come before it.
constexpr const char* kHead = "#QUERY=no\n#NAME=1\n";

class TextTemplate : public DocumentTest {
protected:
    bool Open(const std::string& utf8, const char* name = "t.txt", const CString& recordId = "1") {
        WriteBytes(root.Tisk(name), CString::FromUtf8(utf8).View());
        // The document is a new one each time, so a value such as "#V" must be set after this
        // call.
        document = root.MakeDocument(DocumentUse::HostRun, recordId);
        return OnOpenDocument(*document, root.Tisk(name));
    }

    /// Fills the template and concludes the run, telling what stopped it.
    std::optional<std::string> Concluded(IRunObserver* observer = nullptr) {
        const CsTemplateFill fill = FillTextTemplateReport(*document, observer);
        TellRunFailure(fill.result.failure);
        return fill.result ? std::optional(fill.text) : std::nullopt;
    }

    /// As UTF-8, with "|" for each line break.
    std::string Fill() {
        CString output = Concluded().value_or("failed");
        // A line feed that stands alone is kept, so "#0A" in a template can be told from a line
        // break.
        output.Replace("\r\n", "|");
        return output.ToUtf8();
    }

    std::string Run(const std::string& body, const char* name = "t.txt", const CString& recordId = "1") {
        return Open(kHead + ("#START\n" + body), name, recordId) ? Fill() : "not opened";
    }

    /// One line above the items, in which "#V" has the value.
    std::string Line(const std::string& line, const COleVariant& value = {}, const char* name = "t.txt") {
        EXPECT_TRUE(Open(kHead + ("#START\n" + line) + "\n#POLOZKA\n#KONEC\n", name));
        SetPromValue(*document, "V", value);
        std::string output = Fill();
        // Drops the "|" that ends the line. A failed run therefore reads as "faile".
        output.pop_back();
        return output;
    }

    std::unique_ptr<CRpDoc> document;
};

struct LineCase {
    std::string line;
    COleVariant value;
    std::string expected;
};

TEST_F(TextTemplate, FormatsByTheSpecification) {
    // A width pads, but cuts only text: R10.2 puts three spaces before the seven characters of
    // 1234,57, L4 cuts the word to "Šrou", and R4 lets 123456,00 through whole. Decimals stop at
    // six and a width at 1024. Text is padded up to 500 characters long, and one of 501 comes out
    // as it is. The unknown letter Z changes nothing.
    const LineCase cases[] = {
        {"<:#V:R10.2:>", 1234.567, "   1234,57"},
        {"[:#V:L10:]", 1234.5, "1234,50   "},
        {"[:#V:RT10.0:]", 1234.5, "     1\u00A0235"},
        {"[:#V:R4:]", 123456, "123456,00"},
        {"[:#V:L.9:]", 0.5, "0,500000"},
        {"[:#V:C6:]", u8"čaj", " čaj  "},
        {"[:#V:L4:]", u8"Šroubovák", "Šrou"},
        {"[:#V:Z9:]", "ab", "ab"},
        {"[:#V:L600:]", CString('x', 500), std::string(500, 'x') + std::string(100, ' ')},
        {"[:#V:L600:]", CString('x', 501), std::string(501, 'x')},
        {"[:#V:R99999999999:]", "x", std::string(1023, ' ') + 'x'},
        {"[:Faktura.Datum:] [:Faktura.Datum:LD:] [:Faktura.Datum:ZF17:]",
         {},
         "15.01.2025 2025-01-15 2025-01-15"},
        {"[:Faktura.RelTpFak:LS:A:B:1:X:2:Y:] [:Faktura.RelTpFak:LS:A:B:2:Y:]<:Faktura.RelTpFak:LS:>",
         {},
         "X B"},
        {"[\"Tel: \"][:#V:L5:][:#V:]", "12", "Tel: 12   12"},
        {"[\"Tel: \"][:#V:L2:][:Faktura.Cislo:]", "", "  FV-001"},
        {"ab[:#V:W4:]", "1234567\r\n\n89", "ab12|3456|7||89"},
        {"abcde[:#V:W4:]", "12345", "abcde|1234|5"},
        {"abcde[:#V:W:]", "12345", "abcde12345"},
        {"[:#V:X:]", 1234.5, "1234.5"},
        {"[:#V:X3:]", 1234.5, "1234.500"},
        {"[:#V:X2:]", "a, <b> &amp; \x01", "a, &lt;b&gt; &amp; "},
        {"[:#V:XB4:]", "&lt;\"'\nx", "&lt;&quot;&apos;\n"},
        {"[:#V:XH:]", "<B>a</B>&", "a&amp;"},
        {"[:#V:XX:]", "<b/>", "<b/>"},
    };
    // Invoice 1 has RelTpFak 1, so LS finds X by the pair 1:X, and gives B without that pair. A
    // quoted label goes when the value after it is empty, though the value's padding stays. W4
    // counts from the start of the row: after "ab" there is room for two characters, and after
    // "abcde" for none. XB4 counts an entity as one character.
    for (const LineCase& each : cases)
        EXPECT_EQ(Line(each.line, each.value), each.expected) << each.line;
    EXPECT_THAT(prompts.messages, IsEmpty());
}

TEST_F(TextTemplate, ReadsKeywordsAndLeavesTheRestAlone) {
    // An unknown word comes out in capitals after a null character, and so does a lone "#" as a
    // null. The s suffix keeps the nulls in the expected string.
    EXPECT_EQ(Line("## #1b#0A#zz#"), "# \x1B\n\0ZZ\0"s);
    EXPECT_EQ(Line(std::string(1000, 'x') + " [: <: a[\"k\"]"), std::string(1000, 'x') + " [: <: a[\"k\"]");
    EXPECT_EQ(Line("<#if[:#V:]=" + std::string(990, 'x') + ">yes<#endif>", CString('x', 990)), "yes");
}

TEST_F(TextTemplate, ALineOfMoreThan1023CharactersGoesOnInTheNextTemplateLine) {
    const std::string x1023(1023, 'x');
    // The carriage return does not count towards the 1023, so the first case stays on one row. In
    // the last, 2046 characters fill two rows and the value starts a third.
    const std::pair<std::string, std::string> cases[] = {
        {x1023 + "\r", x1023},
        {x1023 + "y", x1023 + "|y"},
        {x1023 + x1023 + "[:#V:]", x1023 + '|' + x1023 + "|v"},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(Line(line, "v"), expected) << line.size();
}

TEST_F(TextTemplate, ValuesSendNoControlCharactersButTheTemplateDoes) {
    // The value loses its escape, 7F, 01 and 1D characters but keeps the tab and the line break.
    // Dropped characters take no width either, so W3 breaks after "@ab". In HTML the 01 stays, and
    // the quotes are escaped so that the attribute does not end early.
    EXPECT_EQ(Line("#1B@[:#V:]#07", "a\x1B@b\x7F\tc\x01\x1D"
                                    "V\r\nd"),
              "\x1B@a@b\tcV|d\x07");
    EXPECT_EQ(Line("[:#V:W3:]", "\x1B@abcd"), "@ab|cd");
    EXPECT_EQ(Line("<a title=\"[:#V:]\">", "\" onclick=\"x\x01", "t.HTM"),
              "<a title=\"&quot; onclick=&quot;x\x01\">");
}

TEST_F(TextTemplate, HtmlEscapesValuesUnlessTheTemplateAsksOtherwise) {
    const LineCase cases[] = {
        {"<a href=\"#top\" color=#FFAA00>## #", {}, "<a href=\"#top\" color=#ffAA00>## #"},
        {"[:#V:]", "a<b>&\nc", "a&lt;b&gt;&amp;<BR>c"},
        {"[:#V:]", CString('<') + CString('x', 600), "&lt;" + std::string(600, 'x')},
        {"[:#V:HH12:]", "<B>a</B>\n", "<B>a</B><BR>"},
        {"[:#V:H1:]", 2.0, "2,0"},
    };
    for (const LineCase& each : cases)
        EXPECT_EQ(Line(each.line, each.value, "t.HTM"), each.expected) << each.line;

    // Here keywords stand in tags, a bare "#top" is plain text, and no #START is needed.
    ASSERT_TRUE(Open("#top<HTML><#query=no><#name=1>\r\n<#polozka>\r\n<#konec>\r\nend"));
    EXPECT_EQ(Fill(), "#top<html>|end|");
}

TEST_F(TextTemplate, WalksTheRecordsOnceForEachOfAnyNumberOfBlocks) {
    const std::string body = "[:Polozka.Nazev:L2:]\n#POLOZKA\n[:Polozka.ID:L.0:]\n#KONEC\n";
    std::string blocks;
    // Above the first block the record is the first item, Šroubovák. Each block leaves the last
    // item current, so the line above the next one prints the start of Montáž.
    std::string expected = "Šr|1|2|3|";
    for (int block = 0; block < 22; ++block) {
        blocks += body;
        expected += "Mo|1|2|3|";
    }
    EXPECT_EQ(Run(body + blocks + "[:Faktura.KcCelkem:]"), expected + "1750,50|");
    // A second fill of the same document starts again from the first record.
    EXPECT_EQ(Fill(), expected + "1750,50|");
    EXPECT_EQ(Run("head\n#POLOZKA\nitem\n#KONEC\n[:Polozka.Nazev:]foot", "t.txt", "77"), "not opened");
}

TEST_F(TextTemplate, ObeysConditionsAndGroups) {
    const auto items = [&](const std::string& lines) {
        return Run("#POLOZKA\n" + lines + "\n#KONEC\n#VZOREC nazev=\"Big\" VYRAZ=\"<:Polozka.Kc:> > 300;\"");
    };
    // The items cost 250.5, 500 and 1000, so Big holds for the last two. A line that begins with a
    // false #if prints nothing, not even its break, while text before the #if keeps both. The last
    // "|" is the empty row that the #VZOREC line leaves.
    EXPECT_EQ(items("#if<:@Big:>[:Polozka.Nazev:]"), "Kleště|Montáž||");
    EXPECT_EQ(items("-#if[:@Big:]+"), "-|-+|-+||");
    EXPECT_EQ(items("<#if[:Polozka.Skupina:]=Služby>a\nb<#endif>c"), "c|c|a|bc||");
    // Each #endif names the condition that it closes, so the inner block can end before the outer
    // one.
    EXPECT_EQ(items("<#ifnot[:@Big:]>a<#if[:Polozka.ID:]>b<#endif[:Polozka.ID:]>c<#endif[:@Big:]>d"),
              "abcd|d|d||");

    const std::string grouped =
        "#POLOZKA\n<#group_header[:Polozka.RefAg:]>\nhead\n<#group_header_end>.\n#KONEC\n";
    // The three items share one RefAg, so "head" comes once in a block, and again in the second
    // block, which starts its groups afresh.
    EXPECT_EQ(Run(grouped + grouped), "|head|.||.||.|"
                                      "|head|.||.||.|");
    EXPECT_THAT(prompts.messages, IsEmpty());
}

TEST_F(TextTemplate, AddsTheVatToAReceiptTotalAndAsksTheHostForTexts) {
    ReportRoot receipts(
        "CREATE TABLE Pol (Kc CURRENCY REAL, KcDPH CURRENCY REAL, RelMj INTEGER, Nazev VARCHAR(9));"
        "INSERT INTO Pol VALUES (100, 21.5, 1, 'a'), (7, NULL, 2, 'b');");
    WriteBytes(receipts.Tisk("t.txt"),
               "#QUERY=YES\n#NAME=Pol\n#START\n[:#EETText:]\n#POLOZKA\n"
               "[:Pol.PoklKcCelkem:R7:] [:Pol.RelMj:LP:][:Pol.RelMj:LD:] [:Pol.Nazev:l:K:R4:]\n#KONEC");
    document = receipts.Open(receipts.Tisk("t.txt"), DocumentUse::HostRun);
    document->Host().callbacks.translate = [](const CString& text, const CString& key) { return key + text; };
    document->Host().callbacks.codeList = [](const CString&, COleVariant& value, int code) {
        value = code == 1 ? "k\tg" : "k\ts";
        return true;
    };
    SetPromValue(*document, "EETText", CString('x', 41));
    // The 41 characters wrap after 40. The total is 100 + 21.5 = 121,50, and a NULL tax counts as
    // zero. LP prints what stands before the tab of the code list's text, and LD what follows it.
    // The translation "Ka" is made first and then padded to four.
    EXPECT_EQ(Fill(), std::string(40, 'x') + "|x| 121,50 kg   Ka|   7,00 ks   Kb|");
    // The root of this test ends before the fixture's document would, and the document still uses
    // its database.
    document.reset();
}

TEST_F(TextTemplate, RecodesTextAndValuesButNotPrinterCodes) {
    const auto recoded = [&](const std::string& name) {
        Open(kHead + ("#ASCII=" + name) + "\n#START\nač#E8[:Polozka.Nazev:L1:]\n#POLOZKA\n#KONEC");
        // The bytes are compared as they are, since Fill would turn them into UTF-8.
        return Concluded().value_or("");
    };
    std::string table(256, '\0');
    // This is the byte of č in CString's code page. A zero entry leaves its byte alone, so "a" and
    // Š (8A) pass unchanged, as does the printer code #E8.
    table[0xE8] = 'c';
    WriteBytes(root.Tisk("plain.asc"), table);
    WriteBytes(root.Tisk("short.asc"), "abc");

    EXPECT_EQ(recoded("LAT"), "a\x9F\xE8\xE6\r\n");
    EXPECT_EQ(recoded("plain"), "ac\xE8\x8A\r\n");
    EXPECT_THAT(prompts.messages, IsEmpty());
    // A table that cannot be used fails a run that nobody watches.
    EXPECT_EQ(recoded("short"), "");
    EXPECT_EQ(recoded("none"), "");
    EXPECT_THAT(prompts.messages, ElementsAre(HasText(u8"není dlouhý 256"), HasText("none.asc")));

    // Only a table of the folder itself may be read.
    std::filesystem::create_directory(root.Tisk("sub"));
    WriteBytes(root.Tisk("sub/plain.asc"), table);
    const std::string outside = root.Tisk("sub/plain");
    // The first three names lead to tables that exist, so they are refused for their folder and
    // not for want of a file.
    for (const std::string& name :
         {"../Tisk/plain"s, "sub/plain"s, outside, "."s, ".."s, "C:plain"s, "sub\\plain"s}) {
        prompts.messages.clear();
        EXPECT_EQ(recoded(name), "") << name;
        EXPECT_THAT(prompts.messages, ElementsAre(HasText(u8"Nelze otevřít soubor"))) << name;
    }
}

TEST_F(TextTemplate, ModeXMakesWellFormedXml) {
    ASSERT_TRUE(Open(kHead + R"(#START
<?xml version="1.0" encoding="windows-1250"?>
<faktura pozn="[:#V:XB:]">[:#V:X:]
#POLOZKA
<pol kc="[:Polozka.Kc:X2:]">[:Polozka.Nazev:XA:]</pol>
#KONEC
</faktura>)"s));
    SetPromValue(*document, "V", "<\"A & B\">\x02");
    // The tool resolves the entities, so the attribute must equal V without its control character.
    // The prices add up to 250.5 + 500 + 1000, and //pol gives the first name alone.
    EXPECT_EQ(OutputOf({"xmllint", "--xpath", "concat(/*/@pozn, sum(//@kc), //pol)", "-"},
                       {.input = Concluded().value_or("")}),
              "<\"A & B\">1750.5Šroubovák\n");
}

TEST_F(TextTemplate, RefusesAFaultyDefinition) {
    const std::pair<const char*, CString> unopened[] = {{"#NAME=1", u8"Chybí definice #QUERY="},
                                                        {"#QUERY=no", u8"Chybí definice #NAME="},
                                                        {"#QUERY=yes\n#NAME=none", u8"Chyba inicializace"}};
    for (const auto& [text, message] : unopened) {
        EXPECT_FALSE(Open(text));
        // Emptying the list here lets each round see its own messages only.
        EXPECT_THAT(std::exchange(prompts.messages, {}), Contains(HasText(message)));
    }
    EXPECT_FALSE(OnOpenDocument(*document, root.Tisk("none.txt")));
    EXPECT_THAT(std::exchange(prompts.messages, {}), ElementsAre(HasText(u8"Nepodařilo se otevřít")));

    for (const char* body : {"#POLOZKA\n#KONEC", "#START\n#POLOZKA", "#START\n#KONEC\n#POLOZKA\n#KONEC",
                             "#POLOZKA\n#START\n#KONEC", "#START\n#POLOZKA\n#KONEC\n#POLOZKA",
                             "#START\n#POLOZKA\na\n#POLOZKA\nb\n#KONEC\n#KONEC"}) {
        // These templates do open; the order of their sections is found wrong only when they are
        // filled.
        ASSERT_TRUE(Open(kHead + std::string(body)));
        EXPECT_EQ(Fill(), "failed") << body;
        EXPECT_THAT(std::exchange(prompts.messages, {}),
                    ElementsAre(HasText("#START, #POLOZKA, #KONEC, nebo")));
    }
}

TEST_F(TextTemplate, ACancelledRunGivesNothing) {
    struct : IRunObserver {
        bool Pump() override { return false; }
    } cancelling;
    ASSERT_TRUE(Open(kHead + "#START\n#POLOZKA\n#KONEC"s));
    // A cancelled run has no text, but it is no fault to tell the user about.
    EXPECT_FALSE(Concluded(&cancelling));
    EXPECT_THAT(prompts.messages, IsEmpty());
}

} // namespace
} // namespace kavina
