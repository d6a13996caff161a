/*
 * Runs a text object through evaluation, measuring, splitting and drawing in a fake document. The
 * fixture's one text is a template: a test sets its settings or box, and the printing helper
 * evaluates a clone, so the source stays as it was for the next case. Splitting over pages passes
 * state back through the template, whose split position tells the next clone where to begin. Drawn
 * output goes to a drawing log, from which the tests read what would be visible.
 */
#include "objects/field/field.h"
#include "objects/support/fake_document.h"
#include "platform/graphics/text/font_face.h"
#include "platform/support/drawing.h"

namespace kavina::test {
namespace {

using testing::ElementsAre;

class TextObject : public testing::Test {
protected:
    // The clone takes over the template's Split(), so its display text begins at that position,
    // and its bottom is set by measuring.
    std::unique_ptr<CoText> Print() {
        document.modes.printLevel = 1;
        auto copy = CloneOf(text);
        copy->Evaluate();
        copy->CalcBottom();
        return copy;
    }

    // The text's piece on each page of `lines` lines.
    std::vector<std::unique_ptr<CoText>> Paginate(int lines, TallParagraph tall) {
        // Positions below the top are negative: three lines of 40 units give -3 * 40 - 20 = -140,
        // where the 20 is slack under the last line.
        const int limit = -lines * text.GetFontEntry().GetFont().GetLineHeight() - 20;
        std::vector<std::unique_ptr<CoText>> pages;
        // The bound ends the loop even if a split makes no progress.
        while (pages.size() < 500) {
            CoText& piece = *pages.emplace_back(Print());
            // A bottom at or above the limit means that the rest fits, so this piece is the last.
            if (piece.Pos().bottom >= limit)
                break;
            // The box must be cut to the page before the fit, which shortens the piece to that box
            // and returns where the rest starts. Storing the result in the template makes the next
            // Print() go on from there.
            piece.Pos().bottom = limit;
            text.Split() = piece.FitTextToBottom(tall);
        }
        // Without the reset the next Print() or Paginate() would start at the last page's
        // position.
        section.ResetTextSplits();
        return pages;
    }

    // Each character that is drawn inside its clip, but no spaces; a bold one is followed by "!".
    static std::string Ink(const std::vector<std::unique_ptr<CoText>>& pieces) {
        // Bold is recognised by the address of the face, so this works as long as equal font
        // requests share one face.
        const FontFace* bold = &Arial(90, {.lfWeight = FW_BOLD}).GetFace();
        std::string ink;
        for (const auto& piece : pieces) {
            DrawingLog log;
            piece->Draw(log.Dc(), {}, nullptr);
            for (const auto& [drawn, placement, clip] : log.texts) {
                // A run without a clip counts in full; one that starts past the clip's bottom adds
                // nothing.
                if (clip && placement.origin.y > clip->bottom)
                    continue;
                // Bold "ab" gives "a!b!". The loop goes by bytes, so a longer character adds its
                // bytes one at a time.
                for (const char byte : drawn)
                    ink += byte == ' ' ? "" : std::string(1, byte) + (placement.face == bold ? "!" : "");
            }
        }
        return ink;
    }

    // The document must come first, since the two references below are initialised from it and
    // point into it.
    FakeDocument document;
    CoSekce& section = document.AddSection(enSectionKind::Item, 100);
    CoText& text = document.Add<CoText>(section, {0, 0, 500, -40});
};

TEST_F(TextObject, BuildsItsDisplayText) {
    document.AddItem("#Name", COleVariant(CString("Eva")));
    document.AddItem("#Empty", COleVariant(CString()));
    // An unknown field such as #No stays as written, and so does an unfinished "<:". Dropping
    // empty lines also drops a line whose field is empty, and the spaces at line ends. Replacing
    // line breaks leaves a lone line feed in plain text. Formatted text ignores the source's own
    // line breaks and keeps its entities while a tag remains; once no tag is left, entities are
    // decoded.
    const std::pair<CsTextSettings, const char*> cases[] = {
        {{.source = "<:#Name:>"}, "<:#Name:>"},
        {{.source = "a <:#No:> b <:#Name:> c <:#Name:><:", .hasFields = true}, "a <:#No:> b Eva c Eva<:"},
        {{.source = "a  \r\n <:#Empty:> \r\nb\r\n<:#Empty:>", .hasFields = true, .dropEmptyLines = true},
         "a\r\nb"},
        {{.source = "a\r\nb\nc", .replaceLineBreaks = true, .lineBreakReplacement = ", "}, "a, b\nc"},
        {{.source = "a<BR>\r\n <BR>b<BR>", .dropEmptyLines = true, .formatted = true}, "a<BR>b"},
        {{.source = "a<BR>\nb &amp; c",
          .replaceLineBreaks = true,
          .lineBreakReplacement = "/",
          .formatted = true},
         "a/b & c"},
        {{.source = "1 &lt; 2\r\n3", .formatted = true, .hasTags = true}, "1 < 2\r\n3"},
        {{.source = "<b>1 &lt; 2\r\n3", .formatted = true}, "<b>1 &lt; 23"},
    };
    for (const auto& [settings, expected] : cases) {
        text.TextSettings() = settings;
        EXPECT_EQ(Print()->GetDisplayText(), expected);
    }
    text.TextSettings() = cases[1].first;
    // Two uses of #Name and one unknown name make a single field.
    EXPECT_EQ(Print()->Fields().GetCount(), 1);
    // A position past the end gives an empty piece, although the source has text.
    text.Split().position = 999;
    EXPECT_EQ(Print()->GetDisplayText(), "");
}

TEST_F(TextObject, GrowsAndShrinksWithItsLines) {
    const int line = text.GetFontEntry().GetFont().GetLineHeight();
    // Forty letters W without a space stay on one line unless breaking is forced, which makes
    // three. Breaks at the start and end of formatted text add no height: the last case counts a,
    // a blank line and b.
    const std::pair<CsTextSettings, int> cases[] = {
        {{.source = "", .grows = true}, 0},
        {{.source = "a\r\n\r\nb", .grows = true}, 3},
        {{.source = CString('W', 40), .grows = true}, 1},
        {{.source = CString('W', 40), .forceBreak = true, .grows = true}, 3},
        {{.source = "<BR>a<BR><BR>b<BR><BR>", .formatted = true, .grows = true}, 3},
    };
    for (const auto& [settings, lines] : cases) {
        text.TextSettings() = settings;
        const auto copy = Print();
        // The top is 0, so the bottom is the negative height; 2 units allow for rounding.
        EXPECT_NEAR(copy->Pos().bottom, -lines * line, 2) << settings.source;
        // Half a line does not count. The empty text gives 1 as well, so the answer depends on the
        // height asked about.
        EXPECT_EQ(copy->CountLinesInHeight(line + line / 2), 1);
    }
}

TEST_F(TextObject, SizedToItsTextItKeepsItsWidthOnEitherSide) {
    text.TextSettings().source = "Kč 1 234,50";
    text.SetSampleContent();
    text.Pos() = {0, 0, 0, 0};
    text.FitSizeToText(nullptr);
    text.ApplyPendingFits();
    const int width = text.Pos().Width();
    // The cases below need a text wider than their 50-unit box.
    ASSERT_GT(width, 100);
    const int layout = document.GetDesignArea().Width();
    // With a width of 180, the right-aligned box 0 to 900 becomes 720 to 900. The box 0 to 50
    // would need a left edge of -130, so it starts at 0 and grows to the right instead.
    const std::tuple<TextAlignment, CRect, CRect> cases[] = {
        {TextAlignment::Left, {100, 0, 100, -40}, {100, 0, 100 + width, -40}},
        {TextAlignment::Right, {0, 0, 900, -40}, {900 - width, 0, 900, -40}},
        // A new box has no width to give up, so it grows from the left edge.
        {TextAlignment::Right, {0, 0, 0, 0}, {0, 0, width, 0}},
        {TextAlignment::Right, {0, 0, 50, -40}, {0, 0, width, -40}},
        {TextAlignment::Right, {layout - 20, 0, layout, -40}, {layout - width, 0, layout, -40}},
    };
    for (const auto& [alignment, before, after] : cases) {
        text.TextSettings().alignment = alignment;
        text.Pos() = before;
        text.FitSizeToText(nullptr);
        text.ApplyPendingFits();
        EXPECT_EQ(text.Pos().left, after.left) << before.left << ' ' << before.right;
        EXPECT_EQ(text.Pos().right, after.right) << before.left << ' ' << before.right;
    }
}

TEST_F(TextObject, SplitsOnlyBetweenParagraphsUnlessToldOtherwise) {
    const CString tall =
        "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen";
    // Blank lines at the top of a piece are dropped. The long paragraph does not fit under "c", so
    // it moves on whole and gets a piece to itself.
    text.TextSettings() = {.source = "\r\na\r\nb\r\n\r\nc\r\n" + tall + "\r\nd", .grows = true};
    std::vector<CString> pieces;
    for (const auto& piece : Paginate(2, TallParagraph::KeepWhole))
        pieces.push_back(piece->GetDisplayText());
    EXPECT_THAT(pieces, ElementsAre("a\r\nb", "c", tall, "d"));
}

TEST_F(TextObject, ALongTextShowsEachCharacterOnceAndInItsStyle) {
    CString plain;
    CString markup;
    for (int word = 1; word <= 150; ++word) {
        const CString number = std::to_string(word);
        // Blank lines follow words 11 to 55 and 121 to 143 in steps of 11, so words 56 to 121 form
        // one long paragraph.
        const bool ends = word % 11 == 0 && (word < 60 || word > 120);
        plain += number + "&amp;w&lt;" + (ends ? " \r\n\r\n" : " ");
        // The tag stands between the number and the ampersand: "5" is plain and its "&" bold,
        // while "40" is still bold and its "&" plain.
        markup += number + (word % 50 == 5 ? "<B>" : word % 50 == 40 ? "</B>" : "") + "&amp;\r\nw&lt;";
        // A list opens after word 20, gets a second entry after 45 and closes after 55, where
        // closing takes precedence over the paragraph end.
        markup += word == 20   ? "<ul><li>"
                  : word == 45 ? "<li>"
                  : word == 55 ? "</li></ul>"
                  : ends       ? "<BR><BR>"
                               : " ";
    }
    const CsTextSettings cases[] = {
        {.source = plain, .grows = true},
        {.source = plain, .forceBreak = true, .grows = true},
        {.source = plain, .formatted = true, .grows = true},
        {.source = markup, .formatted = true, .grows = true},
    };
    for (const CsTextSettings& settings : cases) {
        text.TextSettings() = settings;
        // A page of 1000 lines leaves the text undivided, which gives the ink that the divided
        // runs must match.
        const std::string whole = Ink(Paginate(1000, TallParagraph::KeepWhole));
        EXPECT_EQ(std::ranges::count(whole, 'w'), 150);
        EXPECT_EQ(whole.find("3!9!&!w!<!4!0!&") != std::string::npos, settings.source == markup);
        for (const int lines : {1, 3, 4, 7}) {
            SCOPED_TRACE(lines);
            const auto pages = Paginate(lines, TallParagraph::SplitAtLineEnd);
            EXPECT_GT(pages.size(), 3U);
            // Equal ink means that no page break loses or repeats a character, and that bold
            // carries over to the next page.
            EXPECT_EQ(Ink(pages), whole);
            for (const auto& piece : pages)
                EXPECT_LE(piece->CountLinesInHeight(piece->Pos().Height()), lines);
        }
    }
}

TEST_F(TextObject, ATextWithNoRoomForALineWaitsForTheNextPage) {
    text.TextSettings() = {.source = "a\r\nb", .grows = true};
    // Moving the box down shows that the room is counted from the box's own top.
    text.Pos().OffsetRect(0, -50);
    const auto copy = Print();
    copy->Pos().bottom = copy->Pos().top - 10;
    // A default split means that nothing was used up, so the next page starts with the whole text.
    EXPECT_EQ(copy->FitTextToBottom(TallParagraph::SplitAtLineEnd), CsTextSplit{});
    EXPECT_EQ(copy->GetDisplayText(), "");
}

} // namespace
} // namespace kavina::test
