#pragma once

#include "kavina/pdf_group.h"

#include <optional>
#include <unordered_set>

namespace kavina {

class CRpDoc;

/// Divides the pages of a run among the recipients of a report that is sent by e-mail, into the document's
/// `Run().recipients`. A recipient is a value of the outermost group.
class CsRecipients {
public:
    /// Throws CsRunFailure for a missing formula, or a report without records.
    CsRecipients(CRpDoc& document, bool hasData);

    bool HasAny() const { return m_value.has_value(); }
    bool IsCurrent(const CString& value) const { return m_value == value; }

    /// The recipient of the current record starts on the last page; the first one on page 1. Its group is
    /// the file that an export by recipient writes for it.
    void AddPdfGroup(CString value);
    /// The current record is the current recipient's.
    void AddRecord();
    /// The current recipient ends on the last page.
    void CloseRecipient();

private:
    CRpDoc& m_document;
    int m_email;
    int m_deliveryEmail;
    int m_recordId;
    std::optional<CString> m_value;
    std::unordered_set<std::int32_t> m_recordIds;
};

} // namespace kavina
