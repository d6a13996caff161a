/*
 * Fills a text or HTML template from the document's data. It first finds the start line and the
 * item blocks, and refuses a definition whose keywords are missing or out of order. It then writes
 * the lines from top to bottom, repeating those inside a block for each record. All of this runs
 * inside RunTemplate, so a refusal, a cancelled run or an empty table comes back as a failed
 * result without text.
 */
#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/run/record_cursor.h"
#include "engine/templates/line_writer.h"
#include "engine/templates/template_steps.h"
#include "kavina/error.h"
#include "kavina/run_observer.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

using Kind = TemplateToken::Kind;

constexpr int kRecordsBetweenStatusTexts = 20;

/// The lines of "#polozka" and "#konec", which are not written themselves.
struct ItemBlock {
    int opening;
    int closing;
};

struct Structure {
    int firstLine;
    std::vector<ItemBlock> blocks;
};

[[noreturn]] void RefuseStructure() {
    throw CsException(LoadResString(StringId::DefinitionMissing) + "#START, #POLOZKA, #KONEC, " +
                      LoadResString(StringId::OrInWrongOrder));
}

Structure FindStructure(const CsTextTemplate& definition) {
    std::optional<int> start;
    std::optional<int> opening;
    std::vector<ItemBlock> blocks;
    for (int line = 0; line < std::ssize(definition.lines); ++line) {
        for (const TemplateToken& token : definition.lines[line]) {
            // Only the first "#start" counts, and later ones are passed over.
            if (token.kind == Kind::Start && !start)
                start = line;
            else if (token.kind == Kind::Items && opening)
                RefuseStructure(); // a block inside a block would print its first part once, in the header
            else if (token.kind == Kind::Items)
                opening = line;
            else if (token.kind == Kind::ItemsEnd && opening)
                blocks.push_back({*std::exchange(opening, std::nullopt), line});
            else if (token.kind == Kind::ItemsEnd && blocks.empty())
                RefuseStructure();
        }
    }
    if (opening || blocks.empty() || (start ? blocks.front().opening < *start : !definition.html))
        RefuseStructure();
    return {start ? *start + 1 : 0, std::move(blocks)};
}

/// Stays on the last record, which the lines behind the block then show.
void WriteItems(CsTemplateLineWriter& writer, ItemBlock block, CsRecordCursor& cursor,
                IRunObserver* observer) {
    // Each block goes through all the records from the first, so a second block prints them again.
    cursor.MoveTo(0);
    writer.ForgetGroup();
    // The first record is written before the cursor is asked for another, so the caller must make
    // sure that there is data.
    do {
        if (observer && !observer->Pump())
            throw CsUserException();
        if (cursor.GetIndex() % kRecordsBetweenStatusTexts == 0)
            ShowTemplateStatus(FormatText("%s %d / %d.", LoadResString(StringId::StatusGeneratingItem),
                                          cursor.GetIndex() + 1, cursor.GetCount()));
        writer.WriteLines(block.opening + 1, block.closing);
    } while (cursor.MoveNext());
}

std::string WriteReport(CRpDoc& document, IRunObserver* observer) {
    // The shared pointer keeps the definition alive for the whole run, as the writer works on it.
    const std::shared_ptr<const CsTextTemplate> definition = document.File().textTemplate;
    if (!definition)
        throw CsException(u8"Není otevřena žádná textová šablona.");
    const Structure structure = FindStructure(*definition);
    CsTemplateLineWriter writer(document, *definition);

    CsRecordCursor cursor(document);
    if (cursor.HasData() && document.Data().GetMainDataSet()->IsEOF())
        throw CsException(LoadResString(StringId::EmptyTemplateTable));

    int line = structure.firstLine;
    for (const ItemBlock& block : structure.blocks) {
        writer.WriteLines(line, block.opening);
        if (cursor.HasData())
            WriteItems(writer, block, cursor, observer);
        line = block.closing + 1;
    }
    writer.WriteLines(line, static_cast<int>(definition->lines.size()));
    if (!cursor.HasData() && observer)
        observer->OnNoRecords();
    return writer.TakeOutput();
}

} // namespace

CsTemplateFill FillTextTemplateReport(CRpDoc& document, IRunObserver* observer) {
    CsTemplateFill fill;
    fill.result = RunTemplate(document, [&] { fill.text = WriteReport(document, observer); });
    // A run can fail after the text is complete, when the noted problems are judged, so finished
    // text must be dropped here too.
    if (!fill.result)
        fill.text.clear();
    return fill;
}

} // namespace kavina
