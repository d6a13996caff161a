/*
 * Writes small PDF forms object by object, fills them through CsPdfFormDocument and judges the
 * output from outside: by qpdf's data, extracted text and rendered pixels. The fixture builds a
 * two-page form that Fill() fills with fixed values, while the free FillForm builds a one-page
 * form from the widgets a test hands it. Both set the paths on the fixture's one form object
 * before the fill; its status and unfilled names are read after it.
 */
#include "kavina/pdf_form.h"
#include "output/support/pdf_judges.h"
#include "output/support/pdf_samples.h"
#include "platform/graphics/text/font_resolver.h"
#include "support/files.h"
#include "support/program.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

namespace kavina {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using Status = CsPdfFormDocument::FillStatus;

// Repeats one width as a PDF array: Widths(3, "600") gives "[600 600 600 ]".
std::string Widths(int count, const char* width) {
    std::string widths = "[";
    while (count-- > 0)
        widths += std::string(width) + ' ';
    return widths + ']';
}

class PdfForm : public testing::Test {
protected:
    PdfForm() {
        const auto text = [](const std::string& entries) {
            return "<< /Subtype /Widget /F 4 /FT /Tx " + entries + " >>";
        };
        const std::string descriptor = "/Type /FontDescriptor /Flags 32 /Ascent 800 /Descent -200 ";
        // /Widths needs an entry for each code from FirstChar to LastChar, hence 255 - 32 + 1 =
        // 224 of them below. The 999 given for /Serif is not the font's own width, which lets a
        // test tell copied widths from true ones.
        const std::string font =
            "/Type /Font /Subtype /TrueType /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 255 ";
        // An object's number is its place in this list, counted from 1: the catalog is 1, "firma"
        // is 10 and the last stream is 24. An object put in anywhere but at the end shifts the
        // numbers after it, and the references must follow.
        test::WritePdfObjects(
            folder / "form.pdf",
            {
                "<< /Type /Catalog /Pages 2 0 R /AcroForm << /NeedAppearances true /DR << /Font << /Own 5 0 R /Bare 8 0 R >> >> "
                "/Fields [10 0 R 14 0 R 17 0 R 18 0 R 19 0 R 20 0 R 21 0 R 22 0 R 23 0 R] >> >>",
                "<< /Type /Pages /Count 2 /Kids [3 0 R 4 0 R] /MediaBox [0 0 300 300] /Resources << >> >>",
                "<< /Type /Page /Parent 2 0 R /Annots [11 0 R 12 0 R 13 0 R 15 0 R 17 0 R 18 0 R 19 0 R 20 0 R 21 0 R 22 0 R] >>",
                "<< /Type /Page /Parent 2 0 R /Contents 24 0 R /Annots [16 0 R 23 0 R] >>",
                "<< " + font + "/BaseFont /Serif /FontDescriptor 6 0 R /Widths " + Widths(224, "999") + " >>",
                "<< " + descriptor + "/FontName /Serif /FontFile2 7 0 R >>",
                test::PdfStream(test::ReadBytes(ResolveFont({.lfFaceName = "Times New Roman"}).file)),
                "<< " + font + "/BaseFont /CourierNew /FontDescriptor 9 0 R /Widths " + Widths(224, "600") +
                    " >>",
                "<< " + descriptor + "/FontName /CourierNew >>",
                "<< /T (firma) /FT /Tx /Ff 2 /Kids [11 0 R 12 0 R 13 0 R] >>",
                "<< /Subtype /Widget /Parent 10 0 R /T <FEFF006E00E1007A00650076> /DA (/Own 12 Tf) /Rect [10 270 290 288] >>",
                "<< /Subtype /Widget /Parent 10 0 R /T (obec) /Q 1 /DA (/Bare 0 Tf) /Rect [10 245 290 263] >>",
                "<< /Subtype /Widget /Parent 10 0 R /T (ulice) /Q 2 /DA (/Bare 10 Tf) /P 3 0 R /Rect [10 220 290 238] >>",
                "<< /T (dic) /FT /Tx /MaxLen 5 /Kids [15 0 R 16 0 R] >>",
                "<< /Subtype /Widget /Parent 14 0 R /Rect [10 195 100 213] >>",
                "<< /Subtype /Widget /Parent 14 0 R /Rect [10 270 100 288] >>",
                text("/T (uzke) /Rect [110 195 200 213]"),
                text("/T (pozn) /Ff 4096 /Rect [10 110 150 185]"),
                text("/T (dvakrat) /Rect [10 80 100 98]"),
                text("/T (dvakrat) /Rect [110 80 200 98]"),
                "<< /Subtype /Widget /FT /Btn /T (volba) /Rect [10 50 28 68] >>",
                text("/T (prazdne) /Rect [40 50 100 68]"),
                text("/T (stampField) /Rect [100 100 200 200]"),
                test::PdfStream("2 0 0 2 0 0 cm"),
            });
        form.InputPath = folder / "form.pdf";
        form.OutputPath = output;
    }

    static std::shared_ptr<CsPdfFieldMap> MapOf(std::initializer_list<std::pair<CString, CString>> texts) {
        const auto map = CsPdfFormValue::CreateField();
        for (const auto& [name, text] : texts)
            map->emplace(name, CsPdfFormValue::Create(text));
        return map;
    }

    // One map holds the special cases too: a nested map for the children of "firma", a null value
    // for "prazdne", text for the button "volba", and "nikde", which no field is called. Only the
    // last two count as unfilled.
    bool Fill() {
        const auto values = MapOf(
            {{"dic", "CZ12345678"},
             {"uzke", u8"Příliš dlouhý text pro úzké pole"},
             {"dvakrat", "druhe"},
             {"pozn",
              u8"První řádek\r\nŽluťoučký kůň úpěl ďábelské ódy, dokud se text nezalomil na více řádků"},
             {"volba", "x"},
             {"nikde", "x"}});
        values->emplace("firma", CsPdfFormValue::Create(MapOf({{u8"název", u8"Řeznictví Šťastný"},
                                                               {"obec", u8"Žatec"},
                                                               {"ulice", u8"Příčná 5"}})));
        values->emplace("prazdne", nullptr);
        return form.FillForm(values);
    }

    test::TempFolder folder;
    const std::string output = folder / "filled.pdf";
    CsPdfFormDocument form;
};

TEST_F(PdfForm, FillsEveryWidgetOfTheNamedTextFields) {
    const CsGdiplusImage stamp = test::RedImage(40, 20);
    form.SetStampImage(&stamp);
    ASSERT_TRUE(Fill());
    test::ExpectSoundPdf(output);
    // qpdf lists each widget, so "dic" comes up once for each page. The slice [2:14] drops the
    // "u:" that qpdf puts before a string and keeps 12 characters. A filled field gains the
    // read-only bit, 1: flags 2 become 3 and 4096 become 4097. MaxLen 5 cuts the text to "CZ123",
    // the \r\n is stored as \n, and of two fields with one name the later is filled.
    EXPECT_EQ(
        test::AskQpdf(
            output,
            "[(f['fullname'], f['value'] and f['value'][2:14], f['fieldflags']) for f in j['acroform']['fields']]"),
        "[('firma.název', 'Řeznictví Šť', 3), ('firma.obec', 'Žatec', 3), ('firma.ulice', 'Příčná 5', 3), ('dic', 'CZ123', 1), "
        "('uzke', 'Příliš dlouh', 1), ('pozn', 'První řádek\\n', 4097), ('dvakrat', None, 0), ('dvakrat', 'druhe', 1), "
        "('volba', None, 0), ('prazdne', None, 0), ('dic', 'CZ123', 1), ('stampField', None, 0)]");
    const std::vector<std::string> pages = test::PdfPageTexts(output);
    EXPECT_THAT(pages[0], AllOf(HasSubstr("Řeznictví Šťastný"), HasSubstr("Žatec"), HasSubstr("Příčná 5"),
                                HasSubstr("úzké pole"), HasSubstr("řádků")));
    EXPECT_THAT(pages[1], HasSubstr("CZ123"));

    // The form's fonts serve where they have the letters, each with its true width.
    const std::string fonts =
        "[o(o(o(o(f['annotation']['object'])['/AP']['/N'])['/Resources'])['/Font']['/FieldFont']) for f in j['acroform']['fields'][:3]]";
    // A subset font is named like "/ABCDEF+Name", so the split removes the slash together with the
    // prefix. "/Serif" and "/CourierNew" keep theirs and thus have no prefix. WinAnsiEncoding has
    // the Ž of "Žatec" but not the ř and č of "Příčná", whose field gets LiberationSans.
    EXPECT_EQ(test::AskQpdf(output, "[f['/BaseFont'].split('+')[-1] for f in " + fonts + "]"),
              "['/Serif', '/CourierNew', 'LiberationSans']");
    // The widths are indexed by the character code itself, 105 for i and 216 for Ř, so the list in
    // the output has to start at code 0.
    EXPECT_EQ(test::AskQpdf(output, "[round(" + fonts + "[0]['/Widths'][c]) for c in 'iŘ'.encode('cp1250')]"),
              "[278, 667]");

    // At 72 dots per inch a pixel is a point. The 40 by 20 stamp fills the field's width of 100
    // and is thus 50 high, standing on the bottom edge: row 153 is about 147 points up and red,
    // row 147 about 153 and white. The page's own content leaves a doubling matrix behind, which
    // would move the stamp if it applied.
    const QImage second = test::RenderPdfPage(output, 2, 72);
    EXPECT_EQ(second.pixelColor(197, 197), Qt::red);
    EXPECT_EQ(second.pixelColor(103, 153), Qt::red);
    EXPECT_EQ(second.pixelColor(103, 147), Qt::white);
    EXPECT_THAT(form.GetUnfilledFields().Items(), testing::ElementsAre("nikde", "volba"));
}

/// Widgets of one page of 300 by 300 points, and the values for them.
void FillForm(const std::string& path, const std::string& output, const std::vector<std::string>& widgets,
              const std::shared_ptr<CsPdfFieldMap>& values, CsPdfFormDocument& form,
              const std::string& fields = {}) {
    // Four objects precede the widgets, so widgets[i] is object i + 5. Callers whose widgets refer
    // to each other count on that.
    std::string references;
    for (std::size_t i = 0; i < widgets.size(); ++i)
        references += std::to_string(i + 5) + " 0 R ";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields " +
            (fields.empty() ? "[" + references + "]" : fields) + " /DR << /Font << /Helv 4 0 R >> >> >> >>",
        "<< /Type /Pages /Count 1 /Kids [3 0 R] /MediaBox [0 0 300 300] >>",
        "<< /Type /Page /Parent 2 0 R /Resources << >> /Annots [" + references + "] >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    objects.insert(objects.end(), widgets.begin(), widgets.end());
    test::WritePdfObjects(path, objects);
    form.InputPath = path;
    form.OutputPath = output;
    // ASSERT_TRUE compiles only in a function that returns void, so this helper reports through
    // gtest and not by a result.
    ASSERT_TRUE(form.FillForm(values));
    test::ExpectSoundPdf(output);
}

TEST_F(PdfForm, FilledFieldsTakeTheTurnColoursAndLinesOfTheirWidgets) {
    const auto widget = [](const std::string& entries) {
        return "<< /Type /Annot /Subtype /Widget /F 4 /FT /Tx /P 3 0 R " + entries + " >>";
    };
    FillForm(folder / "look.pdf", output,
             {widget("/T (turned) /Rect [20 20 50 220] /DA (/Helv 14 Tf 0 0 1 rg) "
                     "/MK << /R 90 /BG [1 1 0] /BC [1 0 0] >> /BS << /W 2 >>"),
              widget("/T (tall) /Rect [80 20 280 80] /DA (0 0.5 0 rg /Helv 12 Tf) /MK << /BG [0.9] >>"),
              widget("/T (lines) /Ff 4096 /Rect [80 200 280 240] /DA (/Helv 10 Tf)"),
              widget("/T (flat) /Ff 4096 /MaxLen 0 /Rect [80 150 280 180] /DA (/Helv 10 Tf)")},
             MapOf({{"turned", u8"Čeněk"},
                    {"tall", u8"Čeněk Novák, Dolní Lhota u Kunžaku, okres Jindřichův Hradec"},
                    {"lines", u8"Čeněk Novák, Dolní Lhota u Kunžaku, okres Jindřichův Hradec"},
                    {"flat", u8"Čeněk Novák, Dolní Lhota u Kunžaku, okres Jindřichův Hradec"}}),
             form);
    EXPECT_TRUE(form.GetUnfilledFields().IsEmpty());

    // At 144 dots per inch a point is two pixels, and y runs down from the page's top.
    const QImage page = test::RenderPdfPage(output, 1, 144);
    // Takes points measured from the page's bottom left, as /Rect does: at(35, 215) reads pixel
    // (70, 170).
    const auto at = [&](double x, double y) {
        return page.pixelColor(static_cast<int>(2 * x), static_cast<int>(2 * (300 - y)));
    };
    EXPECT_EQ(at(35, 215), QColor(255, 255, 0));
    EXPECT_EQ(at(20.5, 120), QColor(255, 0, 0));
    EXPECT_EQ(at(49.5, 120), QColor(255, 0, 0));
    // A grey of 0.9 is 229.5 of 255, which may be rounded either way.
    EXPECT_NEAR(at(85, 25).red(), 230, 1);
    // Gathers the box around the blue pixels, two points inside the widget's edge to keep clear of
    // the red border. The yellow ground has no blue, and the margin of 50 leaves out faint edge
    // pixels.
    QRect text;
    for (int y = 2 * 82; y < 2 * 278; ++y) {
        for (int x = 2 * 22; x < 2 * 48; ++x) {
            const QColor color = page.pixelColor(x, y);
            if (color.blue() > 2 * color.red() + 50 && color.blue() > 2 * color.green() + 50)
                text |= QRect(x, y, 1, 1);
        }
    }
    EXPECT_GT(text.height(), 2 * text.width()) << "the text of a widget turned by 90 degrees runs upward";

    // A field's height, not its flags, decides whether its text is broken into lines.
    std::map<std::string, std::set<int>> lines; // The tops of each field's words.
    std::map<std::string, double> heights;      // Of its last word, "Hradec".
    for (const test::PdfWord& word : test::PdfWords(output, 1)) {
        // Tops are measured down from the page's top, so the field at 20 to 80 points lies at 220
        // to 280, "flat" at 120 to 150 and "lines" at 60 to 100. The three words picked below are
        // spread over the text, and those on one line share a top.
        const std::string field = word.top > 200 ? "tall" : word.top > 110 ? "flat" : "lines";
        if (word.text == "Hradec" || word.text.starts_with("Novák") || word.text.starts_with("Kunžaku"))
            lines[field].insert(static_cast<int>(word.top));
        if (word.text == "Hradec")
            heights[field] = word.bottom - word.top;
    }
    EXPECT_GT(lines["tall"].size(), 1U) << "a field taller than 30 points breaks its text";
    EXPECT_GT(heights["tall"], 11) << "at the size that its appearance asks, as its lines fit";
    EXPECT_GT(lines["lines"].size(), 1U);
    EXPECT_EQ(lines["flat"].size(), 1U) << "a field 30 points high keeps one line, though it is multi-line";
    EXPECT_EQ(test::AskQpdf(output,
                            "[f['value'][-6:] for f in j['acroform']['fields'] if f['fullname'] == 'flat']"),
              "['Hradec']")
        << "a length of 0 sets no limit";
}

TEST_F(PdfForm, FindsTheFieldsOfThePagesWidgetsWhenTheFormListsNone) {
    // The first list points to an object that the file does not have, the second is no array at
    // all. The fields must then come from the page's /Annots and up through /Parent: widget 6
    // leads to 8, "jmeno", and on to 7, "osoba". The second round also shows that the unfilled
    // names start afresh with each fill.
    for (const std::string fields : {"[99 0 R]", "(none)"}) {
        SCOPED_TRACE(fields);
        const auto values = MapOf({{"cislo", "42"}, {"chybi", "x"}});
        values->emplace("osoba", CsPdfFormValue::Create(MapOf({{"jmeno", u8"Čeněk"}, {"titul", "Ing."}})));
        FillForm(folder / "broken.pdf", output,
                 {"<< /Type /Annot /Subtype /Widget /FT /Tx /T (cislo) /Rect [10 10 100 30] >>",
                  "<< /Type /Annot /Subtype /Widget /Parent 8 0 R /Rect [10 50 100 70] >>",
                  "<< /T (osoba) /Kids [8 0 R] >>", "<< /FT /Tx /T (jmeno) /Parent 7 0 R /Kids [6 0 R] >>"},
                 values, form, fields);
        EXPECT_THAT(test::PdfPageTexts(output)[0], AllOf(HasSubstr("42"), HasSubstr("Čeněk")));
        EXPECT_THAT(form.GetUnfilledFields().Items(), testing::ElementsAre("chybi", "osoba.titul"));
    }
}

TEST_F(PdfForm, PasswordsAndStampHoldForOneLoadedForm) {
    const CsGdiplusImage stamp = test::RedImage(4, 4);
    form.SetStampImage(&stamp);
    form.SetPassword("vlastnik");
    form.SetUserPassword("ctenar");
    // A form that cannot be loaded does not use up the passwords and the stamp: the next fill
    // still has them, and the one after that has neither.
    form.InputPath = folder / "missing.pdf";
    EXPECT_FALSE(Fill());
    EXPECT_EQ(form.GetStatus(), Status::CannotLoad);

    form.InputPath = folder / "form.pdf";
    ASSERT_TRUE(Fill());
    EXPECT_THAT(test::OutputOf({"qpdf", "--show-encryption", "--password=ctenar", output}),
                AllOf(HasSubstr("R = 4"), HasSubstr("AESv2")));
    EXPECT_THAT(test::PdfObjectsText(output, "vlastnik"), HasSubstr("/Stamp1"));
    // Without a password qpdf cannot open the file, which shows that the user password is in
    // force.
    EXPECT_NE(test::RunProgram({"qpdf", "--check", output}).exitCode, 0);

    ASSERT_TRUE(Fill());
    EXPECT_THAT(test::PdfObjectsText(output), Not(HasSubstr("/Stamp1")));
}

TEST_F(PdfForm, FailedWriteKeepsTheOldOutput) {
    test::WriteBytes(output, "old");
    // Set after the constructor has written form.pdf, so the limit meets only the filled copy,
    // which carries the embedded font and does not fit. A null map is accepted and gets as far as
    // the writing.
    const test::FileSizeLimit full(100'000);
    EXPECT_FALSE(form.FillForm(nullptr));
    EXPECT_EQ(form.GetStatus(), Status::CannotWrite);
    EXPECT_EQ(test::ReadBytes(output), "old");
    // No half-written file may stay beside the old output.
    EXPECT_THAT(folder.Files(), testing::ElementsAre("filled.pdf", "form.pdf"));
}

TEST_F(PdfForm, PreviewedTemporaryOutputGoesWithTheObject) {
    // A PATH with no programs in it keeps Preview from starting a real viewer.
    const test::ScopedVariable noViewer("PATH", folder.Path());
    const std::string temporary = std::filesystem::temp_directory_path() / "previewed.pdf";
    for (const std::string& path : {temporary, output}) {
        test::WriteBytes(path, "pdf");
        // Lives for one round only, so its destructor has run before the files are looked for.
        CsPdfFormDocument previewed;
        previewed.OutputPath = path;
        previewed.Preview();
    }
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_TRUE(std::filesystem::exists(output));
}

} // namespace
} // namespace kavina
