#pragma once

#include "engine/run/noted_problems.h"
#include "kavina/cstring.h"

#include <functional>
#include <string>
#include <vector>

/// What text and OpenDocument templates have in common. Their steps tell nobody what stopped them: they
/// return it, and whoever concludes the opening or the run tells it with `TellRunFailure`.

namespace kavina {

class CRpDoc;

/// What a template run made: `text`, when `result` is done, and otherwise what stopped it.
struct [[nodiscard]] CsTemplateFill {
    CsRunResult result;
    std::string text;
};

/// For the host's status bar; nothing in the background.
void ShowTemplateStatus(const CString& text);

/// Opens the data that the document's properties name, and makes items of its formulas and of the unknown
/// variables among the placeholders.
CsRunResult OpenTemplateData(CRpDoc& document, const std::vector<CString>& placeholders);

/// Does `work` of a template, and gives what stopped it: an error that says itself as `ExportFailed`, a
/// failure of the database as `DatabaseFailed`, and running out of memory.
CsRunResult CatchTemplateFailure(const std::function<void()>& work);

/// Calls `fill`, and gives what stopped it. In the background unknown names stop it too, and the host is
/// owed the verdict, which `GiveTemplateVerdict` gives once the run has been concluded. A run that nobody
/// watches fails on the problems it noted, after `fill`, whose output must then be dropped.
CsRunResult RunTemplate(CRpDoc& document, const std::function<void()>& fill);

/// Gives the host the verdict of the template filled in the background, after its failure has been told:
/// whether it is valid, and what the log holds. Nothing when no such fill is owed one.
void GiveTemplateVerdict(CRpDoc& document);

} // namespace kavina
