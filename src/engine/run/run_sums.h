#pragma once

#include "kavina/variant.h"

#include <optional>
#include <vector>

namespace kavina {

class CiSum;
class ClSekce;
class CoObj;
class CoSekce;
class CRpDoc;

/// Keeps a document's running sums in step with a band run.
///
/// A record is added before anybody knows which page it will be on. So the run marks each place at which a
/// page may end, and a page's totals are worked out once, when it has ended at the last such place.
class CsRunSums {
public:
    /// Empties every sum.
    explicit CsRunSums(CRpDoc& document);

    /// Restarts the sums of a group that opens.
    void ResetGroupSums(int groupId);
    /// Restarts the sums that do so at items. Any section outside a keep-together group counts as one.
    void ResetItemSums(const CoSekce& section);

    /// Every sum takes in the current record.
    void Accumulate();

    /// A band has been added to the page, which therefore ends within the groups that are open now.
    void BandPlaced();

    enum class Record { StaysHere, GoesOn };
    /// The page may end here. `current` tells what then becomes of the record added last.
    void MarkPageEnd(Record current);

    /// Evaluates the page's headers and footers again, with the sums as they were at the mark. The sums of
    /// the next page start with the records that came after it.
    void RefreshPageSums(const ClSekce& page);

private:
    /// A sum that restarts on every page, or stands in a page header or footer.
    struct PageSum {
        CiSum* sum;
        bool restarts;
        COleVariant atMark;
        COleVariant atPageStart;
        /// The records since the mark, without the current one.
        COleVariant shareBeforeRecord;
        /// The total of the group that has ended, until a band of the next one is on the page.
        std::optional<COleVariant> ofEndedGroup;
        /// The total before the band that is being placed restarted it: what the page shows if it ends before
        /// that band.
        std::optional<COleVariant> beforeRestart;
    };

    void RefreshTexts(const CoSekce& section) const;
    void ShowBroughtForward(CoObj& object) const;

    CRpDoc& m_document;
    std::vector<std::pair<int, CiSum*>> m_groupSums; ///< With the number of the group.
    std::vector<CiSum*> m_itemSums;
    std::vector<PageSum> m_pageSums;
};

} // namespace kavina
