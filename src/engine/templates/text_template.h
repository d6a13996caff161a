#pragma once

#include "engine/templates/template_steps.h"
#include "engine/templates/template_tokens.h"

/// Text and HTML templates; `docs/templates.md` has their language. A document keeps its template in
/// `File().textTemplate`, and may fill it any number of times.

namespace kavina {

class CRpDoc;
class IRunObserver;

struct CsTextTemplate {
    /// `html` is what the file's name says; "<html>" in its text says so too. A line of more than 1023
    /// characters becomes several template lines.
    static CsTextTemplate Parse(const CString& text, bool html);

    /// The first token of that kind, or null.
    const TemplateToken* Find(TemplateToken::Kind kind) const;

    std::vector<TemplateLine> lines;
    bool html = false;
};

/// Into an empty document, whose data it opens; or what stopped it.
CsRunResult LoadTextDefinition(CRpDoc& document, const CString& path);

/// The report's bytes, with CR LF, or what stopped it: nothing when cancelled.
CsTemplateFill FillTextTemplateReport(CRpDoc& document, IRunObserver* observer = nullptr);

} // namespace kavina
