#pragma once

#include "engine/templates/recoding.h"
#include "engine/templates/template_field.h"
#include "engine/templates/text_template.h"

namespace kavina {

/// Writes lines of a text template for the current record, and remembers what carries over from one to the
/// next: a false condition, the last group and a pending prefix.
class CsTemplateLineWriter {
public:
    /// Resolves every name at once, whether its line is ever written or not. Both must outlive the writer.
    CsTemplateLineWriter(CRpDoc& document, const CsTextTemplate& definition);

    /// `end` is exclusive.
    void WriteLines(int begin, int end);
    /// The next group header is written whatever the last one was for.
    void ForgetGroup() { m_group = COleVariant::Null(); }

    std::string TakeOutput() { return std::move(m_output); }

private:
    struct Step {
        const TemplateToken& token;
        std::unique_ptr<CsTemplateField> field; ///< When the token reads a value.
    };

    void WriteLine(const std::vector<Step>& line);
    void Perform(const Step& step);
    void PassOver(const TemplateToken& token);
    bool Holds(const Step& condition) const;
    /// The output, which is held until the run's end, stays within kMostRecordTextLength: a value under
    /// many placeholders, or a formula's under each record, would otherwise take all memory. Past it, throws
    /// naming the step's formula or placeholder.
    void RequireBoundedOutput(const Step& step) const;

    bool m_html;
    CsRecoding m_recoding;
    std::vector<std::vector<Step>> m_lines;

    std::string m_output;
    CString m_prefix;
    const CsTemplateField* m_falseCondition = nullptr;
    COleVariant m_group = COleVariant::Null();
    bool m_inRepeatedHeader = false;
};

} // namespace kavina
