/*
 * Checks how the text page edits plain text, formatted text and the values of QR codes, including
 * the fields embedded in them. Most tests read the stored source after the sheet closes; some also
 * print the layout or export it to PDF, so an error in a field's format or in the markup shows in
 * the output. A field is both a reference in the source and an entry in Fields(), and the two must
 * stay in step through each edit. Controls are looked up on the page shown, so a driver opens the
 * page first.
 */
#include "designer/pages/embedded_fields.h"
#include "designer/pages/grid.h"
#include "designer/support/sheet_fixture.h"
#include "kavina/pdf_settings.h"
#include "objects/items/item_array.h"
#include "objects/qr/qr_code.h"
#include "output/job/pdf_commands.h"
#include "output/job/print_job.h"
#include "output/support/pdf_judges.h"
#include "widgets/controls/rich_edit.h"
#include "widgets/support/layout_check.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace kavina::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TextPageTest : public SheetTest {
protected:
    CoQRcode& AddPayment(const CString& account) {
        CoQRcode& code = Add<CoQRcode>();
        code.SetQrType(enQrType::Payment);
        code.QrValues().SetData("ACC", account);
        return code;
    }

    // Gives the grid row of a key by counting the payment values that stand before it, as the grid
    // of a payment lists no others. BelongsTo adds 1 or 0. An unknown key gives the number of
    // payment rows, one past the last row.
    static int RowOf(const CString& key) {
        int row = 0;
        for (const CsQrData& value : CaQrData()) {
            if (value.key == key)
                break;
            row += value.BelongsTo(enQrType::Payment);
        }
        return row;
    }
};

// Tries each caret position from 0 to 14, one more than there are characters. Positions 1 to 6
// find the first reference, from just before its opening bracket to just before its last; position
// 7, behind it, does not. The second reference is not found at all, because the items hold no
// variable named b.
TEST(EmbeddedReferenceTest, IsFoundFromItsOpeningBracketToItsLast) {
    CaProm items;
    items.Add(CiProm::LocalVariable("a"));
    const CString text = "x<:#a:> <:#b:>";
    std::string found;
    for (int caret = 0; caret <= text.GetLength(); ++caret)
        found += FindReferenceAt(items, text, caret) ? '+' : '-';
    EXPECT_EQ(found, "-++++++--------");
}

TEST_F(TextPageTest, TextsThatDifferKeepTheirOwnTextsAndFields) {
    CoText& first = builder.AddText(Section(0), {0, 0, 900, -50}, "Faktura <:Faktura.Cislo:>");
    CoText& second = builder.AddText(Section(0), {0, -60, 900, -110}, "ID <:Faktura.ID:>");
    // A format that differs from the default shows whether the fields were kept or made anew from
    // the source.
    first.Fields()[0].Format().text.firstLetter = 2;
    Apply({&first, &second}, [](QWidget& sheet) {
        ChooseTab(sheet, "Text");
        // The empty edit stands for two different texts. Changing another setting must not store
        // that emptiness in either of them.
        EXPECT_EQ(TextOf(Shown<QPlainTextEdit>(sheet)), "");
        test::Click(sheet, u8"Vynechat prázdné řádky");
    });
    for (CoText* text : {&first, &second})
        EXPECT_TRUE(text->TextSettings().dropEmptyLines);
    EXPECT_EQ(first.TextSettings().source, "Faktura <:Faktura.Cislo:>");
    EXPECT_EQ(second.TextSettings().source, "ID <:Faktura.ID:>");
    // The counts are asserted because the lines below index into the fields.
    ASSERT_EQ(first.Fields().GetCount(), 1);
    ASSERT_EQ(second.Fields().GetCount(), 1);
    EXPECT_EQ(first.Fields()[0].Format().text.firstLetter, 2);
    EXPECT_EQ(second.Fields()[0].GetItem(), builder.Item("Faktura.ID"));
}

TEST_F(TextPageTest, AnInsertedFieldPrintsInItsFormatAndCanBeReplaced) {
    CoText& text = Text("A");
    Apply({&text}, [](QWidget& sheet) {
        Type(Shown<QPlainTextEdit>(sheet), "Celkem ");
        // Inserting a field is possible only after fields have been allowed for this text.
        EXPECT_FALSE(FindControl(sheet, u8"Vložit").isEnabled());
        test::Click(sheet, "Povolit");
        Confirm(sheet, u8"Vložit", [](QWidget& nested) {
            CheckLayout(nested, "embedded-field");
            Pick(nested, "Faktura.ID");
            ChooseTab(nested, u8"Formát");
            Choose(nested, u8"Desetinná místa", "1,000");
            test::Click(nested, u8"standardní");
            // Compares just the last six characters, so the whole part of the sample value does
            // not matter.
            EXPECT_EQ(TextOf(FindControl(nested, u8"Náhled")).Right(6), u8",000Kč");
        });
    });
    EXPECT_THAT(Print(), HasSubstr("Celkem 1,000Kč"));

    Apply({&text}, [](QWidget& sheet) {
        test::Press(sheet, "End,Left,Left,Left");
        EXPECT_FALSE(FindControl(sheet, u8"Vložit").isEnabled());
        Confirm(sheet, "Vlastnosti", [](QWidget& nested) { Pick(nested, "Faktura.Cislo"); });
    });
    EXPECT_EQ(text.TextSettings().source, "Celkem <:Faktura.Cislo:>");
    EXPECT_EQ(text.Fields().GetCount(), 1);
}

// "Cena" is the beginning of "Cena2" and stands second. Matching by prefix could give its two
// decimals to the wrong field and print "2,00 1" in place of "2 1,00". The typed sign shifts both
// references, so they have to be matched again.
TEST_F(TextPageTest, AFieldWhoseKeyBeginsAnotherKeepsItsFormat) {
    builder.AddFormula("Cena2", "2;");
    builder.AddFormula("Cena", "1;");
    CoText& text = builder.AddText(Section(2), {0, 0, 900, -50}, "<:@Cena2:> <:@Cena:>");
    text.Fields()[1].Format().number.decimals = 2;
    Apply({&text}, [](QWidget& sheet) { Shown<QPlainTextEdit>(sheet).insertPlainText(QString(u'=')); });
    EXPECT_THAT(Print(), HasSubstr("=2 1,00"));
}

// The two codes differ in type and account. The amount typed for both must arrive in both, while
// neither account nor type is levelled out.
TEST_F(TextPageTest, PaymentCodesTakeOnlyTheValuesThatWereChanged) {
    CoQRcode& first = AddPayment("111/0100");
    CoQRcode& second = AddPayment("222/0300");
    first.SetQrType(enQrType::PaymentWithInvoice);
    EXPECT_TRUE(Edit({&first, &second}, [](QWidget& sheet) {
        TypeInCell(sheet, RowOf("AM"), 1, "100");
        ChooseTab(sheet, u8"QR kód");
        test::Press(sheet, "Return");
    }));
    const auto valuesOf = [](const CoQRcode& code) {
        return std::tuple(code.GetQrType(), code.QrValues().GetData("ACC"), code.QrValues().GetData("AM"));
    };
    EXPECT_EQ(valuesOf(first), std::tuple(enQrType::PaymentWithInvoice, "111/0100", "100"));
    EXPECT_EQ(valuesOf(second), std::tuple(enQrType::Payment, "222/0300", "100"));
}

TEST_F(TextPageTest, APaymentIsMadeOfTypedValuesAndFields) {
    EXPECT_TRUE(Edit({&Add<CoQRcode>()}, [](QWidget& sheet) {
        // The type comes first, since it decides which rows the grid has and RowOf counts the rows
        // of a payment.
        Choose(Shown<QComboBox>(sheet), "QR Platba");
        test::Click(sheet, "Povolit");
        EXPECT_FALSE(FindControl(sheet, u8"Vložit").isEnabled());
        TypeInCell(sheet, RowOf("X-VS"), 1, "79");
        // Puts the caret between 7 and 9. The field goes in there and prints 1, which gives the
        // 719 expected below.
        test::Press(sheet, "Left");
        Confirm(sheet, u8"Vložit", [](QWidget& nested) { Pick(nested, "Faktura.ID"); });
        TypeInCell(sheet, RowOf("ACC"), 1, "CZ5855000000001265098001");
        test::Press(sheet, "Return");
    }));
    EXPECT_THAT(Print(), testing::AllOf(HasSubstr("ACC:CZ5855000000001265098001"), HasSubstr("X-VS:719")));
}

TEST_F(TextPageTest, PayBySquareWarnsOfAReferenceBesideSymbols) {
    CoQRcode& code = Add<CoQRcode>();
    code.SetQrType(enQrType::PayBySquare);
    code.QrValues().SetData("PBS_ORGREFINF", "R");
    code.QrValues().SetData("PBS_KS", "308");
    // The No keeps the sheet open after the click on OK, and the Yes lets the confirmation by
    // Apply through. That makes two questions, of which just the first is checked for its text.
    prompts.answers = {Answer::No, Answer::Yes};
    Apply({&code}, [](QWidget& sheet) {
        EXPECT_EQ(Shown<CHGrid>(sheet).rowCount(), 0);
        test::Click(sheet, "OK");
        EXPECT_TRUE(sheet.isVisible());
    });
    EXPECT_THAT(prompts.questions, ElementsAre(HasText("Reference platitele"), testing::_));
}

// Switching on turns the plain text into markup, so a typed less-than sign is escaped and the
// break, the tab and the bold become tags. Switching off reverses this: the sign, the line break
// and the tab come back as characters, and the bold is lost.
TEST_F(TextPageTest, FormattingCanBeSwitchedOnAndOff) {
    CoText& text = Text("A");
    Apply({&text}, [](QWidget& sheet) {
        ChooseTab(sheet, u8"Písmo");
        test::Click(sheet, u8"Formátovaný text");
        ChooseTab(sheet, "Text");
        Type(Shown<CsRichEdit>(sheet), "1<2");
        test::Press(sheet, "Ctrl+Return,Ctrl+Tab,Ctrl+B,x");
    });
    EXPECT_EQ(text.TextSettings().source, "1&lt;2<BR><TAB><B>x</B>");
    EXPECT_TRUE(text.IsMarkupShown());

    Apply({&text}, [](QWidget& sheet) {
        ChooseTab(sheet, u8"Písmo");
        test::Click(sheet, u8"Formátovaný text");
    });
    EXPECT_EQ(text.TextSettings().source, "1<2\r\n\tx");
}

TEST_F(TextPageTest, TheRichEditStartsAsPlainTenPointArialWhateverTheTextsFont) {
    CoText& text = builder.AddText(Section(2), {0, 0, 1800, -150}, "a<FS24>b");
    text.TextSettings().formatted = true;
    // The face, the size and the weight each differ from what the edit should start with, so any
    // of them leaking into it would be noticed.
    LOGFONT font = text.GetLogFont();
    font.lfFaceName = "Times New Roman";
    font.lfHeight = 200;
    font.lfWeight = 700;
    text.SetLogFont(font);
    Apply({&text}, [](QWidget& sheet) {
        auto& edit = Shown<CsRichEdit>(sheet);
        EXPECT_EQ(edit.document()->defaultFont().family(), u"Arial");
        EXPECT_EQ(edit.document()->defaultFont().pointSize(), 10);
        EXPECT_FALSE(edit.document()->defaultFont().bold());
        // Selects just the first letter and makes it one step larger. FS counts half points, so 11
        // points are written as 22.
        test::Press(sheet, "Ctrl+End,Ctrl+Home,Shift+Right,Ctrl++");
    });
    // The sizes count from 10 points: one step up is 11, and 12 keeps its tag.
    EXPECT_EQ(text.TextSettings().source, "<FS22>a<FS24>b");
}

TEST_F(TextPageTest, WhatIsTypedInTheRichEditReachesThePdf) {
    CoText& text = builder.AddText(Section(2), {0, 0, 1800, -150}, "x");
    text.TextSettings().formatted = true;
    Apply({&text}, [](QWidget& sheet) {
        Type(Shown<CsRichEdit>(sheet), u8"Žluťoučký <a> & b;");
        // The tab, the bold and two steps up from 10 to 12 points are set before the field goes
        // in, so the reference has to take them over. In the source, the less-than sign and the
        // ampersand are escaped but the greater-than sign is not.
        test::Press(sheet, "Ctrl+Tab,Ctrl+B,Ctrl++,Ctrl++");
        test::Click(sheet, "Povolit");
        Confirm(sheet, u8"Vložit", [](QWidget& nested) { Pick(nested, "Faktura.ID"); });
        SaveGrab(sheet, "sheet-rich-edit");
    });
    EXPECT_EQ(text.TextSettings().source, u8"Žluťoučký &lt;a> &amp; b;<TAB><B><FS24><:Faktura.ID:></B>");

    const std::string file = root.Folder() / "report.pdf";
    CsPrintJob job(root.OpenForRun(document, "1"));
    job.Settings().pdf->FileName = file;
    // With the question switched off, the export writes to the file name given above.
    job.Settings().pdf->AlwaysAsk = false;
    ASSERT_TRUE(ExportReportToPdf(job));
    // The escapes must be characters again in the PDF, the tab shows as spaces, and the field
    // prints as 1.
    EXPECT_THAT(PdfPageTexts(file), ElementsAre(testing::ContainsRegex("Žluťoučký <a> & b; +1")));
    // The name of the bold face shows that the bold tag reached the output and not just the
    // source.
    EXPECT_THAT(PdfObjectsText(file), HasSubstr("LiberationSans-Bold"));
}

} // namespace
} // namespace kavina::test
