#pragma once

#include "kavina/date_time.h"

namespace kavina {

/// How amounts are shown in both currencies during a change from the koruna to the euro. The host hands
/// it over as the document property "EuroDual". A new record is empty.
struct KAVINA_API _tagEURO_DUAL {
    _tagEURO_DUAL();

    /// Amounts are divided by the rate when the accounting period begins before the changeover, and
    /// multiplied by it otherwise.
    COleDateTime firstDayOfAccounting;
    COleDateTime periodFrom;
    COleDateTime periodTo;
    COleDateTime changeover;
    int rounding = 0; ///< The exponent of the unit: -2 rounds to hundredths.
    CString euroSymbol;
    double rate = 0;
    CString rateSentence;

    bool IsEmpty() const;

    /// Reads the subkey "EuroDual" of a key of the user's settings. What is missing or unreadable is empty.
    void FillFromRegistry(const CString& key);
    /// `clear` writes an empty record in place of this one. False when the settings cannot be written.
    bool WriteToRegistry(const CString& key, bool clear = false) const;
};

} // namespace kavina
