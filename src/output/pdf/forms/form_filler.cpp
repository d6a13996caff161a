#include "output/pdf/forms/form_filler.h"

#include "output/pdf/forms/field_appearance.h"
#include "output/pdf/writer/syntax.h"
#include "platform/values/number_text.h"
#include "toolkit/text/text.h"

#include <qpdf/QPDFFormFieldObjectHelper.hh>

#include <algorithm>

namespace kavina {

namespace {

/// Ends the walk when both the form and the values run in a circle.
constexpr int kDeepestField = 64;

std::vector<PdfObject> DictionariesOf(PdfObject array) {
    std::vector<PdfObject> items = array.isArray() ? array.getArrayAsVector() : std::vector<PdfObject>();
    std::erase_if(items, [](PdfObject& item) { return !item.isDictionary(); });
    return items;
}

/// The field itself, or else those of its children that have a place on a page.
std::vector<PdfObject> WidgetsOf(PdfObject field) {
    std::vector<PdfObject> widgets =
        field.hasKey("/Rect") ? std::vector{field} : DictionariesOf(field.getKey("/Kids"));
    std::erase_if(widgets, [](PdfObject& widget) { return !widget.getKey("/Rect").isRectangle(); });
    return widgets;
}

PdfObject EnsureForm(QPDF& pdf) {
    return EnsureKey(pdf.getRoot(), "/AcroForm",
                     PdfObject::parse(R"(<< /Fields [] /DA (0 0 0 rg /Helvetica 12 Tf)
        /DR << /Font << /Helvetica << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >> >>)"));
}

int IntegerOf(PdfObject object, int otherwise) {
    return object.isInteger() ? object.getIntValueAsInt() : otherwise;
}

} // namespace

CsPdfFormFiller::CsPdfFormFiller(CsPdfEditor& document, const CsGdiplusImage& stamp)
    : m_document(document), m_stamp(stamp), m_form(EnsureForm(document.Pdf())),
      m_fonts(document, m_form.getKey("/DR")) {}

void CsPdfFormFiller::FillFields(const CsPdfFieldMap& values) {
    FillFieldArray(m_form.getKey("/Fields"), values, 0);
    m_fonts.EmbedDefaultFont();
    KeepAppearances();
}

void CsPdfFormFiller::FillFieldArray(const PdfObject& fields, const CsPdfFieldMap& values, int depth) {
    std::map<CString, PdfObject> children;
    for (PdfObject& child : DictionariesOf(fields)) {
        if (child.hasKey("/T"))
            children.insert_or_assign(TextOf(child.getKey("/T")), child);
    }

    if (const auto stamp = children.find("stampField"); stamp != children.end() && !m_stamp.IsEmpty()) {
        for (const PdfObject& widget : WidgetsOf(stamp->second))
            DrawStamp(widget);
    }
    for (const auto& [name, value] : values) {
        const auto child = children.find(name);
        if (child == children.end() || !value)
            continue;
        if (value->GetType() == CsPdfFormValue::ValType::Value)
            SetTextFieldValue(child->second, value->GetValue());
        else if (value->GetKids() && depth < kDeepestField)
            FillFieldArray(child->second.getKey("/Kids"), *value->GetKids(), depth + 1);
    }
}

void CsPdfFormFiller::SetTextFieldValue(PdfObject field, const CString& value) {
    QPDFFormFieldObjectHelper inherited(field);
    const std::vector<PdfObject> widgets = WidgetsOf(field);
    if (!inherited.isText() || widgets.empty())
        return;

    CString text = value.Left(IntegerOf(field.getKey("/MaxLen"), value.GetLength()));
    text.Replace("\r\n", "\n");
    field.replaceKey("/V", PdfText(text));
    field.replaceKey("/Ff", PdfObject::newInteger(inherited.getFlags() | ff_all_read_only));

    const CsList<CString> words = CsText::Split(TextOf(field.getKey("/DA")), " ");
    for (PdfObject widget : widgets) {
        const PdfObject::Rectangle rect = widget.getKey("/Rect").getArrayAsRectangle();
        const FieldBox box{.width = rect.urx - rect.llx,
                           .height = rect.ury - rect.lly,
                           .size = words.GetSize() > 1 ? std::max(LeadingInt(words[1]), 0) : 0,
                           .alignment = FieldAlignment{IntegerOf(field.getKey("/Q"), 0)}};
        IFormFont& font =
            box.IsMultiLine() ? m_fonts.GetDefaultFont() : m_fonts.GetFieldFont(words[0].Mid(1), text);
        const PdfObject appearance = m_document.MakeAppearance(
            box.width, box.height, DrawFieldText(box, text, font), font.GetResources());
        widget.replaceKey("/AP", PdfObject::newDictionary({{"/N", appearance}}));
    }
}

void CsPdfFormFiller::DrawStamp(PdfObject widget) {
    const auto isWidget = [&](const PdfObject& annotation) { return annotation.isSameObjectAs(widget); };
    for (QPDFPageObjectHelper& page : m_document.GetPages()) {
        if (std::ranges::none_of(DictionariesOf(page.getObjectHandle().getKey("/Annots")), isWidget))
            continue;
        page.getAttribute("/Resources", true);
        PdfObject resources = EnsureKey(page.getObjectHandle(), "/Resources", PdfObject::newDictionary());
        int suffix = 1;
        const std::string name = resources.getUniqueResourceName("/Stamp", suffix);
        EnsureKey(resources, "/XObject", PdfObject::newDictionary())
            .replaceKey(name, m_document.MakeImage(m_stamp));

        const PdfObject::Rectangle rect = widget.getKey("/Rect").getArrayAsRectangle();
        const double scale =
            std::min((rect.urx - rect.llx) / m_stamp.GetWidth(), (rect.ury - rect.lly) / m_stamp.GetHeight());
        // The page's own content may leave any state behind.
        std::string content = "\nQ\nq\n";
        AppendOperator(content,
                       {scale * m_stamp.GetWidth(), 0, 0, scale * m_stamp.GetHeight(), rect.llx, rect.lly},
                       "cm");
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
            if (showsValue && !widget.getAppearanceDictionary().isDictionary())
                return;
        }
    }
    m_form.removeKey("/NeedAppearances");
}

} // namespace kavina
