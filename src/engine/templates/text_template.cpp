/*
 * Turns the text of a template into lines of tokens and sets up a document from them.
 * LoadTextDefinition reads the file, keeps the parsed template in the document's file state, then
 * passes that same template to ParseTextDefinition, which fills the properties and formulas and
 * opens the data last. An unreadable file or a missing definition comes back as a failure in the
 * result.
 */
#include "engine/templates/text_template.h"

#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/model/layout_properties.h"
#include "engine/model/run_state.h"
#include "engine/templates/template_steps.h"
#include "formula/compiler.h"
#include "platform/system/file.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"

#include <ranges>
#include <utility>

namespace kavina {
namespace {

using Kind = TemplateToken::Kind;

/// A longer line of a definition goes on as the next template line.
constexpr int kLongestTemplateLine = 1023;

/// A host's run lists each formula that does not compile among its problems, as it does a layout's.
void AddFormula(CRpDoc& document, const TemplateToken& token) {
    // The formula joins the document before it is compiled, so one with errors stays in the list.
    // It only marks the run invalid, and the formulas after it are still compiled.
    if (!CompileFormula(document.Formulas().Add(std::make_unique<CiVzorec>(token.text, token.argument)),
                        document.IsHostRun() ? CompileErrors::Kept : CompileErrors::Shown))
        document.Run().valid = false;
}

CsRunResult ParseTextDefinition(CRpDoc& document, const CsTextTemplate& definition) {
    // Checked before any property changes. If both are missing, only "#QUERY=" is reported.
    for (const auto& [kind, keyword] : {std::pair{Kind::Query, "#QUERY="}, std::pair{Kind::Name, "#NAME="}})
        if (!definition.Find(kind))
            return {.failure = {{.kind = RunProblemKind::DefinitionMissing, .name = keyword}}};

    CsLayoutProperties& properties = document.Properties();
    std::vector<CString> placeholders;
    // Tokens apply in template order, so a repeated query or name token replaces the earlier one,
    // while formulas and placeholders add up.
    for (const TemplateToken& token : definition.lines | std::views::join) {
        if (token.kind == Kind::Query)
            properties.query = token.text.EqualsNoCase("yes");
        else if (token.kind == Kind::Name)
            properties.SetStoredRecID(token.text);
        else if (token.kind == Kind::Formula)
            AddFormula(document, token);
        else if (token.ReadsValue())
            placeholders.push_back(token.text);
    }
    return OpenTemplateData(document, placeholders);
}

} // namespace

CsTextTemplate CsTextTemplate::Parse(const CString& text, bool html) {
    CsTextTemplate definition{.html = html};
    for (const CString& whole : CsText::Split(text, "\n")) {
        const CString line = whole.TrimmedRight("\r");
        int begin = 0;
        // Runs at least once, so an empty line still gives a template line. 2000 characters give
        // pieces of 1023 and 977; exactly 1023 give one piece, as 1023 < 1023 ends the loop.
        do {
            definition.lines.push_back(TokenizeTemplateLine(line.Mid(begin, kLongestTemplateLine), html));
        } while ((begin += kLongestTemplateLine) < line.GetLength());
    }
    // The piece behind a final line break is no line of the template: "a\nb\n" has two lines, not
    // three.
    if (text.EndsWith("\n"))
        definition.lines.pop_back();
    // Tokenizing depends on `html`, so the whole text is read again once an Html token turns up.
    // The second pass has `html` set and cannot repeat.
    return !html && definition.Find(Kind::Html) ? Parse(text, true) : definition;
}

const TemplateToken* CsTextTemplate::Find(Kind kind) const {
    for (const TemplateToken& token : lines | std::views::join)
        if (token.kind == kind)
            return &token;
    return nullptr;
}

CsRunResult LoadTextDefinition(CRpDoc& document, const CString& path) {
    // Each line of a template takes many times its bytes in memory.
    constexpr std::uint64_t kTemplateLimit = std::uint64_t{4} << 20;
    std::optional<std::string> text;
    try {
        text = ReadWholeFile(path, kTemplateLimit);
    } catch (const CsFileException& error) {
        return {.failure = {{.kind = RunProblemKind::FileUnreadable,
                             .name = path,
                             .detail = SystemErrorText(error.GetCause())}}};
    }
    CsFileState& file = document.File();
    // Assigned only after a successful read, so a failed one leaves the document's earlier
    // template in place.
    file.textTemplate = std::make_shared<const CsTextTemplate>(
        CsTextTemplate::Parse(*text, file.kind == ReportFileKind::HtmlTemplate));
    return ParseTextDefinition(document, *file.textTemplate);
}

} // namespace kavina
