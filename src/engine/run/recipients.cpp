/*
 * Builds the list of recipients in the run state while a report is filled, each with its page
 * range, addresses and record IDs. AddPdfGroup opens a recipient, AddRecord adds the current
 * record to it and CloseRecipient fixes its last page. The addresses and IDs come from formulas
 * evaluated on the current record, so the records must stand on the right one at each call.
 */
#include "engine/run/recipients.h"

#include "engine/document.h"
#include "engine/model/run_state.h"
#include "engine/run/noted_problems.h"
#include "engine/run/page_store.h"
#include "objects/items/item_array.h"
#include "platform/values/text_watch.h"
#include "resources/strings.h"
#include "toolkit/variants.h"

namespace kavina {
namespace {

int RequireFormula(const CRpDoc& document, const char* name, StringId returns) {
    const int item = document.GetItems().Find(name, ItemKind::Formula);
    if (item < 0)
        throw CsRunFailure(CsRunProblem{
            .kind = RunProblemKind::RecipientFormulaMissing, .name = name, .detail = LoadResString(returns)});
    return item;
}

} // namespace

// The formulas are looked up first, so a missing one is reported even when there are no records
// either.
CsRecipients::CsRecipients(CRpDoc& document, bool hasData)
    : m_document(document), m_email(RequireFormula(document, "##GroupEmail", StringId::RecipientEmail)),
      m_deliveryEmail(RequireFormula(document, "##GroupEmailDod", StringId::RecipientDeliveryEmail)),
      m_recordId(RequireFormula(document, "##GroupRecordID", StringId::RecipientRecordId)) {
    if (!hasData)
        throw CsRunFailure(CsRunProblem{.kind = RunProblemKind::NoDataForRecipients});
}

void CsRecipients::AddPdfGroup(CString value) {
    // Must be read before m_value is set below, which makes HasAny true. If the store has 3 pages
    // when the second recipient opens, its range starts as 3 to 3; closing it at 5 pages makes it
    // 3 to 5.
    const int page = HasAny() ? m_document.Pages().GetCount() : 1;
    m_value = std::move(value);
    m_recordIds.clear();
    tsPDFGroupInfo& group = m_document.Run().recipients.emplace_back();
    group.firstPage = group.lastPage = page;
    // Each evaluation has its own watch, so a character noted for one address is not blamed on the
    // other; 0 means that there was none.
    const auto evaluate = [&](int formula, CString& text, char32_t& unkept) {
        const CsUnkeptTextWatch watch;
        text = VariantToString(m_document.GetPromValue(formula, nullptr));
        unkept = watch.GetFirst().value_or(0);
    };
    evaluate(m_email, group.email, group.emailUnkept);
    evaluate(m_deliveryEmail, group.deliveryEmail, group.deliveryEmailUnkept);
}

void CsRecipients::AddRecord() {
    if (!HasAny())
        return;
    const std::int32_t id = VariantToLong(m_document.GetPromValue(m_recordId, nullptr));
    // The set keeps out repeated IDs, while the list keeps the order in which they first came.
    if (m_recordIds.insert(id).second)
        m_document.Run().recipients.back().recordIds.Add(id);
}

void CsRecipients::CloseRecipient() {
    if (HasAny())
        m_document.Run().recipients.back().lastPage = m_document.Pages().GetCount();
}

} // namespace kavina
