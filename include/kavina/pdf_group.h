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
    /// The first character of the data that the code page could not hold, and that `email` or
    /// `deliveryEmail` therefore lacks or shows as another, so that the address is not the recipient's;
    /// 0 when both are true to the data. A byte that was no UTF-8 is 0xDC00 plus the byte.
    char32_t emailUnkept = 0;
    char32_t deliveryEmailUnkept = 0;
};

} // namespace kavina
