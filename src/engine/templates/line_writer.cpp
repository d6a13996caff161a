#include "engine/templates/line_writer.h"

#include "engine/document.h"
#include "formula/functions.h"
#include "kavina/error.h"
#include "objects/persistence.h"
#include "toolkit/text/format.h"
#include "toolkit/variants.h"

namespace kavina {

using Kind = TemplateToken::Kind;

CsTemplateLineWriter::CsTemplateLineWriter(CRpDoc& document, const CsTextTemplate& definition)
    : m_html(definition.html) {
    if (const TemplateToken* recoding = definition.Find(Kind::Recoding))
        m_recoding = CsRecoding::Load(document, recoding->text, GetSuppliedFolder(document));

    for (const TemplateLine& line : definition.lines) {
        std::vector<Step>& steps = m_lines.emplace_back();
        for (const TemplateToken& token : line) {
            steps.push_back({token});
            if (token.ReadsValue())
                steps.back().field =
                    std::make_unique<CsTemplateField>(document, token.text, TemplateDialect::Text);
        }
    }
}

void CsTemplateLineWriter::WriteLines(int begin, int end) {
    for (int line = begin; line < end; ++line)
        WriteLine(m_lines[line]);
    // A header whose end is missing must not swallow the rest of the report.
    m_inRepeatedHeader = false;
}

void CsTemplateLineWriter::WriteLine(const std::vector<Step>& line) {
    const bool beganInHeader = m_inRepeatedHeader;
    for (const Step& step : line) {
        if (m_falseCondition || m_inRepeatedHeader) {
            PassOver(step.token);
        } else if (step.token.kind != Kind::LineIf) {
            Perform(step);
        } else if (!Holds(step)) {
            if (&step == &line.front())
                return;
            break;
        }
    }
    if (!m_falseCondition && !(beganInHeader && m_inRepeatedHeader))
        m_output += "\r\n";
}

void CsTemplateLineWriter::Perform(const Step& step) {
    const TemplateToken& token = step.token;
    switch (token.kind) {
    case Kind::Text: m_recoding.AppendRecoded(m_output, token.text); break;
    case Kind::Verbatim:
    case Kind::Html: m_output += token.text.Bytes(); break;
    case Kind::Prefix: m_prefix = token.text; break;
    case Kind::Placeholder:
        m_recoding.AppendRecoded(
            m_output, step.field->FormatTemplateField({m_html, m_output, std::exchange(m_prefix, {})}));
        break;
    case Kind::If:
    case Kind::IfNot:
        if (Holds(step) != (token.kind == Kind::If))
            m_falseCondition = step.field.get();
        break;
    case Kind::GroupHeader: {
        const COleVariant previous = std::exchange(m_group, step.field->GetValue());
        m_inRepeatedHeader = previous == m_group;
        break;
    }
    default: break;
    }
    RequireBoundedOutput(step);
}

void CsTemplateLineWriter::RequireBoundedOutput(const Step& step) const {
    if (std::ssize(m_output) <= kMostRecordTextLength)
        return;
    const CString name = step.field ? step.field->GetName() : CString();
    if (name.StartsWith("@"))
        throw CsFormulaTextTooLong(name.Mid(1), true);
    throw CsException(name.IsEmpty()
                          ? FormatText(u8"Výstup šablony by byl delší než %d znaků.", kMostRecordTextLength)
                          : FormatText(u8"Výstup šablony by byl delší než %d znaků; mez přesahuje %s.",
                                       kMostRecordTextLength, name));
}

void CsTemplateLineWriter::PassOver(const TemplateToken& token) {
    if (token.kind == Kind::GroupHeaderEnd)
        m_inRepeatedHeader = false;
    else if (token.kind == Kind::EndIf && m_falseCondition &&
             (token.text.IsEmpty() || GetPlaceholderName(token.text) == m_falseCondition->GetName()))
        m_falseCondition = nullptr;
}

bool CsTemplateLineWriter::Holds(const Step& condition) const {
    const CString& comparison = condition.token.argument;
    if (comparison.IsEmpty())
        return VariantToBool(condition.field->GetValue());
    return condition.field->FormatTemplateField({.html = m_html}) == comparison.Mid(1);
}

} // namespace kavina
