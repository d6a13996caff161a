/*
 * Makes printed copies of layout sections, filled with the values of the current record. Print and
 * PrintLabel go through ForEachPrinted, which applies the conditions and enters containers;
 * PrintRest continues texts that were split. Along the way the copy records its fixed height, its
 * splittable texts and its totals. Charts of the layout are gathered once and then take their
 * points from printed sections.
 */
#include "engine/run/section_printer.h"

#include "engine/document.h"
#include "engine/model/layout.h"
#include "objects/field/field.h"
#include "objects/frame.h"
#include "objects/run_participants.h"
#include "toolkit/variants.h"

namespace kavina {
namespace {

// Looks into children too, so a text counts when a summary field is embedded in it.
bool ShowsSum(CoObj& object) {
    const auto* field = dynamic_cast<const CoField*>(&object);
    bool found = field && field->IsSummary();
    object.ForEachChild([&found](CoObj& child) { found = found || ShowsSum(child); });
    return found;
}

void AddCollectors(CoObj& object, std::vector<IPointCollector*>& collectors) {
    if (auto* collector = dynamic_cast<IPointCollector*>(&object))
        collectors.push_back(collector);
    object.ForEachChild([&collectors](CoObj& child) { AddCollectors(child, collectors); });
}

// These sections are printed before the records that their sums add up, so FillText lists such
// texts as totals.
bool ComesBeforeItsRecords(const CoSekce& section) {
    return section.GetKind() == enSectionKind::ReportHeader ||
           section.GetKind() == enSectionKind::GroupHeader;
}

CsPrintedSection StartCopy(const CoSekce& section) {
    CsPrintedSection printed{.source = &section, .copy = CloneOf(section)};
    printed.copy->ReserveObjects(section.GetObjects().GetCount());
    return printed;
}

/// Lets the section's copy grow with a text that is in it and evaluated already.
void FillText(CsPrintedSection& printed, CsPrintedText text, bool showsSum) {
    // Positions go down as negative numbers: a bottom of -300 is a height of 300. A section 200
    // high then grows to 300, and one of 400 stays as it is.
    const int height = -text.copy->CalcBottom();
    const CsTextSettings& settings = text.copy->TextSettings();
    if (height > printed.copy->GetHeight()) {
        printed.copy->SetHeight(height);
        printed.copy->Marks().hasGrowingText |= settings.grows;
        printed.copy->Marks().hasNoSplitText |= settings.grows && settings.keepWhole;
    }
    // Only texts that cannot be split add to the fixed height, the part that must stay together.
    if (text.copy->IsSplittable())
        printed.splittable.push_back(text);
    else
        printed.fixedHeight = std::max(printed.fixedHeight, height);
    if (showsSum && ComesBeforeItsRecords(*printed.source))
        printed.totals.push_back(text);
}

CoText& AddText(CoSekce& section, const CoText& source, CsTextSplit split = {}) {
    auto& copy = static_cast<CoText&>(section.AddObject(source.Clone()));
    copy.Split() = std::move(split);
    return copy;
}

} // namespace

// Empties the series so that points of an earlier run do not mix with those of this one.
CsSectionPrinter::CsSectionPrinter(CRpDoc& document) : m_document(document) {
    for (CoObj* object : document.Layout().GetObjects())
        AddCollectors(*object, m_charts);
    for (IPointCollector* chart : m_charts)
        chart->ClearSeries();
}

bool CsSectionPrinter::IsSuppressed(const CoSekce& section) const {
    return section.Settings().hidden || IsConditionFalse(section.Settings().condition);
}

// A condition that is switched off is not evaluated and hides nothing.
bool CsSectionPrinter::IsConditionFalse(const CsCondition& condition) const {
    return condition.enabled && !VariantToBool(m_document.GetPromValue(condition.item, nullptr));
}

// The casts and the search for sums are done once for each list, as sections are printed again and
// again. Lists are known by address and hold plain pointers, so the layout's objects must stay in
// place as long as the printer is used.
const std::vector<CsSectionPrinter::Source>& CsSectionPrinter::SourcesOf(const ClObj& objects) {
    const auto [entry, isNew] = m_sources.try_emplace(&objects);
    if (!isNew)
        return entry->second;
    for (const auto& object : objects) {
        entry->second.push_back({.object = object.get(),
                                 .text = dynamic_cast<const CoText*>(object.get()),
                                 .container = dynamic_cast<const IObjectContainer*>(object.get()),
                                 .showsSum = ShowsSum(*object)});
        m_hasFrames = m_hasFrames || IsFrame(*object);
    }
    return entry->second;
}

template <typename Visit>
void CsSectionPrinter::ForEachPrinted(const ClObj& objects, const Visit& visit) {
    // The loop holds a reference to one list while nested calls may add others, so m_sources must
    // keep its elements in place when it grows.
    for (const Source& source : SourcesOf(objects)) {
        if (IsConditionFalse(source.object->Condition()))
            continue;
        // A container is evaluated before it is asked for its chosen objects, so that the choice
        // fits the current record. It is visited before them, and its copy therefore comes first
        // in the section.
        if (source.container)
            source.object->Evaluate();
        visit(source);
        if (const ClObj* chosen = source.container ? source.container->GetChosenObjects() : nullptr)
            ForEachPrinted(*chosen, visit);
    }
}

CsPrintedSection CsSectionPrinter::Print(const CoSekce& section) {
    CsPrintedSection printed = StartCopy(section);
    CoSekce& copy = *printed.copy;
    // The height from the layout is the least that the section takes, even if its objects need
    // less.
    printed.fixedHeight = copy.GetHeight();
    ForEachPrinted(section.GetObjects(), [&](const Source& source) {
        if (source.text) {
            CoText& text = AddText(copy, *source.text);
            text.Evaluate();
            return FillText(printed, {source.text, &text}, source.showsSum);
        }
        CoObj& object = copy.AddObject(source.object->Clone());
        object.Evaluate();
        // Objects other than texts cannot be split, so they raise the fixed height and the section
        // together: a bottom of -450 makes both at least 450.
        printed.fixedHeight = std::max(printed.fixedHeight, -object.CalcBottom());
        copy.SetHeight(std::max(copy.GetHeight(), printed.fixedHeight));
    });
    return printed;
}

// Prints what is left of split texts on the next page. The conditions are not asked again, because
// the texts were chosen when the section was first printed.
CsPrintedSection CsSectionPrinter::PrintRest(const CoSekce& section, std::span<const CsTextRest> rest,
                                             int room) {
    CsPrintedSection printed = StartCopy(section);
    printed.continues = true;
    for (const auto& [source, split, whole] : rest) {
        CoText& text = AddText(*printed.copy, *source, split);
        // Moves the rest to the top of the section: a top of -120 is shifted by 120 to 0.
        text.Pos().OffsetRect(0, -text.Pos().top);
        // With the whole text at hand the rest is cut from it to fit the room; otherwise it is
        // evaluated again.
        if (whole)
            text.ContinueText(*whole, room);
        else
            text.Evaluate();
        FillText(printed, {source, &text, whole}, ShowsSum(text));
    }
    return printed;
}

// Several labels share one row section, so each is moved sideways to its column: with a shift of
// 800, an object at 50 lands at 850. The height of the row is left to the caller.
void CsSectionPrinter::PrintLabel(const CoSekce& label, CoSekce& row, int shift) {
    ForEachPrinted(label.GetObjects(), [&](const Source& source) {
        CoObj& object = source.text ? AddText(row, *source.text) : row.AddObject(source.object->Clone());
        object.Evaluate();
        object.Pos().OffsetRect(shift, 0);
        object.CalcBottom();
    });
}

// Charts are tied to a section by its caption, so every chart that names this one takes a point
// from it.
void CsSectionPrinter::CollectPoints(CoSekce& printed) const {
    for (IPointCollector* chart : m_charts)
        if (chart->GetDataSectionCaption() == printed.Settings().caption)
            chart->CollectPoint(printed);
}

// An empty section that only takes up height.
std::unique_ptr<CoSekce> MakeSpacer(CRpDoc& document, int height) {
    auto spacer = std::make_unique<CoSekce>(enSectionKind::Plain, 0, 0, document);
    spacer->SetHeight(height);
    return spacer;
}

} // namespace kavina
