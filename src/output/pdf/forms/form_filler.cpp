/*
 * Writes values into the text fields of a PDF form and draws their appearances, so that viewers
 * need not do it. FillFields gathers the top fields, and FillFieldArray walks them alongside the
 * nested map of values, matching by name. SetTextFieldValue stores each value and builds an
 * appearance for each widget, and DrawStamp paints the image over the stamp field. Names that
 * could not be filled collect in m_unfilled. Fonts are embedded and the redraw flag is dealt with
 * last, once all fields are done.
 */
#include "output/pdf/forms/form_filler.h"

#include "output/pdf/forms/field_appearance.h"
#include "output/pdf/writer/syntax.h"
#include "platform/values/number_text.h"
#include "toolkit/text/text.h"

#include <qpdf/QPDFFormFieldObjectHelper.hh>

#include <algorithm>
#include <set>

namespace kavina {

namespace {

/// Ends the walk when both the form and the values run in a circle.
constexpr int kDeepestField = 64;

// Anything but an array gives an empty list, and items of another type are dropped, so callers may
// look up keys without checking.
std::vector<QpdfHandle> DictionariesOf(QpdfHandle array) {
    std::vector<QpdfHandle> items = array.isArray() ? array.getArrayAsVector() : std::vector<QpdfHandle>();
    std::erase_if(items, [](QpdfHandle& item) { return !item.isDictionary(); });
    return items;
}

/// The field itself, or else those of its children that have a place on a page.
std::vector<QpdfHandle> WidgetsOf(QpdfHandle field) {
    std::vector<QpdfHandle> widgets =
        field.hasKey("/Rect") ? std::vector{field} : DictionariesOf(field.getKey("/Kids"));
    // MakeBox and DrawStamp read the rectangle without testing it, so widgets with a missing or
    // malformed one must go here.
    std::erase_if(widgets, [](QpdfHandle& widget) { return !widget.getKey("/Rect").isRectangle(); });
    return widgets;
}

QpdfHandle EnsureForm(QPDF& pdf) {
    // The default form names /Helvetica both in its appearance string and in its resources, so the
    // name can be resolved.
    return EnsureKey(pdf.getRoot(), "/AcroForm",
                     QpdfHandle::parse(R"(<< /Fields [] /DA (0 0 0 rg /Helvetica 12 Tf)
        /DR << /Font << /Helvetica << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >> >>)"));
}

int IntegerOf(QpdfHandle object, int otherwise) {
    return object.isInteger() ? object.getIntValueAsInt() : otherwise;
}

/// The operator that sets a colour of one, three or four components; empty for any other array, which
/// stands for no colour.
std::string ColorOperator(QpdfHandle components, bool stroking) {
    std::vector<QpdfHandle> values =
        components.isArray() ? components.getArrayAsVector() : std::vector<QpdfHandle>();
    // Indexed by the number of components, then by fill or stroke: three components give "rg" for
    // a fill and "RG" for a stroke. The null rows, for none and two, mean no colour.
    constexpr std::array<std::array<const char*, 2>, 5> kNames = {
        {{nullptr, nullptr}, {"g", "G"}, {nullptr, nullptr}, {"rg", "RG"}, {"k", "K"}}};
    const char* name = values.size() < kNames.size() ? kNames[values.size()][stroking ? 1 : 0] : nullptr;
    double number = 0;
    // All components are checked before any is written, so one that is not a number yields no
    // colour instead of a broken operator.
    if (!name ||
        !std::ranges::all_of(values, [&](QpdfHandle& value) { return value.getValueAsNumber(number); }))
        return {};
    std::string content;
    for (QpdfHandle& value : values) {
        value.getValueAsNumber(number);
        content += PdfNumberOf(number, 3) + ' ';
    }
    return content + name;
}

/// What a field's "DA" sets: the font's name without its slash, its size, and the fill colour.
struct DefaultAppearance {
    CString font;
    int size = 0;
    std::string color;
};

/// The operands of "Tf" and of the last colour operator. Without "Tf" the first word names the font and
/// the second gives its size.
DefaultAppearance ReadDefaultAppearance(const CString& text) {
    const CsList<CString> words = CsText::Split(text, " \t\r\n");
    DefaultAppearance appearance;
    bool hasFont = false;
    // "0 0 1 rg /Helv 12 Tf" meets "rg" at index 3 and takes words 0 to 3 as the colour, then "Tf"
    // at index 6 and takes "Helv" from word 4 and the size 12 from word 5.
    for (int i = 0; i < words.GetSize(); ++i) {
        const int operands = words[i] == "Tf"   ? 2
                             : words[i] == "g"  ? 1
                             : words[i] == "rg" ? 3
                             : words[i] == "k"  ? 4
                                                : 0;
        // An operator with too few words before it is ignored, which also keeps the indexes below
        // from going negative.
        if (operands == 0 || i < operands)
            continue;
        if (words[i] == "Tf") {
            hasFont = true;
            appearance.font = words[i - 2].Mid(1);
            // A negative size becomes 0, which lets the box decide.
            appearance.size = std::max(LeadingInt(words[i - 1]), 0);
            continue;
        }
        // A later colour replaces an earlier one.
        appearance.color.clear();
        for (int operand = i - operands; operand <= i; ++operand)
            appearance.color += words[operand].Bytes() + (operand < i ? " " : "");
    }
    // So "/Helv 12" gives the font "Helv" and the size 12.
    if (!hasFont && !words.IsEmpty()) {
        appearance.font = words[0].Mid(1);
        appearance.size = words.GetSize() > 1 ? std::max(LeadingInt(words[1]), 0) : 0;
    }
    return appearance;
}

/// The turn of the widget's "MK", a quarter 0 to 3.
int QuartersOf(QpdfHandle look) {
    constexpr int kQuarter = 90;
    constexpr int kTurn = 360;
    const int degrees = IntegerOf(look.getKey("/R"), 0);
    // The remainder of a negative number is negative in C++, hence the added turn: -90 becomes 270
    // and gives 3. An angle such as 45 counts as no turn.
    return degrees % kQuarter == 0 ? (degrees % kTurn + kTurn) % kTurn / kQuarter : 0;
}

/// Background, border and turn of the widget, in the box along its text.
FieldBox MakeBox(QpdfHandle widget, const DefaultAppearance& appearance) {
    const QpdfHandle::Rectangle rect = widget.getKey("/Rect").getArrayAsRectangle();
    QpdfHandle look =
        widget.getKey("/MK").isDictionary() ? widget.getKey("/MK") : QpdfHandle::newDictionary();
    // A widget 20 wide and 100 high with a turn of 90 gets a box 100 wide and 20 high, so the
    // layout can treat all text as horizontal.
    const bool upright = QuartersOf(look) % 2 == 1;
    const double width = std::abs(rect.urx - rect.llx);
    const double height = std::abs(rect.ury - rect.lly);
    FieldBox box{.width = upright ? height : width,
                 .height = upright ? width : height,
                 .size = appearance.size,
                 .alignment = FieldAlignment::Left,
                 .textColor = appearance.color,
                 .background = ColorOperator(look.getKey("/BG"), false),
                 .border = ColorOperator(look.getKey("/BC"), true)};

    QpdfHandle style = widget.getKey("/BS");
    double number = 0;
    // "/BS" takes precedence; the older "/Border" is read only without it, and only for its third
    // item, the width. With neither, the width stays 1.
    if (style.isDictionary()) {
        if (style.getKey("/W").getValueAsNumber(number))
            box.borderWidth = number;
        // A missing or malformed style counts as solid.
        const std::string name = style.getKey("/S").isName() ? style.getKey("/S").getName() : "/S";
        box.borderStyle = name == "/D"   ? FieldBorderStyle::Dashed
                          : name == "/U" ? FieldBorderStyle::Underline
                                         : FieldBorderStyle::Solid;
        if (style.getKey("/D").isArray()) {
            for (QpdfHandle dash : style.getKey("/D").getArrayAsVector()) {
                if (dash.getValueAsNumber(number))
                    box.dashes.push_back(number);
            }
        }
        // DrawFrame would write an empty array, which means a solid line, so a dash of 3 is put
        // in.
        if (box.dashes.empty())
            box.dashes = {3};
    } else if (QpdfHandle border = widget.getKey("/Border");
               border.isArray() && border.getArrayNItems() >= 3 &&
               border.getArrayItem(2).getValueAsNumber(number)) {
        box.borderWidth = number;
    }
    return box;
}

/// Turns the box along the text onto the widget's place.
QpdfHandle::Matrix MatrixOf(QpdfHandle widget, const FieldBox& box) {
    switch (QuartersOf(widget.getKey("/MK").isDictionary() ? widget.getKey("/MK")
                                                           : QpdfHandle::newDictionary())) {
    // For a box 100 by 20 a point (x, y) goes to (20 - y, x): the start of the text (0, 0) lands
    // at (20, 0) and its end (100, 0) at (20, 100), so the text runs upwards inside the 20 by 100
    // widget.
    case 1: return {0, 1, -1, 0, box.height, 0};
    case 2: return {-1, 0, 0, -1, box.width, box.height};
    case 3: return {0, -1, 1, 0, 0, box.width};
    default: return {1, 0, 0, 1, 0, 0};
    }
}

} // namespace

// Members are initialised in the order of their declaration, so m_form must be declared before
// m_fonts, which reads its resources.
CsPdfFormFiller::CsPdfFormFiller(CsPdfEditor& document, const CsGdiplusImage& stamp)
    : m_document(document), m_stamp(stamp), m_form(EnsureForm(document.Pdf())),
      m_fonts(document, m_form.getKey("/DR")) {}

void CsPdfFormFiller::FillFields(const CsPdfFieldMap& values) {
    // Must run before the two calls below: filling is what asks m_fonts for fonts, and
    // KeepAppearances looks for the appearances it creates.
    FillFieldArray(TopFields(), values, 0, {});
    m_fonts.EmbedDefaultFont();
    KeepAppearances();
}

/// Those of the form's list, and the fields of the pages' widgets that the list lacks: a damaged form may
/// list none of them.
std::vector<QpdfHandle> CsPdfFormFiller::TopFields() {
    std::vector<QpdfHandle> fields = DictionariesOf(m_form.getKey("/Fields"));
    std::set<QPDFObjGen> known;
    for (const QpdfHandle& field : fields)
        known.insert(field.getObjGen());
    for (QPDFPageObjectHelper& page : m_document.GetPages()) {
        for (QPDFAnnotationObjectHelper& widget : page.getAnnotations("/Widget")) {
            QpdfHandle field = widget.getObjectHandle();
            // Climbs to the topmost parent. The set of visited objects stops the climb when
            // parents form a circle.
            std::set<QPDFObjGen> walked{field.getObjGen()};
            while (field.getKey("/Parent").isDictionary() &&
                   walked.insert(field.getKey("/Parent").getObjGen()).second)
                field = field.getKey("/Parent");
            // Direct objects have no number of their own and would all look the same in the set,
            // so they are added without the test. For the others the set keeps a field with
            // several widgets from being listed again.
            if (!field.isIndirect() || known.insert(field.getObjGen()).second)
                fields.push_back(field);
        }
    }
    return fields;
}

void CsPdfFormFiller::FillFieldArray(const std::vector<QpdfHandle>& fields, const CsPdfFieldMap& values,
                                     int depth, const CString& prefix) {
    std::map<CString, QpdfHandle> children;
    for (QpdfHandle child : fields) {
        // Fields without a name cannot be matched and are left out; of two with the same name the
        // later one wins.
        if (child.hasKey("/T"))
            children.insert_or_assign(TextOf(child.getKey("/T")), child);
    }

    // Looked for at each level of the walk and drawn whenever there is a stamp, even if the values
    // do not mention the field.
    if (const auto stamp = children.find("stampField"); stamp != children.end() && !m_stamp.IsEmpty()) {
        for (const QpdfHandle& widget : WidgetsOf(stamp->second))
            DrawStamp(widget);
    }
    for (const auto& [name, value] : values) {
        // A null value means nothing to fill and is not reported.
        if (!value)
            continue;
        const auto child = children.find(name);
        if (child == children.end()) {
            // Reported with its full path: a missing "city" under "address" appears as
            // "address.city".
            m_unfilled.Add(prefix + name);
        } else if (value->GetType() == CsPdfFormValue::ValType::Value) {
            if (!SetTextFieldValue(child->second, value->GetValue()))
                m_unfilled.Add(prefix + name);
        } else if (value->GetKids() && depth < kDeepestField) {
            FillFieldArray(DictionariesOf(child->second.getKey("/Kids")), *value->GetKids(), depth + 1,
                           prefix + name + '.');
        }
    }
}

bool CsPdfFormFiller::SetTextFieldValue(QpdfHandle field, const CString& value) {
    QPDFFormFieldObjectHelper inherited(field);
    const std::vector<QpdfHandle> widgets = WidgetsOf(field);
    // Checked before anything is changed, so a refused field stays as it was. The helper also
    // finds a type inherited from a parent field.
    if (!inherited.isText() || widgets.empty())
        return false;

    // Other viewers, too, take a length of 0 as none.
    const int maxLength = IntegerOf(field.getKey("/MaxLen"), 0);
    // The cut comes before line ends are shortened, so "\r\n" counts as two: with a limit of 3,
    // "a\r\nb" becomes "a" and a line end.
    CString text = maxLength > 0 ? value.Left(maxLength) : value;
    text.Replace("\r\n", "\n");
    field.replaceKey("/V", PdfText(text));
    // Flags inherited from a parent are written to the field itself along with the read-only bit;
    // otherwise its own "/Ff" would hide them.
    field.replaceKey("/Ff", QpdfHandle::newInteger(inherited.getFlags() | ff_all_read_only));

    const DefaultAppearance appearance = ReadDefaultAppearance(TextOf(field.getKey("/DA")));
    // A field taller than this has room for several lines, whatever its flags say.
    constexpr double kTallestSingleLine = 30.0;
    for (QpdfHandle widget : widgets) {
        FieldBox box = MakeBox(widget, appearance);
        // Numbers outside 0 to 2 are let through, and StartOf copes with them.
        box.alignment = FieldAlignment{IntegerOf(field.getKey("/Q"), 0)};
        // Measured along the text, after MakeBox has swapped the sides of a turned widget.
        box.multiLine = box.height > kTallestSingleLine;
        IFormFont& font =
            box.multiLine ? m_fonts.GetDefaultFont() : m_fonts.GetFieldFont(appearance.font, text);
        QpdfHandle stream = m_document.MakeAppearance(box.width, box.height, DrawFieldText(box, text, font),
                                                      font.GetResources());
        stream.getDict().replaceKey("/Matrix", QpdfHandle::newArray(MatrixOf(widget, box)));
        // Replaces the whole dictionary, so old looks for other states of the widget do not
        // survive with the former value.
        widget.replaceKey("/AP", QpdfHandle::newDictionary({{"/N", stream}}));
    }
    return true;
}

// The stamp becomes part of the page's content, not of the widget's appearance. A widget that no
// page lists is not drawn.
void CsPdfFormFiller::DrawStamp(QpdfHandle widget) {
    const auto isWidget = [&](const QpdfHandle& annotation) { return annotation.isSameObjectAs(widget); };
    for (QPDFPageObjectHelper& page : m_document.GetPages()) {
        if (std::ranges::none_of(DictionariesOf(page.getObjectHandle().getKey("/Annots")), isWidget))
            continue;
        // Gives the page its own copy of resources that are shared or inherited, so the stamp is
        // not added to those of other pages.
        page.getAttribute("/Resources", true);
        QpdfHandle resources = EnsureKey(page.getObjectHandle(), "/Resources", QpdfHandle::newDictionary());
        int suffix = 1;
        const std::string name = resources.getUniqueResourceName("/Stamp", suffix);
        EnsureKey(resources, "/XObject", QpdfHandle::newDictionary())
            .replaceKey(name, m_document.MakeImage(m_stamp));

        const QpdfHandle::Rectangle rect = widget.getKey("/Rect").getArrayAsRectangle();
        // The smaller ratio keeps the proportions: an image of 200 by 100 in a place of 100 by 40
        // is scaled by 0.4 to 80 by 40, set at the lower left corner.
        const double scale =
            std::min((rect.urx - rect.llx) / m_stamp.GetWidth(), (rect.ury - rect.lly) / m_stamp.GetHeight());
        // The page's own content may leave any state behind.
        std::string content = "\nQ\nq\n";
        AppendOperator(content,
                       {scale * m_stamp.GetWidth(), 0, 0, scale * m_stamp.GetHeight(), rect.llx, rect.lly},
                       "cm");
        // This "q" goes before the page's content and is matched by the "Q" that starts the stream
        // after it, so the stamp is placed from the page's initial state.
        page.addPageContents(m_document.Pdf().newStream("q\n"), true);
        page.addPageContents(m_document.Pdf().newStream(content + name + " Do\nQ\n"), false);
    }
}

/// A form that asks viewers to draw its fields anew would lose ours, and with them the Czech letters.
void CsPdfFormFiller::KeepAppearances() {
    for (QPDFPageObjectHelper& page : m_document.GetPages()) {
        for (QPDFAnnotationObjectHelper& widget : page.getAnnotations("/Widget")) {
            const bool showsValue =
                !QPDFFormFieldObjectHelper(widget.getObjectHandle()).getValueAsString().empty();
            // One widget with a value but no appearance is enough to keep the flag, since without
            // it a viewer might show that field empty.
            if (showsValue && !widget.getAppearanceDictionary().isDictionary())
                return;
        }
    }
    m_form.removeKey("/NeedAppearances");
}

} // namespace kavina
