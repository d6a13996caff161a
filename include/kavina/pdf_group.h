#pragma once

#include "kavina/cstring.h"
#include "kavina/list.h"

#include <cstdint>

namespace kavina {

/// The share of one recipient in a report that is sent by e-mail. No page belongs to two of them.
struct tsPDFGroupInfo {
    int firstPage = 0; ///< From 1.
    int lastPage = 0;
    CString email;         ///< The formula "##GroupEmail" for the recipient's first record.
    CString deliveryEmail; ///< The same of "##GroupEmailDod".
    /// "##GroupRecordID" of the recipient's records, each once, in the order first printed.
    CsList<std::int32_t> recordIds;
    CString file; ///< The recipient's PDF, once it is exported.
};

} // namespace kavina
