/*
 * Drives the property sheet of layout objects through its widgets and checks what the objects, the
 * layout's XML, the undo history and the recorded prompts hold afterwards. The fixture's helpers
 * build objects with contents that are easily disturbed; a test then passes a selection and a
 * driver lambda to Edit or Apply. Drivers given to Apply leave the final OK to it, while those
 * given to Edit close the sheet themselves or leave it unconfirmed. Messages pile up in the shared
 * prompts, so a test that counts them over several sheets either clears them before each one or
 * expects none at all.
 */
#include "designer/support/sheet_fixture.h"
#include "engine/model/layout_properties.h"
#include "engine/model/undo.h"
#include "objects/barcode/barcode.h"
#include "objects/chart/chart.h"
#include "objects/component/component.h"
#include "objects/field/value_list.h"
#include "objects/picture/logo.h"
#include "objects/picture/picture.h"
#include "objects/qr/qr_code.h"
#include "widgets/dialogs/paged_dialog.h"
#include "widgets/support/layout_check.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace kavina::test {
namespace {

using testing::ElementsAre;

class ObjectSheetTest : public SheetTest {
protected:
    // Works on a copy of the current LOGFONT, so the weight, rotation and other members stay as
    // they were. Heights are in tenths of a point: a size typed as 20 is stored as 200.
    static void SetFont(CoText& text, const CString& face, int height) {
        LOGFONT font = text.GetLogFont();
        font.lfFaceName = face;
        font.lfHeight = height;
        text.SetLogFont(font);
    }

    // The source mixes a font tag, a bold tag round a field reference and an escaped less-than
    // sign, so a sheet that rewrote the markup would show up in the XML. The height of 105 is 10.5
    // points, which rounding to whole points would lose.
    CoText& AddFormattedText() {
        CoText& text = builder.AddText(Section(0), {0, 0, 900, -50},
                                       u8R"(<font color="red">Číslo</font> <b><:Faktura.Cislo:></b> &lt;1)");
        text.TextSettings().formatted = text.TextSettings().hasTags = true;
        SetFont(text, "Nainstalovane Neni", 105);
        return text;
    }

    // The keys 0, 1, 7, 3 are out of order and just two entries have a third member, so a list
    // page that sorted the rows or filled in the missing member would change the XML.
    CoField& AddListField() {
        CoField& field = AddCodeField();
        field.Format().list.enabled = true;
        field.SetValueList({{{0, "nic"}, {1, u8"jiný"}, {7, "sedm", "Dobropis"}, {3, u8"tři", "Faktura"}}});
        field.SetSampleContent();
        return field;
    }

    // The key has to suit the type: callers pair Payment with ACC and PayBySquare with a PBS_ key.
    CoQRcode& AddCode(enQrType type, const CString& key) {
        CoQRcode& code = Add<CoQRcode>();
        code.SetQrType(type);
        code.QrValues().SetData(key, "123");
        code.SetSampleContent();
        return code;
    }

    // A chart names its data section by caption, not by pointer, so the caption is stored before
    // the fields are bound to that section.
    CoGraf& AddChart(ChartType type) {
        CoGraf& chart = Add<CoGraf>();
        chart.ChartSettings().type = type;
        chart.ChartSettings().dataSection = Section(1).Settings().caption;
        chart.BindFieldsToSection();
        chart.FitToSection();
        return chart;
    }
};

// One bad count gives one message, as the edit is left, and none when the sheet is cancelled.
TEST_F(ObjectSheetTest, ACountOfCellsIsCheckedAsItsEditIsLeft) {
    // Types a count of 0, leaves the edit in the given way, cancels the sheet and returns the
    // messages of that one run. "Storno" matches neither branch, so there the cancel button itself
    // is what leaves the edit. The comparison goes through std::string because two const char
    // pointers would be compared by address.
    const auto leave = [&](const char* how) {
        prompts.messages.clear();
        Edit({&Text("A")}, [&](QWidget& sheet) {
            ChooseTab(sheet, u8"Písmo");
            test::Click(sheet, u8"Do okének");
            Type(sheet, u8"délka/výplň", "0");
            if (how == std::string("Tab")) {
                test::Press(sheet, "Tab");
                test::Settle();
                EXPECT_TRUE(FindControl(sheet, u8"délka/výplň").hasFocus()) << "the focus comes back";
            } else if (how == std::string("another page")) {
                // The change of page is itself refused: the focus is still in the edit of the page
                // that was to be left.
                ChooseTab(sheet, "Text");
                test::Settle();
                EXPECT_TRUE(FindControl(sheet, u8"délka/výplň").hasFocus()) << "the page stays";
            }
            test::Click(sheet, "Storno");
        });
        return prompts.messages;
    };
    // ElementsAre with one matcher demands exactly one message, so the cancel that follows in the
    // same run must not add a second. The typed 0 lies just below the allowed 1 to 1000.
    EXPECT_THAT(leave("Tab"), ElementsAre(HasText(u8"od 1 do 1000")));
    EXPECT_THAT(leave("another page"), ElementsAre(HasText(u8"od 1 do 1000")));
    EXPECT_THAT(leave("Storno"), testing::IsEmpty()) << "cancelling says nothing of it";
}

// Confirms an untouched sheet for one object at a time. A page that normalises, rounds or reorders
// a value on its way through the widgets fails here under the name of its kind.
TEST_F(ObjectSheetTest, EveryKindShowsItsPagesAndOkAloneChangesNothing) {
    CoKod& barcode = Add<CoKod>();
    barcode.SetItem(builder.Item("Faktura.Cislo"));
    barcode.SetSampleContent();
    // The name is also part of the label given to the layout check, so it must be unique. The
    // first text holds a line break and the byte A0, a no-break space in the Windows code pages;
    // Qt's toPlainText turns such spaces into ordinary ones, so text read back that way would
    // differ from its source.
    const std::tuple<std::string, CoObj*, std::string> kinds[] = {
        {"text", &builder.AddText(Section(0), {0, 0, 900, -50}, "Faktura <:Faktura.Cislo:>\nje\xA0tu"),
         "Text|Písmo|Rámeček|Podmínka"},
        {"formatted", &AddFormattedText(), "Text|Písmo|Rámeček|Podmínka"},
        {"list", &AddListField(), "Pole|Formát|Písmo|Rámeček|Seznam|Podmínka"},
        {"amount", &builder.AddField(Section(1), {0, 0, 300, -50}, "Polozka.Kc"),
         "Pole|Formát|Písmo|Rámeček|Seznam|Podmínka"},
        {"sum", &builder.AddField(Section(2), {0, 0, 300, -50}, "Polozka.Kc", enSumType::Sum),
         "Součet|Formát|Písmo|Rámeček|Podmínka"},
        {"barcode", &barcode, "Pole|Čárový kód|Podmínka"},
        {"payment", &AddCode(enQrType::Payment, "ACC"), "Text|QR kód|Podmínka"},
        {"pay-by-square", &AddCode(enQrType::PayBySquare, "PBS_VS"), "Text|QR kód|Podmínka"},
        {"pie", &AddChart(ChartType::Pie), "Graf|Písmo|Podmínka"},
        {"columns", &AddChart(ChartType::TwoColumns), "Graf|Písmo|Podmínka"},
        {"frame", &builder.AddFrame(Section(0), {0, 0, 500, -50}, &Section(1)), "Rámeček"},
        {"line", &builder.AddLine(Section(0), {0, -10, 500, -10}), "Čára|Podmínka"},
        {"picture", &Add<CoObraz>(), "Obrázek|Podmínka"},
        {"component", &Add<CoKomp>(), "Komponenta|Podmínka"},
        {"logo", &Add<CoLogo>(), "Podmínka"},
        {"section", &Section(1), "Sekce"},
    };
    // The new objects are committed before the history starts, so that building them is not part
    // of what the sheets are judged by.
    view.Commit({});
    StartHistory();
    for (const auto& [name, object, tabs] : kinds) {
        SCOPED_TRACE(name);
        const std::string before = Xml();
        // The id counter is compared on its own, as it would tell of ids used up for objects that
        // are gone again by the time the sheet closes.
        const int nextId = document.Properties().selIDCounter;
        Apply({object}, [&](QWidget& sheet) {
            EXPECT_EQ(TabsOf(sheet), tabs);
            CheckLayout(sheet, "sheet-" + name);
        });
        EXPECT_EQ(Xml(), before);
        EXPECT_EQ(document.Properties().selIDCounter, nextId);
    }
    EXPECT_THAT(prompts.messages, ElementsAre());
}

// Covers mixed selections, where a page must tell values that differ from values the user set.
// Twelve kinds give 12 * 11 / 2 = 66 pairs.
TEST_F(ObjectSheetTest, OkOnAnyTwoKindsTogetherChangesNothing) {
    CoKod& barcode = Add<CoKod>();
    barcode.SetItem(builder.Item("Faktura.Cislo"));
    const std::pair<std::string, CoObj*> kinds[] = {
        {"text", &builder.AddText(Section(0), {0, 0, 900, -50}, "Faktura <:Faktura.Cislo:>")},
        {"formatted", &AddFormattedText()},
        {"list", &AddListField()},
        {"amount", &builder.AddField(Section(1), {0, 0, 300, -50}, "Polozka.Kc")},
        {"sum", &builder.AddField(Section(2), {0, 0, 300, -50}, "Polozka.Kc", enSumType::Sum)},
        {"barcode", &barcode},
        {"payment", &AddCode(enQrType::Payment, "ACC")},
        {"chart", &AddChart(ChartType::Pie)},
        {"frame", &builder.AddFrame(Section(0), {0, 0, 500, -50})},
        {"line", &builder.AddLine(Section(0), {0, -10, 500, -10})},
        {"picture", &Add<CoObraz>()},
        {"component", &Add<CoKomp>()},
    };
    // The last object's colours go to all, so they are made alike here.
    for (const auto& [name, object] : kinds) {
        object->Style().brush.lbColor = kSilver;
        object->Style().penColor = kBlack;
        // The cast also finds objects of classes derived from CoText. Their sample content and
        // pending fits are settled before the first XML is taken, so neither can turn up later as
        // a difference made by the sheet.
        if (auto* text = dynamic_cast<CoText*>(object)) {
            text->TextSettings().color = kBlack;
            text->SetSampleContent();
            text->ApplyPendingFits();
        }
    }
    view.Commit({});
    // Starting at first + 1 takes each pair once and in table order, so the later kind is the last
    // object of the selection.
    for (std::size_t first = 0; first < std::size(kinds); ++first) {
        for (std::size_t second = first + 1; second < std::size(kinds); ++second) {
            SCOPED_TRACE(kinds[first].first + " and " + kinds[second].first);
            // Taken afresh for each pair, so a change made by one pair is not reported again for
            // those that follow.
            const std::string before = Xml();
            Apply({kinds[first].second, kinds[second].second}, [](QWidget& sheet) {
                // Opening each page in turn catches one that writes values back merely because it
                // was shown.
                for (const QString& tab : QString::fromStdString(TabsOf(sheet)).split(u'|'))
                    ChooseTab(sheet, CString::FromQString(tab));
            });
            EXPECT_EQ(Xml(), before);
        }
    }
    EXPECT_THAT(prompts.messages, ElementsAre());
}

// A field and a text share just three pages. The field's own pages and the text's own page drop
// out, since the other object has no use for them.
TEST_F(ObjectSheetTest, ASelectionShowsOnlyThePagesThatNoObjectExcludes) {
    CoField& sum = builder.AddField(Section(2), {0, 0, 300, -50}, "Polozka.Kc", enSumType::Sum);
    CoField& count = builder.AddField(Section(2), {400, 0, 700, -50}, "Polozka.Kc", enSumType::Count);
    Apply({&Field("Polozka.Nazev"), &Text("A")},
          [](QWidget& sheet) { EXPECT_EQ(TabsOf(sheet), "Písmo|Rámeček|Podmínka"); });
    // Being common to both objects is not enough for a page: each of these fields shows "Součet"
    // when it is alone, yet the pair does not. With the page gone, the count cannot be turned into
    // a sum by the OK.
    Apply({&sum, &count}, [](QWidget& sheet) { EXPECT_EQ(TabsOf(sheet), "Formát|Písmo|Rámeček|Podmínka"); });
    EXPECT_EQ(count.GetSumType(), enSumType::Count);
}

TEST_F(ObjectSheetTest, ChangingTheSizeKeepsAllElseThatIsMixed) {
    SetFont(Text("B"), "Times New Roman", 200);
    SetFont(Text("A"), "Arial", 100);
    CsTextSettings& settings = Text("B").TextSettings();
    settings.alignment = TextAlignment::Right;
    settings.grows = settings.keepWhole = settings.forceBreak = true;
    Text("A").TextSettings().wordBreak = false;
    Text("B").Style().pen = PenWeight::Thick;
    Text("B").Condition() = {true, builder.Item("Faktura.ID")};
    // Gathers all that the size edit must leave alone. The tuple holds copies, not references, so
    // the result taken before the edit stays as it was while the objects change.
    const auto others = [&](const CString& source) {
        const CoText& text = Text(source);
        return std::tuple(text.TextSettings(), text.Style(), text.Condition(), text.GetLogFont().lfFaceName);
    };
    ExpectStep("editovat vlastnosti", [&] {
        const auto before = std::pair(others("A"), others("B"));
        Apply({&Text("A"), &Text("B")}, [](QWidget& sheet) {
            // "Písmo" comes last because the controls used next are on that page; the other two
            // are opened to show that a visit alone writes nothing.
            for (const char8_t* tab : {u8"Podmínka", u8"Rámeček", u8"Písmo"})
                ChooseTab(sheet, tab);
            // Sizes 10 and 20 differ, so the edit is empty, and the word break differs, so its box
            // is partially checked. Both states mean "mixed" and must not be written back as a
            // value.
            EXPECT_EQ(TextOf(FindControl(sheet, "Velikost")), "");
            EXPECT_EQ(Control<QCheckBox>(sheet, "Zalamovat").checkState(), Qt::PartiallyChecked);
            Type(sheet, "Velikost", "20");
        });
        EXPECT_TRUE(std::pair(others("A"), others("B")) == before);
        EXPECT_EQ(Text("A").GetLogFont().lfHeight, 200);
        // The rectangle spans 600 by 100 units, with y falling down the page. A grows with its new
        // font, while B, which already had 200, keeps its width.
        EXPECT_EQ(Text("A").Pos(), CRect(100, -50, 700, -150));
        EXPECT_EQ(Text("B").Pos().Width(), 200);
    });
}

// The mode and the item of a condition are separate values: choosing the mode switches A on as
// well, while the two different items remain with their objects.
TEST_F(ObjectSheetTest, AChosenModeLeavesEachObjectItsOwnCondition) {
    Text("A").Condition() = {false, builder.Item("Faktura.ID")};
    Text("B").Condition() = {true, builder.Item("Faktura.Cislo")};
    Apply({&Text("A"), &Text("B")}, [](QWidget& sheet) {
        ChooseTab(sheet, u8"Podmínka");
        // FindControl throws when nothing carries the label, so the pair of checks shows that the
        // note on differing conditions appears just after the mode is chosen.
        EXPECT_THROW(FindControl(sheet, u8"...různé podmínky..."), std::exception);
        test::Click(sheet, u8"při splnění podmínky");
        EXPECT_NO_THROW(FindControl(sheet, u8"...různé podmínky..."));
    });
    EXPECT_EQ(Text("A").Condition(), (CsCondition{true, builder.Item("Faktura.ID")}));
    EXPECT_EQ(Text("B").Condition(), (CsCondition{true, builder.Item("Faktura.Cislo")}));
}

// Neither OK may get through without an item: the chooser answers with a message, the sheet with a
// question, and both stay open. Edit therefore returns false and the condition is as before.
TEST_F(ObjectSheetTest, TheConditionChooserBindsNothingUntilAnItemIsChosen) {
    const CsCondition none = Text("A").Condition();
    EXPECT_FALSE(Edit({&Text("A")}, [](QWidget& sheet) {
        ChooseTab(sheet, u8"Podmínka");
        test::Click(sheet, u8"při splnění podmínky");
        Open(sheet, u8"Podmínka", [](QWidget& chooser) {
            auto& tree = Shown<QTreeWidget>(chooser);
            // A Qt item view that gets the focus by keyboard makes its first item current if none
            // is. Being current must not count as being chosen, which the OK below puts to the
            // test.
            tree.setFocus(Qt::TabFocusReason);
            Settle();
            EXPECT_TRUE(tree.hasFocus());
            EXPECT_NO_THROW(FindControl(chooser, u8"Není vybrané žádné pole !"));
            test::Click(chooser, "OK");
            EXPECT_TRUE(chooser.isVisible());
        });
        test::Click(sheet, "OK");
        EXPECT_TRUE(sheet.isVisible());
    }));
    EXPECT_THAT(prompts.questions, ElementsAre(HasText(u8"Nebylo zadáno pole.")));
    EXPECT_THAT(prompts.messages, ElementsAre(HasText(u8"Není vybrané žádné pole !")));
    EXPECT_EQ(Text("A").Condition(), none);
}

TEST_F(ObjectSheetTest, TheFontAndFramePagesKeepTheirEditsInBounds) {
    // A weight of 300 is neither the normal 400 nor the bold 700, so the box cannot show it
    // exactly. It shows "tučné", and the weight must survive an OK as long as the user picks
    // nothing.
    constexpr int kLight = 300;
    LOGFONT light = Text("A").GetLogFont();
    light.lfWeight = kLight;
    Text("A").SetLogFont(light);
    Apply({&Text("A")}, [](QWidget& sheet) {
        ChooseTab(sheet, u8"Písmo");
        EXPECT_EQ(TextOf(FindControl(sheet, u8"Řez písma")), u8"tučné");
        test::Click(sheet, u8"Do okének");
        Type(sheet, u8"délka/výplň", "123");
        // The third digit does not get in, and the 12 that is left is also the count stored after
        // the OK.
        EXPECT_EQ(TextOf(FindControl(sheet, u8"délka/výplň")), "12");
        ChooseTab(sheet, u8"Rámeček");
        test::Click(sheet, u8"ovál");
        // Letters leave a radius edit empty once the focus moves on, instead of a text that would
        // have to be refused at the OK.
        for (const char* radius : {"x", "y"}) {
            Type(sheet, radius, "abc");
            test::Press(sheet, "Tab");
            EXPECT_EQ(TextOf(FindControl(sheet, radius)), "") << radius;
        }
    });
    EXPECT_EQ(Text("A").GetLogFont().lfWeight, kLight);
    EXPECT_EQ(Text("A").TextSettings().cellCount, 12);
    // An explicit choice does replace the odd weight, here with FW_NORMAL, which is 400.
    Apply({&Text("A")}, [](QWidget& sheet) {
        ChooseTab(sheet, u8"Písmo");
        Choose(sheet, u8"Řez písma", u8"obyčejné");
    });
    EXPECT_EQ(Text("A").GetLogFont().lfWeight, FW_NORMAL);
}

TEST_F(ObjectSheetTest, BadInputGetsItsMessageAndKeepsTheSheetOpen) {
    // Spoils one value, presses Return and demands three things: the sheet stays open, no undo
    // step is made, and exactly one message appears. Clearing the messages first keeps the cases
    // independent of one another.
    const auto refuses = [&](CoObj& object, const CString& tab, const CString& message, const Driver& spoil) {
        SCOPED_TRACE(message.ToUtf8());
        prompts.messages.clear();
        ExpectNoStep([&] {
            Edit({&object}, [&](QWidget& sheet) {
                ChooseTab(sheet, tab);
                spoil(sheet);
                test::Press(sheet, "Return");
                EXPECT_TRUE(sheet.isVisible());
            });
        });
        EXPECT_THAT(prompts.messages, ElementsAre(HasText(message)));
    };
    // The returned driver captures by value, so it owns its label and text and does not hang on
    // the arguments of this call.
    const auto typing = [](const CString& label, const CString& text) {
        return [=](QWidget& sheet) { Type(sheet, label, text); };
    };
    const auto letters = [](const CString& first) {
        return [=](QWidget& sheet) {
            test::Click(sheet, u8"Zobrazit celý text");
            Type(sheet, "od/do", first);
        };
    };
    CoField& field = Field("Polozka.Nazev");
    refuses(Text("A"), u8"Písmo", u8"Zadejte celé kladné číslo.", typing("Velikost", "0"));
    refuses(Text("A"), u8"Písmo", u8"Zadejte celé kladné číslo.", typing("Velikost", "abc"));
    // 5 is refused because it lies beyond the last letter, which is left as it stands. 1001 lies
    // beyond it too but gets the range message, so the range is checked before the order.
    refuses(field, u8"Formát", u8"'Od' nesmí mít vyšší hodnotu", letters("5"));
    refuses(field, u8"Formát", u8"Zadajte celé číslo v rozmezí", letters("1001"));
    refuses(field, u8"Formát", u8"dva nebo tři znaky", typing(u8"Klíč pro překlad", "CZ"));
    // 11 is the first value above the range of the quiet zone, as 401 is for the line width
    // correction below.
    refuses(Add<CoQRcode>(), u8"QR kód", u8"Zadejte celé číslo od 0 do 10.", typing(u8"Tichá zóna", "11"));
    CoKod& barcode = Add<CoKod>();
    // With an item set, the correction is the one thing wrong with this barcode.
    barcode.SetItem(field.GetItem());
    refuses(barcode, u8"Čárový kód", "od -400 do 400", typing(u8"Korekce šířky čáry (µm)", "401"));
    // Rows count from 0, so this is the key of the third entry, 7. A hexadecimal number is not
    // accepted as a key.
    refuses(AddListField(), "Seznam", u8"Zadejte číslo!",
            [](QWidget& sheet) { TypeInCell(sheet, 2, 0, "0x1"); });
}

TEST_F(ObjectSheetTest, EnterConfirmsAndTheSheetComesBackOnThatPageInThatSize) {
    QSize size;
    EXPECT_TRUE(Edit({&Text("A")}, [&](QWidget& sheet) {
        Type(*sheet.focusWidget(), "x");
        test::Press(sheet, "Ctrl+Return");
        // Ctrl+Return has made a line break where Return alone would confirm. Characters that the
        // text cannot store become question marks at once, in the edit itself: one for the omega
        // and one for the emoji, although the emoji takes two UTF-16 units in a QString.
        Shown<QPlainTextEdit>(sheet).insertPlainText(QString::fromUtf8("ž€Ω😀"));
        EXPECT_EQ(TextOf(Shown<QPlainTextEdit>(sheet)), u8"x\nž€??");
        ChooseTab(sheet, u8"Rámeček");
        // The new size is remembered in the same expression that sets it, for comparison with the
        // next sheet.
        sheet.resize(size = sheet.size() + QSize(30, 20));
        test::Press(sheet, "Return");
    }));
    // Looks the text up by its stored source, in which the edit's single line feed has become a
    // carriage return and a line feed.
    EXPECT_NO_THROW(Text(u8"x\r\nž€??"));
    // This driver serves the sheet that the view's own command opens below, on the selection left
    // by the first edit. The reference cast throws if the window is not a paged dialog.
    const Dialogs again{[&](QWidget& sheet) {
        EXPECT_EQ(dynamic_cast<CsPagedDialog&>(sheet).GetActivePage()->GetCaption(), u8"Rámeček");
        EXPECT_EQ(sheet.size(), size);
        ChooseTab(sheet, "Text");
        Type(Shown<QPlainTextEdit>(sheet), "");
        test::Press(sheet, "Return");
    }};
    EXPECT_TRUE(view.EditObjectProperties(false));
    EXPECT_NO_THROW(Text(u8"x\r\nž€??")) << "An emptied text means no change.";
}

} // namespace
} // namespace kavina::test
