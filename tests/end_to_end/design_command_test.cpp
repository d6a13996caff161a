/*
 * Drives the designer through real mouse and key events on a desktop, and judges it by the layouts
 * it saves, by screenshots and by exported PDF pages. The fixture writes small layouts or adapts
 * samples, and a DesignerProgram opens one of them. Its clicks and drags are given in layout
 * units, tenths of a millimetre from the top left of the sections, so their targets follow from
 * the rectangles written before. Save returns what the edits so far have made of the layout, so
 * the expected numbers depend on the order of the steps. Objects move and grow in steps of 25
 * units, and Eventually repeats a look at the screen until a delayed change shows.
 */
#include "end_to_end/support/designer_program.h"
#include "output/support/pdf_judges.h"

#include <gmock/gmock.h>

#include <set>

namespace kavina::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A text object as a layout stores it. Vertical positions are negative below the top of the
// section: {100, 50, 300, 50} becomes l=100 t=-50 r=400 b=-100. The source is put in first and
// unescaped, so it must hold no special characters of XML and no marker such as %2, which the next
// arg() would fill.
std::string Text(int id, const std::string& source, QRect rect) {
    return QStringLiteral(
               R"(<oText strData="%1" fontH="100"><oObj ID="%2"><pos l="%3" t="%4" r="%5" b="%6"/></oObj></oText>)")
        .arg(QString::fromStdString(source))
        .arg(id)
        .arg(rect.x())
        .arg(-rect.y())
        .arg(rect.x() + rect.width())
        .arg(-rect.y() - rect.height())
        .toStdString();
}

// A section and the strip of 15 units below it: a height of 400 gives t=-415 and b=-400, and the
// next section starts at 415. The caption is stored with two spaces behind it, which text that
// refers to it or replaces it must repeat. The objects go in last, so that a percent sign in them
// is not taken for a marker.
std::string Section(int kind, const std::string& caption, int height, const std::string& objects = {}) {
    return QStringLiteral(
               R"(<oSekce strPopis="%1  " nKod="%2"><oObj ID="%2" Shape="6"><pos r="1800" t="%3" b="%4"/></oObj>
                             <lObj>%5</lObj></oSekce>)")
        .arg(QString::fromStdString(caption))
        .arg(kind)
        .arg(-height - 15)
        .arg(-height)
        .arg(QString::fromStdString(objects))
        .toStdString();
}

class DesignCommandSlow : public testing::Test {
protected:
    /// On the monthly sales, 180 mm wide within margins of 15 mm. The sections are 400, 100 and 300 high, and
    /// start at 0, 415 and 530.
    std::string WriteLayout(const std::string& name, const std::string& header = {},
                            const std::string& item = {}) {
        // The paper is 2100 wide, and two margins of 150 leave the 1800 that sizecx and the
        // sections state.
        WriteBytes(
            samples.Layout(name),
            R"(<rkv:Report xmlns:rkv="http://brelandix.example/schema/Report.xsd">
<RpDoc verze="9" GroupCount="5" Dilu="1" sizecx="1800" DolniOkraj="150" HorniOkraj="150" LevyOkraj="150"
       PravyOkraj="150" StrSirka="2100" StrVyska="2970" StrFormat="1" StitPrvni="1" StitX="1" StitY="1" Kopie="1"
       recID="4" )" +
                std::string(DesignerProgram::kPaperAttribute) +
                R"(><FontList><Font FaceName="Arial" Height="100" Weight="400" CharSet="238"/></FontList><lSekce>)" +
                Section(1, "Hlavička sestavy", 400, header) + Section(3, "Položka", 100, item) +
                Section(5, "Patička sestavy", 300) + "</lSekce></RpDoc></rkv:Report>");
        return samples.Layout(name);
    }

    // Three texts in the first section that do not touch: Alfa covers 100 to 400 across and 50 to
    // 100 down, Beta 600 to 800 and 125 to 200, Gama 1000 to 1400 and 25 to 75.
    std::string WriteTexts() {
        return WriteLayout("texts", Text(11, "Alfa", {100, 50, 300, 50}) +
                                        Text(12, "Beta", {600, 125, 200, 75}) +
                                        Text(13, "Gama", {1000, 25, 400, 50}));
    }

    // Gives the sample the same paper attribute as WriteLayout does. The sample must still hold
    // the paper colour that is replaced here.
    std::string Sample(const std::string& name) {
        samples.Edit(name, R"(paperColor="16777215")", DesignerProgram::kPaperAttribute);
        return samples.Layout(name);
    }

    // Positive steps enlarge. From full size, -3 steps lead to 50 % and 8 steps to 350 %.
    void Zoom(const DesignerProgram& designer, int steps) {
        desktop.Wheel(designer.FindPaper().center(), -steps, "ctrl");
    }

    // Declared before the desktop and so destroyed after it: the layouts outlast the desktop on
    // which they are open.
    SampleRoot samples;
    Desktop desktop;
};

TEST_F(DesignCommandSlow, TheMouseAndTheKeysEditTheLayout) {
    DesignerProgram designer(desktop, WriteTexts());
    // Alfa and Beta are selected together, and two steps down take their tops from 50 to 100 and
    // from 125 to 175.
    designer.Click({210, 70});
    designer.Click({710, 160}, "ctrl");
    desktop.Key("Down Down");
    // The first band touches two texts; the second holds only one of the two that it touches.
    designer.Drag({1600, 350}, {710, 50});
    // The first band, drawn from right to left, has selected Beta and Gama by touch, so both go to
    // the right, to 625 and 1025.
    desktop.Key("Right");
    designer.Drag({50, 20}, {710, 330}, "shift");
    // The second band, drawn from left to right, has selected Alfa alone, which grows from 300 to
    // 325 in width. Tab goes on to Beta, which grows from 75 to 100 in height.
    desktop.Key("shift+Right Tab shift+Down");
    SavedLayout saved = designer.Save();
    EXPECT_EQ(saved["Alfa"].rect, QRect(100, 100, 325, 50));
    EXPECT_EQ(saved["Beta"].rect, QRect(625, 175, 200, 100));
    EXPECT_EQ(saved["Gama"].rect, QRect(1025, 25, 400, 50));

    // Beta now ends at (825, 275), and its corner is pulled by 135 and 60. In steps of 25 that
    // makes 125 and 50, hence 325 by 150.
    designer.Drag({825, 275}, {960, 335});
    designer.Click({1600, 350});
    // With Ctrl the drag leaves Alfa in place and moves a copy by 100 and 345. Its top comes to
    // 445, which is 30 below the start of the second section at 415, and so to 25 there.
    designer.Drag({210, 110}, {310, 455}, "ctrl");
    // The strip below the second section lies from 515 to 530. Pulling it down by 127 makes the
    // section 227 high: heights do not keep to the steps of 25.
    designer.Drag({900, 522}, {900, 649});
    saved = designer.Save();
    EXPECT_EQ(saved["Beta"].rect, QRect(625, 175, 325, 150));
    EXPECT_EQ(saved["Alfa"].rect, QRect(100, 100, 325, 50));
    ASSERT_EQ(saved.objects.size(), 4);
    EXPECT_EQ(saved.objects.back().section, 1);
    EXPECT_EQ(saved.objects.back().rect, QRect(200, 25, 325, 50));
    EXPECT_THAT(saved.sectionHeights, ElementsAre(400, 227, 300));

    // Esc takes back the logo that hangs at the mouse, so the undo is that of the band.
    designer.Key("alt+v l");
    desktop.MoveMouse(designer.ToScreen({500, 700}));
    designer.Key("Escape ctrl+z");
    saved = designer.Save();
    EXPECT_EQ(saved.objects.size(), 4);
    EXPECT_THAT(saved.sectionHeights, ElementsAre(400, 100, 300));
    designer.Quit();
}

TEST_F(DesignCommandSlow, ADragToTheEdgeScrollsAndTheZoomAndTheStripSurviveARestart) {
    const std::string layout = WriteTexts();
    QRect paper;
    {
        DesignerProgram designer(desktop, layout);
        // The splitter is 7 pixels to the left of the paper. Pulled 60 pixels to the right, it
        // leaves the paper starting at 67 from its old place.
        const QPoint splitter = designer.ToScreen({0, 300}) - QPoint(7, 0);
        desktop.Drag(splitter, splitter + QPoint(60, 0));
        Zoom(designer, 8);
        designer.LocatePaper(350);
        paper = designer.FindPaper();
        EXPECT_EQ(paper.left(), splitter.x() + 67);

        // Held beyond the corner of the window, it goes on to the end of the layout.
        desktop.MoveMouse(designer.ToScreen({210, 60}));
        // The button stays down until the mouseup below, so the scrolling and the search for the
        // paper all happen within one drag.
        desktop.Xdotool({"mousedown", "1", "mousemove_relative", "100", "100"});
        desktop.MoveMouse({1599, 999});
        EXPECT_TRUE(Eventually([&] { return designer.FindPaper().right() < paper.right() - 10; }));
        // The layout ends at 1800 across and 830 down, which is the third section's start at 530
        // and its height of 300. After the scrolling, positions are reckoned from that end.
        designer.LocatePaperByEnd(350, {1800, 830});
        // Alfa was taken 110 from its left and 10 from its top, so it is dropped at (1400, 665).
        // That is 135 below the start of the third section, and 125 in steps of 25.
        desktop.MoveMouse(designer.ToScreen({1510, 675}));
        desktop.Xdotool({"mouseup", "1"});
        const SavedLayout saved = designer.Save();
        EXPECT_EQ(saved["Alfa"].section, 2);
        EXPECT_EQ(saved["Alfa"].rect, QRect(1400, 125, 300, 50));
        designer.Quit();
    }
    DesignerProgram again(desktop, layout);
    // The window cuts off the enlarged paper, so the size that shows depends on the zoom as well
    // as on the width of the strip.
    EXPECT_EQ(again.FindPaper().size(), paper.size());
}

TEST_F(DesignCommandSlow, FourPanesSurviveDeletingASectionAndUndoDuringADrag) {
    DesignerProgram designer(desktop, WriteTexts());
    const QRect onePane = designer.FindPaper();
    designer.Click({210, 70});
    designer.Key("alt+v c ctrl+shift+p a b c Return");
    // The panes come and go only once the menu has closed, and until then a key would reach a pane that
    // is about to go: so each change of panes is waited for before the next key.
    desktop.Key("alt+o r");
    EXPECT_TRUE(Eventually([&] { return designer.FindPaper().height() > 2 * onePane.height(); }));
    desktop.Key("ctrl+a F6 ctrl+a F6 ctrl+a F6 ctrl+a F6");
    designer.CatchUp();
    EXPECT_GT(designer.FindPaper().height(), 2 * onePane.height());
    desktop.Screenshot("designer-split");

    // Saved first, the layout is changed again only by deleting the section, which Save then waits for: a key
    // sent while the menus are closing would be lost.
    designer.Save();
    // The point lies in the strip from 400 to 415, which belongs to the first section, the one
    // that holds the three texts.
    designer.Click({500, 407});
    desktop.Key("alt+b s s");
    SavedLayout saved = designer.Save();
    EXPECT_THAT(saved.sectionHeights, ElementsAre(50, 100, 300));
    EXPECT_THAT(saved.objects, testing::IsEmpty());
    designer.Key("ctrl+z ctrl+y ctrl+z");

    // Alfa is in the middle of a drag when the undo arrives, and the mouse moves on before the
    // button is released. Neither the drag nor the undo may leave a trace: Alfa is expected at its
    // first place, with the sections at their first heights.
    desktop.MoveMouse(designer.ToScreen({210, 70}));
    desktop.Xdotool({"mousedown", "1", "mousemove_relative", "60", "40"});
    desktop.Key("ctrl+z");
    desktop.Xdotool({"mousemove_relative", "30", "10", "mouseup", "1"});
    desktop.Key("F6 alt+o r");
    EXPECT_TRUE(Eventually([&] { return designer.FindPaper() == onePane; }));
    designer.CatchUp();
    EXPECT_EQ(designer.FindPaper(), onePane);
    saved = designer.Save();
    EXPECT_THAT(saved.sectionHeights, ElementsAre(400, 100, 300));
    EXPECT_EQ(saved["Alfa"].rect, QRect(100, 50, 300, 50));
    designer.Quit();
}

TEST_F(DesignCommandSlow, ACaptionHasATipAndAMenuAndASplitBoxAddsAPane) {
    DesignerProgram designer(desktop, WriteTexts());
    const QRect onePane = designer.FindPaper();
    // The point is left of the paper, beside the second section, which reaches from 415 to 515.
    // The picture of its surroundings is taken before the mouse comes near, so that a tip makes a
    // difference.
    const QPoint caption = designer.ToScreen({-200, 470});
    const QRect strip(caption - QPoint(70, 30), QSize(100, 60));
    const QImage plain = desktop.Screenshot().copy(strip);
    desktop.MoveMouse(caption);
    EXPECT_TRUE(Eventually([&] { return desktop.Screenshot().copy(strip) != plain; }));

    // A spot to the lower right of the click, where the menu opens. It is pictured with the tip
    // already showing, so that the tip cannot pass for the menu.
    const QRect underMenu(caption + QPoint(100, 60), QSize(20, 20));
    const QImage paper = desktop.Screenshot("designer-tip").copy(underMenu);
    desktop.Click(caption, {}, Desktop::Button::Right);
    ASSERT_TRUE(Eventually([&] { return desktop.Screenshot("designer-menu").copy(underMenu) != paper; }));
    designer.Key("l");
    EXPECT_THAT(designer.Save().sectionHeights, ElementsAre(400, 100, 50, 300));
    designer.Key("ctrl+z");

    const QRect window = desktop.Geometry(desktop.WaitForWindow("texts.xml"));
    const QPoint box(window.right() - 7, onePane.top() - 26);
    const QPoint bar(window.center().x(), box.y() + 400);
    desktop.Drag(box, {box.x(), bar.y()});
    EXPECT_TRUE(Eventually([&] { return designer.FindPaper().bottom() > bar.y(); }));
    // Pulling the bar out at the bottom of the window closes the second pane, and the paper must
    // then lie exactly as before the split.
    desktop.Drag(bar + QPoint(0, 2), {bar.x(), window.bottom()});
    EXPECT_TRUE(Eventually([&] { return designer.FindPaper() == onePane; }));
    designer.Save();
    designer.Quit();
}

TEST_F(DesignCommandSlow, ADamagedLayoutGivesAMessageAndTheProgramGoesOn) {
    WriteBytes(samples.Layout("damaged"), ReadBytes(samples.Layout("sales")).substr(0, 2000));
    BackgroundProgram program = desktop.Start({HostProgram(), "design", samples.Layout("damaged")});
    // The newest window is the message, for as long as it is there.
    const auto showsMessage = [&] {
        return desktop.Title(desktop.WaitForWindow("Kavina Report")) == "Kavina Report";
    };
    ASSERT_TRUE(Eventually(showsMessage));
    desktop.Screenshot("designer-damaged");
    desktop.Key("Return");
    desktop.WaitForWindow("Návrhář sestav");
    EXPECT_FALSE(showsMessage());
    desktop.Key("alt+s k");
    EXPECT_EQ(program.Wait().exitCode, 0);
}

TEST_F(DesignCommandSlow, ThePreviewShowsUnsavedEditsAndLeavesThemAsTheyWere) {
    DesignerProgram designer(
        desktop, WriteLayout("filled", R"(<oRamec nPositionSpodek="-200" vSekciPopis="Hlavička sestavy  ">
        <oObj ID="9" Brush="1"><pos l="100" t="-100" r="700" b="-200"/><brush Color="255"/></oObj></oRamec>)"));
    // The bounds of all pure red on the screen, the fill of the frame. Looking at every second
    // pixel is enough for an area this large. Without any red the result is a null rectangle,
    // whose height does not exceed its width, so a preview that is still empty does not pass
    // below.
    const auto findRed = [&] {
        const QImage screen = desktop.Screenshot().convertToFormat(QImage::Format_RGB32);
        QRect red;
        for (int y = 0; y < screen.height(); y += 2)
            for (int x = 0; x < screen.width(); x += 2)
                if (screen.pixel(x, y) == qRgb(255, 0, 0))
                    red |= QRect(x, y, 1, 1);
        return red;
    };
    designer.Click({400, 150});
    // The corner at (700, 200) goes to (300, 375), which turns the frame from 600 by 100 into 200
    // by 275. Only the unsaved frame is higher than it is wide, and that is how the preview is
    // told from one of the file.
    designer.Drag({700, 200}, {310, 385});
    ASSERT_TRUE(designer.WaitUntilModified());
    designer.FindPaper();
    const QRect edited = findRed();
    desktop.Key("alt+s h");
    EXPECT_TRUE(Eventually([&] {
        const QRect shown = findRed();
        return shown != edited && shown.height() > shown.width();
    }));
    desktop.Screenshot("designer-preview");
    desktop.Key("Escape");
    EXPECT_TRUE(Eventually([&] { return findRed() == edited; }));
    desktop.Key("Right");
    EXPECT_EQ(designer.Save()["oRamec"].rect, QRect(125, 100, 200, 275));
    designer.Quit();
}

TEST_F(DesignCommandSlow, APreviewStartsTheDesignerOnItsOwnRecord) {
    constexpr QRgb kInvoiceBrown = 0xFF5B3A29;
    // The page with the logo and the stamp, which the host lends to the designer too.
    const auto showPage = [&](const Desktop::Window& window) {
        // Leaves out the borders of the window, where preview and designer differ, and keeps the
        // page for comparison.
        const QImage page = desktop.Screenshot().copy(desktop.Geometry(window).adjusted(100, 100, -100, -40));
        return page.convertToFormat(QImage::Format_RGB32);
    };
    BackgroundProgram preview =
        desktop.Start({HostProgram(), "preview", samples.Layout("invoice"), "--id", "2"});
    const Desktop::Window previewWindow = desktop.WaitForWindow("invoice");
    QImage page;
    ASSERT_TRUE(Eventually([&] {
        // The page counts as drawn when two pictures in a row are equal and show the brown of the
        // invoice. In the first round the earlier picture is null, so at least two are taken.
        const QImage before = std::exchange(page, showPage(previewWindow));
        // A pixel of RGB32 takes four bytes and its rows have no padding, so the image can be read
        // as one run of QRgb. The alpha is 0xFF throughout, as in the constant.
        const std::span pixels(reinterpret_cast<const QRgb*>(page.constBits()), page.width() * page.height());
        return page == before && std::ranges::count(pixels, kInvoiceBrown) > 0;
    }));

    desktop.Key("alt+r");
    const Desktop::Window designerWindow = desktop.WaitForWindow("invoice.xml");
    desktop.Key("alt+s h");
    EXPECT_TRUE(Eventually([&] { return showPage(designerWindow) == page; }));
    desktop.Screenshot("designer-handed-over");
    desktop.Key("Escape alt+s k");
    EXPECT_TRUE(desktop.WaitUntilClosed("Návrhář sestav"));
}

TEST_F(DesignCommandSlow, AReportIsPutTogetherFromAnotherDesignersObjectsAndExported) {
    const std::string layout = WriteLayout("built");
    {
        // This designer stays open until the paste is done, because under X11 the clipboard's
        // content comes from the program that copied it.
        DesignerProgram source(desktop, Sample("sales"));
        source.Click({600, 50});
        source.Click({300, 300}, "ctrl");
        desktop.Key("ctrl+c");

        DesignerProgram designer(desktop, layout);
        desktop.Key("ctrl+v");
        ASSERT_TRUE(designer.WaitUntilModified());
        designer.Click({1700, 700});
        designer.Drag({610, 60}, {810, 160});
        // Takes the month from the first section into the second, which starts at 415, so that it
        // is printed once for every record.
        designer.Drag({310, 300}, {310, 460});
        designer.Click({810, 160}, "ctrl");
        designer.Key("ctrl+Left ctrl+b alt+v r");
        // The frame starts in the first section and ends in the second. Its sides are therefore
        // looked for in both, at 100 and at 425.
        designer.Drag({210, 60}, {1410, 500});
        designer.Key("alt+v a");
        designer.Drag({210, 590}, {1410, 590});
        designer.Key("alt+v l");
        desktop.MoveMouse(designer.ToScreen({1400, 100}));
        designer.Click({1460, 110});
        designer.Save();
        desktop.Screenshot("designer-built");
        designer.Quit();
    }
    DesignerProgram(desktop, layout).Quit();

    const SavedLayout saved(layout);
    const SavedObject& title = saved["Přehled tržeb"];
    const SavedObject& month = saved["Trzby.Mesic"];
    EXPECT_EQ(month.section, 1);
    EXPECT_EQ(month.rect.left(), title.rect.left());
    EXPECT_EQ(saved["oLogo"].rect, QRect(1450, 100, 300, 200));
    // Two pasted objects, a frame, a line and a logo: each needs an ID of its own, although the
    // pasted ones bring theirs from another layout.
    std::set<int> ids;
    for (const SavedObject& object : saved.objects)
        EXPECT_TRUE(ids.insert(object.id).second);
    EXPECT_EQ(ids.size(), 5);

    constexpr int kMargin = 150;
    const std::string pdf = samples.Export("built");
    const std::vector<PdfWord> words = PdfWords(pdf, 1);
    const auto expectAt = [&](const std::string& text, QRect box) {
        const auto word = std::ranges::find(words, text, &PdfWord::text);
        ASSERT_NE(word, words.end()) << text;
        // A point is 1/72 inch and an inch has 254 units, so 72 points make 254 units. The margin
        // is added because the PDF counts from the edge of the paper.
        const double unitsPerPoint = 254 / 72.0;
        EXPECT_NEAR(word->left * unitsPerPoint, kMargin + box.left(), 5) << text;
        EXPECT_NEAR(word->top * unitsPerPoint, kMargin + box.top(), 10) << text;
    };
    expectAt("Přehled", title.rect);
    const std::vector<std::string> months = samples.Query("SELECT Mesic FROM Trzby ORDER BY ID");
    // The strips of 15 units exist only in the designer. In print the first record starts right at
    // the header's height, each one adds the height of its section, and after the loop top is
    // where the footer starts.
    int top = saved.sectionHeights[0];
    for (const std::string& name : months) {
        expectAt(name, month.rect.translated(0, top));
        top += saved.sectionHeights[1];
    }
    EXPECT_THAT(OutputOf({"pdffonts", pdf}),
                testing::AllOf(HasSubstr("Bold"), testing::Not(HasSubstr("Regular"))));

    const QImage page = RenderPdfPage(pdf);
    const auto isInked = [&](int x, int y) {
        // Takes the unit of the layout for the pixel of the rendered page, and looks at 5 by 5 of
        // them, so that a thin line may lie a little off.
        const QImage spot = page.copy(kMargin + x - 2, kMargin + y - 2, 5, 5);
        QImage blank = spot;
        blank.fill(Qt::white);
        return spot != blank;
    };
    EXPECT_TRUE(isInked(1300, 50));
    for (const int x : {200, 1400})
        for (const int y : {100, 425})
            EXPECT_TRUE(isInked(x, y)) << x << ' ' << y;
    EXPECT_TRUE(isInked(1300, top + 50));
    EXPECT_FALSE(isInked(1300, 300));
}

TEST_F(DesignCommandSlow, EveryKindOfLayoutIsShownAtItsSizeAtEachZoom) {
    WriteLayout("form", Text(11, "Formulář", {100, 100, 400, 50}));
    samples.Edit("form", "<RpDoc ", R"(<RpDoc TypSestavy="1" )");
    samples.Edit("form", R"(Hlavička sestavy  " nKod="1")", R"(Strana 1  " nKod="8")");
    // Puts back the colour that Sample replaces in the loop below, since this layout was written
    // with the paper attribute already in it.
    samples.Edit("form", DesignerProgram::kPaperAttribute, R"(paperColor="16777215")");
    for (const std::string name : {"invoice", "form", "envelope", "labels"}) {
        DesignerProgram designer(desktop, Sample(name));
        const QRect atFullSize = designer.FindPaper();
        desktop.Screenshot("designer-" + name + "-100");
        Zoom(designer, -3);
        EXPECT_NEAR(designer.FindPaper().width(), atFullSize.width() / 2, 3);
        desktop.Screenshot("designer-" + name + "-50");
        // Three steps make up for the reduction and eight go on to 350 %. The -8 that follows
        // returns to full size, with which the paper's top is compared once the rulers are gone.
        Zoom(designer, 11);
        designer.FindPaper();
        desktop.Screenshot("designer-" + name + "-350");
        Zoom(designer, -8);
        desktop.Key("p");
        EXPECT_TRUE(Eventually([&] { return designer.FindPaper().top() < atFullSize.top(); }));
        desktop.Screenshot("designer-" + name + "-no-rulers");
        designer.Quit();
    }
    DesignerProgram scaled(desktop, Sample("sales"), {{"QT_SCALE_FACTOR", "2"}});
    desktop.Screenshot("designer-scaled");
}

} // namespace
} // namespace kavina::test
