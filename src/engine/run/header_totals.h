#pragma once

#include "engine/run/section_printer.h"

#include <map>

namespace kavina {

/// The totals in report and group headers, which are printed before their records. It remembers where they
/// went, and writes the final text there. Pages leave memory, so a copy is known by its page and its ID; the
/// store holds that page and the next until then.
class CsHeaderTotals {
public:
    explicit CsHeaderTotals(CRpDoc& document) : m_document(document) {}

    /// For a section that goes on the last page. It may still move on to the next, but no further.
    void Note(const CsPrintedSection& printed);

    /// Call these on the last record. They reach every copy noted since the last call, repeated ones too.
    void PatchGroup(int groupId);
    void PatchReport();

    /// Leaves the report headers noted so far as they are.
    void ForgetReport();
    /// For a group that opens: a header repeated since the last one closed already shows that one's total.
    void ForgetGroup(int groupId);

private:
    struct Total {
        const CoText* source;
        int copyId;
    };
    struct Header {
        const CoSekce* source;
        int page; ///< From 0.
        bool continues;
        bool isCut = false;
        std::vector<Total> totals;
    };
    using Splits = std::map<const CoText*, CsTextSplit>;

    void Patch(std::vector<Header>& headers);
    void Forget(std::vector<Header>& headers);
    static bool PatchPrintedSums(ClSekce& page, const Header& header, Splits& splits);

    CRpDoc& m_document;
    std::vector<Header> m_report;
    std::map<int, std::vector<Header>> m_groups;
};

} // namespace kavina
