#pragma once

#include "objects/section.h"
#include "objects/text/text.h"

#include <unordered_map>

namespace kavina {

class CRpDoc;
class IObjectContainer;
class IPointCollector;

/// A text of the layout and its copy in one printed section.
struct CsPrintedText {
    const CoText* source;
    CoText* copy;
    /// Of a text that goes on from an earlier page: what the copy there evaluated, and this one cuts.
    std::shared_ptr<const CsEvaluatedText> whole = {};
};

/// A text of the layout, and where it goes on after a page break.
struct CsTextRest {
    const CoText* source;
    CsTextSplit split;
    /// The whole text of the record, which later pages go on cutting instead of evaluating it again.
    std::shared_ptr<const CsEvaluatedText> whole = {};
};

/// A section that is filled and grown, but on no page yet.
struct CsPrintedSection {
    const CoSekce* source = nullptr;
    std::unique_ptr<CoSekce> copy;
    /// It holds only what a page break left over of the section's growing texts.
    bool continues = false;
    /// The height that it needs whatever becomes of its splittable texts.
    int fixedHeight = 0;
    std::vector<CsPrintedText> splittable;
    /// Of a report or group header: the texts that show a sum, which is final only later.
    std::vector<CsPrintedText> totals;
};

/// Makes the copies of sections and objects that go on pages, for the current record and in print units.
/// The layout must not change while it lives.
class CsSectionPrinter {
public:
    /// Empties the charts.
    explicit CsSectionPrinter(CRpDoc& document);

    /// Hidden, or its condition is false.
    bool IsSuppressed(const CoSekce& section) const;

    /// Has no lasting effect, so the result may be thrown away and made again on the next page.
    CsPrintedSection Print(const CoSekce& section);
    /// The texts start at the top. Of a long text it takes little more than overfills `room`.
    CsPrintedSection PrintRest(const CoSekce& section, std::span<const CsTextRest> rest, int room);
    /// Adds a label's objects to a row, `shift` to the right. The row keeps its height.
    void PrintLabel(const CoSekce& label, CoSekce& row, int shift);

    /// Gives the charts their turn. Call it once for each section that really goes on a page.
    void CollectPoints(CoSekce& printed) const;

    /// Whether any frame has been met so far.
    bool HasFrames() const { return m_hasFrames; }

private:
    /// What would otherwise be found out about a layout's object for every record.
    struct Source {
        CoObj* object;
        const CoText* text;
        const IObjectContainer* container;
        bool showsSum;
    };

    const std::vector<Source>& SourcesOf(const ClObj& objects);
    bool IsConditionFalse(const CsCondition& condition) const;
    template <typename Visit>
    void ForEachPrinted(const ClObj& objects, const Visit& visit);

    CRpDoc& m_document;
    std::vector<IPointCollector*> m_charts;
    std::unordered_map<const ClObj*, std::vector<Source>> m_sources;
    bool m_hasFrames = false;
};

/// An empty section, with its height in print units.
std::unique_ptr<CoSekce> MakeSpacer(CRpDoc& document, int height);

} // namespace kavina
