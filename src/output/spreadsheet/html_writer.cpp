/*
 * Writes sheet rows as an HTML document in one of three shapes: preformatted text, a table with
 * attributes, or a table with a style sheet. MakeHtmlWriter picks the shape from the type. AddRows
 * turns the rows into UTF-8 at once and spools them; Finish writes the head, the spooled body and
 * the closing tags to the target file. The styled writer depends on this order, because it gathers
 * its classes while cells are written and lists them in the head. Finish therefore belongs after
 * the last AddRows.
 */
#include "objects/text/markup_html.h"
#include "output/spreadsheet/catalogue.h"
#include "output/spreadsheet/cell_number.h"
#include "output/spreadsheet/writers.h"
#include "platform/graphics/units.h"
#include "platform/system/file_writer.h"
#include "platform/system/spool_file.h"
#include "platform/values/cp1250.h"
#include "platform/values/number_text.h"
#include "toolkit/text/escaping.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <unordered_map>

namespace kavina {

namespace {

int ToPixels(int length) {
    // At least one pixel, so that a very thin row or column does not vanish.
    return std::max(MulDiv(length, 96, kPrintUnitsPerInch), 1);
}

CString ColorText(COLORREF color) {
    return FormatText("#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
}

const char* AlignmentName(TextAlignment alignment) {
    return alignment == TextAlignment::Center  ? "center"
           : alignment == TextAlignment::Right ? "right"
                                               : "left";
}

/// Leaves nothing that could end a quoted name, an attribute or the style sheet.
CString SafeFace(const CString& face) {
    return CsText::FilterCharacters(CsText::RemoveControlChars(face), "\"'\\<>&;{}\r\n", true);
}

void AddNumber(std::string& html, int number) {
    // Room for a sign and ten digits, as in "-2147483648". No terminating zero is written, so the
    // text is appended up to the returned pointer.
    std::array<char, std::numeric_limits<int>::digits10 + 2> digits{};
    html.append(digits.data(), std::to_chars(digits.begin(), digits.end(), number).ptr);
}

/// What the writers of the four types share.
class HtmlWriter : public ISheetWriter {
public:
    explicit HtmlWriter(const SheetSetup& setup) : m_setup(setup) {}

protected:
    CString Escape(const CString& text) const {
        std::string html;
        AddEscaped(html, text, false);
        return html;
    }

    CString EscapeLines(const CString& text) const {
        std::string html;
        AddEscaped(html, text, true);
        return html;
    }

    /// Leaves out control characters but for tabs and line ends, and applies the option of non-breaking
    /// spaces. With `lines`, a line break becomes "<br>".
    void AddEscaped(std::string& html, const CString& text, bool lines) const {
        CsText::AppendHtmlEscaped(html, text.View(),
                                  {.lineBreak = lines ? "<br>" : nullptr,
                                   .dropControls = true,
                                   .nonBreakingSpaces = m_setup.nonBreakingSpaces});
    }

    /// Applies the option of non-breaking spaces outside tags.
    CString WithSpaces(const CString& html) const {
        if (!m_setup.nonBreakingSpaces)
            return html;
        CString result;
        bool inTag = false;
        for (const char character : html) {
            // The closing ">" already counts as outside. In "<i class='x'>a b</i>" the space
            // before "class" stays, as it parts the attribute from the name, and the one between
            // "a" and "b" is replaced. A "<" in the text itself has to be escaped before this.
            inTag = character == '<' || (inTag && character != '>');
            result += character == ' ' && !inTag ? CString("&nbsp;") : CString(character);
        }
        return result;
    }

    void WriteDocument(CsFileWriter& file, const CString& opening, const CString& head, const CString& before,
                       const CString& after) {
        file.Write(
            (opening +
             "\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title>" +
             Escape(m_setup.title) + "</title>\n" + head + "</head>\n<body>\n" + before)
                .ToUtf8());
        // These bytes are UTF-8 already, unlike the texts around them, so they are copied without
        // conversion.
        m_body.ReadAll([&file](std::string_view bytes) { file.Write(bytes); });
        file.Write((after + "</body>\n</html>\n").ToUtf8());
    }

    void Append(std::string_view utf8) { m_body.Write(utf8); }

    SheetSetup m_setup;

private:
    /// The head comes first but is known last, so a long body waits in a temporary file.
    CsSpoolFile m_body;
};

class PreformattedWriter final : public HtmlWriter {
public:
    using HtmlWriter::HtmlWriter;

    void AddRows(const std::vector<SheetRow>& rows) override {
        for (const SheetRow& row : rows) {
            // One empty line to begin with, so that a row without texts still takes up a line.
            std::vector<CString> lines(1);
            for (int column = 0; column < std::ssize(row.cells); ++column) {
                if (row.cells[column].text)
                    AddText(lines, row.cells[column], column);
            }
            // Escaping waits until the columns are laid out: an "&" that already counted as the
            // five characters of "&amp;" would shift what follows it.
            for (const CString& line : lines)
                Append((Escape(line) + '\n').ToUtf8());
        }
    }

    void Finish(CsFileWriter& file) override {
        WriteDocument(file, "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html>", {}, "<pre>\n",
                      "</pre>\n");
    }

private:
    // The character column of a boundary, counted from the left edge of the sheet: one that lies
    // 1500 units to the right is at 1500 / 75 = 20.
    int CharacterAt(int boundary) const {
        constexpr int kCharacterWidth = 75; // 1.5 mm, so that a text of 9 points fits its box
        constexpr int kLongestLine = 2000;
        return std::min((m_setup.columns.GetPosition(boundary) - m_setup.columns.GetPosition(0)) /
                            kCharacterWidth,
                        kLongestLine);
    }

    /// A text that is too long pushes its neighbours along; none is cut.
    void AddText(std::vector<CString>& lines, const SheetCell& cell, int column) const {
        const int start = CharacterAt(column);
        // One character less than the cell, which leaves a gap before the next column: from 0 to
        // 20 the width is 19. It is at least 1, so that wrapping has something to fill.
        const int width = std::max(CharacterAt(column + cell.columnSpan) - start - 1, 1);
        const SheetStyle& style = cell.text->style;
        std::size_t index = 0;
        for (const CString& paragraph : CsText::Split(cell.text->text, "\n")) {
            const bool wrap = style.wraps && paragraph.GetLength() > width;
            for (const CString& piece :
                 wrap ? CsText::WrapLines(paragraph, width, true) : CsList<CString>{paragraph}) {
                // The cells of a row share these lines, so the list grows and never shrinks: the
                // second piece of each text goes into the second line, whichever cell made that
                // line.
                lines.resize(std::max(lines.size(), index + 1));
                CString& line = lines[index++];
                // A right-aligned piece of 6 characters in a width of 19 is indented by 13; a
                // piece wider than the cell gets no indent.
                const int room = std::max(width - piece.GetLength(), 0);
                const int indent = style.alignment == TextAlignment::Right    ? room
                                   : style.alignment == TextAlignment::Center ? room / 2
                                                                              : 0;
                // Fills the line up to the place of the piece. With a start of 20, a line of 12
                // characters gets 8 spaces. A line of 25 is already past the place and gets one
                // space, which keeps the two texts apart.
                line +=
                    CString(' ', std::max(start + indent - line.GetLength(), line.IsEmpty() ? 0 : 1)) + piece;
            }
        }
    }
};

// Writes the frame of rows and cells with their spans, and leaves the look to the derived class:
// AddRowAttributes finishes the row's tag but for its ">", while AddCellRest finishes the cell's
// tag and adds its content.
class TableWriter : public HtmlWriter {
public:
    using HtmlWriter::HtmlWriter;

    void AddRows(const std::vector<SheetRow>& rows) final {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            // A member, so that its storage is used again from row to row.
            std::string& html = m_row;
            html = "<tr";
            AddRowAttributes(html, rows[row]);
            html += '>';
            for (std::size_t column = 0; column < rows[row].cells.size(); ++column) {
                SheetCell cell = rows[row].cells[column];
                // A span of another cell takes this place; one more "td" would push the rest of
                // the row to the right.
                if (cell.covered)
                    continue;
                // The right and bottom borders of a merged cell belong to its last corner: from
                // row 1 and column 2, with 2 rows and 3 columns, that is row 2 and column 4. The
                // rows of one call must therefore hold each span whole.
                const SheetCell& last = rows[row + cell.rowSpan - 1].cells[column + cell.columnSpan - 1];
                cell.borders[kRightSide] = last.borders[kRightSide];
                cell.borders[kBottomSide] = last.borders[kBottomSide];
                html += "<td";
                AddCount(html, " colspan=\"", cell.columnSpan);
                AddCount(html, " rowspan=\"", cell.rowSpan);
                AddCellRest(html, cell);
                html += "</td>";
            }
            html += "</tr>\n";
            Append(html);
        }
    }

protected:
    /// Each of these appends UTF-8.
    virtual void AddRowAttributes(std::string& html, const SheetRow& row) const = 0;
    /// The other attributes, the closing ">" and the content.
    virtual void AddCellRest(std::string& html, const SheetCell& cell) = 0;

    /// The format once for each column, with its width in pixels.
    CString ForColumns(const CString& format) const {
        CString html;
        for (int column = 0; column < m_setup.columns.GetCellCount(); ++column)
            html += FormatText(format, ToPixels(m_setup.columns.GetSize(column)));
        return html;
    }

private:
    static void AddCount(std::string& html, const char* name, int count) {
        // A span of one is what HTML assumes without the attribute.
        if (count <= 1)
            return;
        html += name;
        AddNumber(html, count);
        html += '"';
    }

    std::string m_row;
};

// Puts the look of each cell into its own attributes and elements, so nothing has to be gathered
// for the head. Borders are not written, and a formatted text appears as its plain text.
class PlainTableWriter final : public TableWriter {
public:
    using TableWriter::TableWriter;

    void Finish(CsFileWriter& file) override {
        // A first row of empty cells carries the column widths, so the rows after it need not
        // repeat them.
        WriteDocument(file, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\n<html>", {},
                      "<table cellspacing=\"0\" cellpadding=\"1\">\n<tr>" +
                          ForColumns("<td width=\"%d\"></td>") + "</tr>\n",
                      "</table>\n");
    }

private:
    /// The seven sizes of the "font" element stand for these, in tenths of a point.
    static int FontSize(int height) {
        // Finds the first limit that is not below the height: 85 gives size 1, 100 gives size 2,
        // and anything above 300 gives size 7.
        constexpr std::array kLargestOfSize = {85, 110, 130, 160, 210, 300};
        return 1 +
               static_cast<int>(std::ranges::lower_bound(kLargestOfSize, height) - kLargestOfSize.begin());
    }

    void AddRowAttributes(std::string& html, const SheetRow&) const override { html += " valign=\"top\""; }

    void AddCellRest(std::string& html, const SheetCell& cell) override {
        cp1250::AppendUtf8(html, CellRest(cell).View());
    }

    CString CellRest(const SheetCell& cell) const {
        const CString background =
            cell.fill ? FormatText(" bgcolor=\"%s\"", ColorText(*cell.fill)) : CString();
        // Even an empty cell has to close its opening tag, since AddRows leaves that to this
        // method.
        if (!cell.text)
            return background + '>';
        const SheetStyle& style = cell.text->style;
        CString html = EscapeLines(cell.text->text);
        // Each tag goes around what is there so far, so a bold italic "x" becomes
        // "<i><b>x</b></i>".
        for (const auto& [used, tag] : {std::pair{style.bold, "b"},
                                        {style.italic, "i"},
                                        {style.underline, "u"},
                                        {style.strikeOut, "strike"}}) {
            if (used)
                html = FormatText("<%s>%s</%s>", tag, html, tag);
        }
        return FormatText(R"(%s align="%s"%s><font face="%s" size="%d" color="%s">%s</font>)", background,
                          AlignmentName(style.alignment), style.wraps ? "" : " nowrap", SafeFace(style.face),
                          FontSize(style.height), ColorText(style.color), html);
    }
};

// Keeps the looks of cells as numbered classes, and writes the number alone into the cell. For
// ExcelHtml it also adds the attributes that tell Excel whether a cell is a number or text.
class StyledTableWriter final : public TableWriter {
public:
    using TableWriter::TableWriter;

    void Finish(CsFileWriter& file) override {
        const int width =
            m_setup.columns.GetPosition(m_setup.columns.GetCellCount()) - m_setup.columns.GetPosition(0);
        CString head = FormatText("<style>\n@page { size: %s; }\n"
                                  "table { border-collapse: collapse; table-layout: fixed; width: %dpx; }\n"
                                  "td { padding: 0 1px; vertical-align: top; }\n"
                                  "tr.conflict td { background: #ffe0e0; }\n",
                                  m_setup.portrait ? "portrait" : "landscape", ToPixels(width));
        // The index in the catalogue is the number that AddCellRest wrote into the cells, so the
        // rules must keep their order of entry.
        for (int i = 0; i < m_rules.GetCount(); ++i)
            head += FormatText(".c%d {%s }\n", i, m_rules[i]);
        // The namespace declares the "x:" prefix of the attributes that AddCellRest writes for
        // Excel.
        const CString opening = IsForExcel() ? "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">"
                                             : "<!DOCTYPE html>\n<html lang=\"cs\">";
        WriteDocument(file, opening, head + "</style>\n",
                      "<table>\n" + ForColumns("<col width=\"%d\">") + '\n', "</table>\n");
    }

private:
    bool IsForExcel() const { return m_setup.type == SpreadsheetType::ExcelHtml; }

    static CString BorderRules(const SheetBorders& borders) {
        // The names follow the indexes of the border array, so the two orders have to change
        // together.
        constexpr std::array kSides = {"left", "right", "top", "bottom"};
        CString rules;
        for (std::size_t side = 0; side < borders.size(); ++side) {
            const auto& [weight, color] = borders[side];
            const int pixels = weight == PenWeight::Thick ? 3 : weight == PenWeight::Medium ? 2 : 1;
            if (weight != PenWeight::None)
                rules += FormatText(" border-%s: %dpx solid %s;", kSides[side], pixels, ColorText(color));
        }
        return rules;
    }

    static CString TextRules(const SheetStyle& style) {
        // The "font" shorthand wants style and weight before the size, and the face last. Heights
        // are tenths of a point, so 85 becomes "8.5pt" and 100 becomes "10pt".
        CString rules =
            FormatInvariant(" font: %s%s%gpt '%s', sans-serif; color: %s; text-align: %s; white-space: %s;",
                            style.italic ? "italic " : "", style.bold ? "bold " : "", style.height / 10.0,
                            SafeFace(style.face), ColorText(style.color), AlignmentName(style.alignment),
                            style.wraps ? "normal" : "nowrap");
        if (style.underline || style.strikeOut)
            rules += FormatText(" text-decoration:%s%s;", style.underline ? " underline" : "",
                                style.strikeOut ? " line-through" : "");
        return rules;
    }

    void AddRowAttributes(std::string& html, const SheetRow& row) const override {
        html += " style=\"height: ";
        AddNumber(html, ToPixels(row.height));
        // The rule "tr.conflict td" in the head is more specific than a class such as ".c0", so
        // the colour of a conflict covers the cell's own fill.
        html += row.conflict ? "px\" class=\"conflict\"" : "px\"";
    }

    void AddCellRest(std::string& html, const SheetCell& cell) override {
        const SheetText* text = cell.text;
        CsCellLook look{cell.borders, cell.fill};
        std::optional<SheetNumber> number;
        if (text) {
            look.style = text->style;
            if (IsForExcel()) {
                // Without a type Excel would guess one, and make a formula of "=1+1".
                number = ReadSheetNumber(*text);
                // The formats of the other kinds hold quotes and escapes that a style sheet would garble.
                if (number && number->kind != SheetNumberKind::Number)
                    number.reset();
                // "\@" is the format of text, so a cell that is not taken as a plain number, a
                // date or a percentage included, is shown as written.
                look.numberFormat = number ? number->format : "\\@";
            }
        }
        if (const std::optional<int> name = ClassOf(look)) {
            html += " class=\"c";
            AddNumber(html, *name);
            html += '"';
        }
        // The format is set just for Excel and for cells with a text, so the other cells get
        // neither attribute. The value goes into "x:num", while the content below stays the text
        // of the page.
        if (look.numberFormat)
            html += number ? FormatText(" x:num=\"%s\"", ShortestToText(number->value)).Bytes() : " x:str";
        html += '>';
        if (!text)
            return;
        if (text->markup.IsEmpty()) {
            m_text.clear();
            AddEscaped(m_text, text->text, true);
            cp1250::AppendUtf8(html, m_text);
        } else {
            // Markup does not pass through AddEscaped, so the option of non-breaking spaces is
            // applied to it here.
            cp1250::AppendUtf8(html, WithSpaces(MarkupToHtml(text->markup)).View());
        }
    }

    /// What decides the rules of a cell's class.
    struct CsCellLook {
        // A property that changes the rules must be a field here, or cells that differ in it would
        // share the class of whichever came first.
        SheetBorders borders;
        std::optional<COLORREF> fill;
        std::optional<SheetStyle> style;
        std::optional<CString> numberFormat;

        friend bool operator==(const CsCellLook&, const CsCellLook&) = default;
    };

    struct CsLookHash {
        std::size_t operator()(const CsCellLook& look) const {
            // Equal looks have to give equal hashes. A field left out of the hash would merely
            // cost more comparisons, as equality still looks at all of them.
            std::size_t hash = look.style ? std::hash<std::string_view>()(look.style->face.View()) : 0;
            const auto mix = [&hash](std::size_t value) { hash = hash * kPrime + value; };
            for (const auto& [weight, color] : look.borders) {
                mix(static_cast<std::size_t>(weight));
                mix(color);
            }
            // A missing fill has a value of its own, so that it does not hash like black, which is
            // 0.
            mix(look.fill ? *look.fill : kNoColor);
            if (const std::optional<SheetStyle>& style = look.style) {
                mix(style->height);
                mix(style->color);
                mix(static_cast<std::size_t>(style->alignment));
                for (const bool flag :
                     {style->bold, style->italic, style->underline, style->strikeOut, style->wraps})
                    mix(flag);
            }
            if (look.numberFormat)
                mix(std::hash<std::string_view>()(look.numberFormat->View()));
            return hash;
        }

        static constexpr std::size_t kPrime = 1'000'003;
        static constexpr std::size_t kNoColor = ~std::size_t();
    };

    /// Cells that look alike share a class; none is needed where there are no rules.
    std::optional<int> ClassOf(const CsCellLook& look) {
        // A new look starts without a class. If it turns out to have no rules, that answer stays
        // in the map and the rules are not built again.
        const auto [known, added] = m_classes.try_emplace(look);
        if (!added)
            return known->second;
        CString rules = BorderRules(look.borders);
        if (look.fill)
            rules += FormatText(" background: %s;", ColorText(*look.fill));
        if (look.style)
            rules += TextRules(*look.style);
        if (look.numberFormat)
            rules += FormatText(" mso-number-format: \"%s\";", *look.numberFormat);
        // Different looks may come to the same rules, for instance absent borders that differ in
        // colour, and the catalogue then gives them one number.
        if (!rules.IsEmpty())
            known->second = m_rules.Enter(rules);
        return known->second;
    }

    CsCatalogue<CString> m_rules;
    std::unordered_map<CsCellLook, std::optional<int>, CsLookHash> m_classes;
    // Holds one cell's escaped text before its conversion to UTF-8, and keeps its storage for the
    // next cell.
    std::string m_text;
};

} // namespace

std::unique_ptr<ISheetWriter> MakeHtmlWriter(const SheetSetup& setup) {
    if (setup.type == SpreadsheetType::Html20)
        return std::make_unique<PreformattedWriter>(setup);
    if (setup.type == SpreadsheetType::Html32)
        return std::make_unique<PlainTableWriter>(setup);
    // What remains goes to the styled writer, which itself tells ExcelHtml from other types.
    return std::make_unique<StyledTableWriter>(setup);
}

} // namespace kavina
