/*
 * Tests components: objects that print a section of another saved form inside a host layout.
 * SaveForm writes such forms to the sample folder, Place adds a component and loads it, and
 * Printed fills the pages and lists the strings drawn. Forms and hosts often use the same formula
 * names with different values, so that a mix-up shows in the print. Failed runs are checked
 * through the one message they give.
 */
#include "engine/document_data.h"
#include "engine/drawing/document_painter.h"
#include "engine/files/save_document.h"
#include "engine/model/host_settings.h"
#include "engine/model/undo.h"
#include "engine/run/page_store.h"
#include "engine/run/printing.h"
#include "engine/summary/summary_info.h"
#include "engine/support/document_test.h"
#include "objects/chart/chart.h"
#include "objects/component/component.h"
#include "objects/items/item_array.h"
#include "objects/picture/picture.h"
#include "objects/qr/qr_code.h"
#include "platform/support/drawing.h"

namespace kavina::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Holds a host layout with one item section. A message that a test has not dealt with fails it at
// the end.
class Component : public DocumentTest {
protected:
    Component() {
        // Without a record id the item section prints once for each of two invoices, which is why
        // many expected lists repeat themselves. The data sets must be queried again for this to
        // take effect.
        host.Document().Host().recordId.Clear();
        RequeryDataSets(host.Document());
    }
    ~Component() override { EXPECT_THAT(prompts.messages, IsEmpty()); }

    CoKomp& Place(LayoutBuilder& layout, CoSekce& section, const CString& path) {
        CoKomp& component =
            layout.Add(section, std::make_unique<CoKomp>(CRect(100, -50, 900, -150), layout.Document()));
        // Must be set before the loading, which works from it. A test that changes these settings
        // later has to load again.
        component.ComponentSettings().path = path;
        component.LoadComponent();
        return component;
    }

    /// Saves a form of one section.
    void SaveForm(const char* name, const std::function<void(LayoutBuilder&, CoSekce&)>& fill) {
        LayoutBuilder form(root, "Rep2", ReportKind::Form);
        form.Document().Summary().SetTitle(name);
        fill(form, form.AddSection(enSectionKind::Page, 100));
        // An ASSERT leaves just this helper; the test itself goes on after a failed save.
        ASSERT_TRUE(OnSaveDocument(form.Document(), root.Tisk(name)));
    }

    static void Print(CRpDoc& document, DrawingLog& log) {
        const CsPrinting printing(document, {});
        // Makes the pages that the loop below draws, so it has to come first.
        ASSERT_TRUE(FillPages(document));
        for (int index = 0; index < document.Pages().GetCount(); ++index)
            DrawPage(log.Dc(), document, document.Pages().GetPage(index), 0);
    }

    static std::vector<std::string> Printed(CRpDoc& document) {
        DrawingLog log;
        Print(document, log);
        return log.Strings();
    }

    /// What a user sees of the host's layout in the designer's print.
    std::vector<std::string> PrintedInDesigner() {
        // Goes through a file, so the host document is not touched. It is opened with "1", so the
        // item section prints once here, not twice.
        const std::string path = root.Tisk("layout.rkv");
        EXPECT_TRUE(OnSaveDocument(host.Document(), path));
        return Printed(*root.Open(path, DocumentUse::Designer, "1"));
    }

    /// A run that nobody watches fails instead, naming each component that was not loaded and why.
    void ExpectRunFails(CRpDoc& document, const std::vector<CString>& reasons) {
        const CsPrinting printing(document, {});
        const CsRunResult filled = FillPages(document);
        EXPECT_FALSE(filled);
        TellRunFailure(filled.failure);
        // All reasons must be in one message. The ASSERT also guards the index below against an
        // empty list.
        ASSERT_EQ(prompts.messages.size(), 1u);
        for (const CString& reason : reasons)
            EXPECT_THAT(prompts.messages[0], HasText(reason));
        // The destructor expects no messages, so those checked here have to go.
        prompts.messages.clear();
    }

    LayoutBuilder host{root, "Rep2"};
    // Refers to a section of `host`, which must therefore be declared first.
    CoSekce& item = host.AddSection(enSectionKind::Item, 200);
};

TEST_F(Component, PrintsTheChosenSectionWithItsOwnFormulasInEveryForm) {
    // The picture that the form's formula File names. The host's File names one that does not
    // exist, so a picture is drawn only if the form's own formula is used.
    QImage(4, 4, QImage::Format_Mono).save(QString::fromStdString(root.Tisk("own.png")));
    SaveForm("part.rkv", [](LayoutBuilder& form, CoSekce& first) {
        const int file = form.AddFormula("File", "\"own.png\";");
        form.AddFormula("A", "\"own\";");
        form.AddFormula("B", "<:@A:> + <:Faktura.Cislo:>;");
        form.AddText(first, {0, 0, 800, -40}, "1 <:@A:> <:@B:>");
        CoSekce& second = form.AddSection(enSectionKind::Page, 100);
        form.AddField(second, {10, -20, 800, -60}, "@B");
        CoObraz& picture = form.Add(second, std::make_unique<CoObraz>(CRect(0, 0, 50, -50), form.Document()));
        picture.PictureSettings() = {.source = PictureSource::Item, .item = file};
        // Never printed, as the form's No is false. The host's No is true, so the text would show
        // up if the host's formula were taken.
        form.AddText(second, {0, -60, 800, -100}, "never").Condition() = {true,
                                                                          form.AddFormula("No", "1 > 2;")};
    });
    host.AddFormula("A", "\"host\";");
    host.AddFormula("No", "2 > 1;");
    host.AddFormula("File", "\"missing.png\";");
    host.AddField(item, {0, 0, 400, -40}, "@A");
    CoKomp& component = Place(host, item, "part.rkv");
    component.ComponentSettings() = {"part.rkv", 1, ComponentPageSource::Item, host.Item("Faktura.RelTpFak")};
    // Place loaded the component with other settings, so it is loaded again. The move then comes
    // after the loading, and the loaded objects have to follow it.
    component.LoadComponent();
    component.MoveTo(component.Pos() + CPoint{200, 0}, nullptr);
    EXPECT_EQ(component.GetDescription(), "Komponenta: part.rkv");

    for (const char* name : {"host.rkv", "host.xml"}) {
        ASSERT_TRUE(OnSaveDocument(host.Document(), root.Tisk(name)));
        const auto reopened = root.Open(root.Tisk(name), DocumentUse::HostRun);
        // The host's own A, No and File. The form's four formulas must not be counted among them.
        EXPECT_EQ(reopened->Formulas().GetSize(), 3);
        for (CRpDoc* document : {&host.Document(), reopened.get()}) {
            DrawingLog log;
            Print(*document, log);
            // The item chooses the section: the first for FV-001, with its text of three parts,
            // and the second for FV-002, with a field and the picture. "host" is the host's own A,
            // "own" that of the form.
            EXPECT_THAT(log.Strings(), ElementsAre("host", "1 own ownFV-001", "host", "ownFV-002"));
            ASSERT_EQ(log.pictures.size(), 1U);
            // The component starts at 100 + 200 = 300 layout units and the host's field at 0. A
            // distance of 1500 in the log is thus five to a unit.
            EXPECT_NEAR(log.pictures[0].rect.left - log.texts[0].placement.origin.x, 1500, 1);
        }
    }
}

TEST_F(Component, ItsChartsAndCodesReadTheRightItems) {
    SaveForm("part.rkv", [&](LayoutBuilder& form, CoSekce& page) {
        CoGraf& chart = form.Add(page, std::make_unique<CoGraf>(CRect(0, 0, 500, -100), form.Document()));
        // Names a section of the host, not of the form, so the chart gathers its values from the
        // host's records.
        chart.ChartSettings().dataSection = item.Settings().caption;
        chart.FieldY().SetItem(form.AddFormula("A", "<:Faktura.ID:> * 7;"));
        chart.FieldY().SetSumType(enSumType::Sum);
        CoQRcode& code = form.Add(page, std::make_unique<CoQRcode>(CRect(0, 0, 99, -99), form.Document()));
        code.TextSettings().hasFields = true;
        code.QrValues().SetData("AM", "<:@A:>");
    });
    host.AddFormula("A", "1;");
    CoKomp& component = Place(host, item, "part.rkv");
    Printed(host.Document());

    const ClObj& objects = *component.GetChosenObjects();
    // The form's A is the ID times 7, so IDs 1 and 3 give 7 and 21. The host's A would give 1 for
    // both.
    EXPECT_THAT(dynamic_cast<CoGraf&>(objects[0]).Series().values, ElementsAre(7, 21));
    // The form's formula gets the component's id in its name, which keeps it apart from the host's
    // A. The code's text must be rewritten to match.
    EXPECT_EQ(dynamic_cast<CoQRcode&>(objects[1]).QrValues().GetData("AM"),
              "<:@A_Komp_" + std::to_string(component.GetId()) + ":>");
}

TEST_F(Component, OtherObjectsKeepTheirItemsWhenItIsReloadedCopiedOrDeleted) {
    SaveForm("part.rkv", [](LayoutBuilder& form, CoSekce& page) {
        form.AddFormula("Own", "\"own\";");
        // The "@" is part of the name, hence the two in the field's "@@Shared".
        form.AddFormula("@Shared", "\"shared\";");
        form.AddField(page, {0, 0, 400, -40}, "@@Shared");
    });
    CoKomp& first = Place(host, item, "part.rkv");
    // Added after the component's items, so it would be the one to suffer if a reload or a
    // deletion shifted those behind them.
    host.AddFormula("Later", "\"later\";");
    host.AddField(item, {0, 0, 400, -40}, "@Later");
    // A field of the host that uses a formula which came with the component.
    const CoField& borrowing = host.AddField(item, {0, 0, 400, -40}, "@Own");
    host.Add(item, first.Clone());
    // Taken after the copy was added; loading the first again must replace its items, not add
    // more.
    const int itemCount = host.Document().Items().GetSize();
    first.LoadComponent();
    EXPECT_EQ(host.Document().Items().GetSize(), itemCount);
    EXPECT_THAT(Printed(host.Document()),
                ElementsAre("shared", "later", "own", "shared", "shared", "later", "own", "shared"));

    host.Document().Layout().DeleteObject(borrowing);
    host.Document().Layout().DeleteObject(first);
    // The copy still prints "shared" although the component it was cloned from is gone.
    EXPECT_THAT(Printed(host.Document()), ElementsAre("later", "shared", "later", "shared"));
    // Nothing changes between the two saved states, so the undo must bring back a layout that
    // prints the same.
    host.Document().SaveUndo("a");
    host.Document().SaveUndo("b");
    host.Document().History().Undo();
    EXPECT_THAT(Printed(host.Document()), ElementsAre("later", "shared", "later", "shared"));
}

TEST_F(Component, ComponentsNestButNeverInACircle) {
    const auto saveLink = [&](const char* name, const char* word, const char* next) {
        SaveForm(name, [&](LayoutBuilder& form, CoSekce& page) {
            // Each form prints its word and then the component `next`. That file may not exist yet
            // when the form is saved; the link is followed when the form is opened.
            form.AddFormula("Word", CString('"') + word + "\";");
            form.AddField(page, {0, 0, 400, -40}, "@Word");
            Place(form, page, next);
        });
    };
    saveLink("a.rkv", "a", "b.rkv");
    // Written in capitals on purpose: the circle must be found although the file is named "a.rkv".
    saveLink("b.rkv", "b", "A.RKV");
    saveLink("self.rkv", "self", "self.rkv");
    Place(host, item, "a.rkv");
    // The third link leads back to the first form and prints an error mark instead of going round
    // again.
    EXPECT_THAT(PrintedInDesigner(), ElementsAre("a", "b", "Chyba(:1:)"));
    EXPECT_THAT(Printed(*root.Open(root.Tisk("self.rkv"), DocumentUse::Designer, "1")),
                ElementsAre("self", "Chyba(:1:)"));
    ExpectRunFails(*root.OpenForRun(host.Document(), "1"),
                   {u8"A.RKV nelze načíst: sestava vkládá sama sebe."});
}

TEST_F(Component, OnlyAnExistingSectionOfAnExistingFormIsPrinted) {
    SaveForm("part.rkv", [](LayoutBuilder& form, CoSekce& page) {
        form.AddText(page, {0, 0, 400, -40}, "x");
    });
    // A layout built without the form kind. The file exists but cannot serve as a component.
    ASSERT_TRUE(OnSaveDocument(LayoutBuilder(root).Document(), root.Tisk("list.rkv")));
    for (const char* path : {"missing.xml", "", "list.rkv"})
        EXPECT_FALSE(Place(host, item, path).IsLoaded()) << path;
    // The form has one section, so 0 lies before it and 2 after it.
    for (const int page : {0, 2})
        Place(host, item, root.Tisk("part.rkv")).ComponentSettings().page = page;
    // Five components were placed, but three error marks come out: one for each that was not
    // loaded. The two with a wrong section number print nothing.
    EXPECT_EQ(PrintedInDesigner(), std::vector<std::string>(3, "Chyba(:1:)"));
    ExpectRunFails(*root.OpenForRun(host.Document(), "1"),
                   {u8"Komponentu missing.xml nelze načíst: soubor nebyl nalezen.",
                    u8"Komponentu  nelze načíst: soubor nebyl nalezen.",
                    u8"list.rkv nelze načíst: sestava není formulář."});

    // The user's own copy comes first.
    GetHostEnvironment().editTiskDir = root.Folder() / "Edit";
    // A proper form under the name of the unfit "list.rkv". It is found before the one in the
    // sample folder, so that component now loads and prints the "x" which was not printed before.
    WriteBytes(root.Folder() / "Edit/list.rkv", ReadBytes(root.Tisk("part.rkv")));
    ExpectRunFails(*root.OpenForRun(host.Document(), "1"), {"missing.xml"});
    EXPECT_THAT(PrintedInDesigner(), Contains("x"));
}

} // namespace
} // namespace kavina::test
