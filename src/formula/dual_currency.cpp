/*
 * Keeps the settings for showing amounts in two currencies, moves them to and from the registry,
 * and converts and labels amounts by them. The date table drives construction, the emptiness test,
 * reading and writing alike, so a date added there takes part in all four. The functions outside
 * the struct work on the settings they are given, not on the global ones.
 */
#include "formula/dual_currency.h"

#include "platform/system/settings.h"
#include "platform/values/narrow.h"
#include "toolkit/dates.h"
#include "toolkit/numbers/rounding.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {
namespace {

constexpr const char* kSubkey = "\\EuroDual";
constexpr const char* kRoundingValue = "EuroZaokr";
constexpr const char* kSymbolValue = "EuroSymbol";
constexpr const char* kRateValue = "EuroKurs";
constexpr const char* kSentenceValue = "EuroKursVeta";

// Pairs a registry value's name with the member that holds it. Renaming an entry loses touch with
// values already stored under the old name.
struct DateValue {
    const char* name;
    COleDateTime _tagEURO_DUAL::*field;
};

constexpr DateValue kDateValues[] = {
    {"PrvniDenUJ", &_tagEURO_DUAL::firstDayOfAccounting},
    {"ObdobiOd", &_tagEURO_DUAL::periodFrom},
    {"ObdobiDo", &_tagEURO_DUAL::periodTo},
    {"Prechod", &_tagEURO_DUAL::changeover},
};

} // namespace

_tagEURO_DUAL g_EuroDual;

// Marks the dates as unset, which is the state IsEmpty looks for.
_tagEURO_DUAL::_tagEURO_DUAL() {
    for (const DateValue& date : kDateValues)
        (this->*date.field).SetStatus(ValueStatus::Invalid);
}

// One date, text or number that is set is enough to make the settings count as present, which also
// changes the result of GetEuroDualPlaces.
bool _tagEURO_DUAL::IsEmpty() const {
    const auto isUnset = [this](const DateValue& date) { return IsInvalidDate(this->*date.field); };
    return rate == 0 && rounding == 0 && euroSymbol.IsEmpty() && rateSentence.IsEmpty() &&
           std::ranges::all_of(kDateValues, isUnset);
}

void _tagEURO_DUAL::FillFromRegistry(const CString& key) {
    const CString subkey = key + kSubkey;
    for (const DateValue& date : kDateValues)
        this->*date.field = GetDateOnly(COleDateTime::ParseDateTime(ReadRegistryString(subkey, date.name)));
    rounding = ReadRegistryDword(subkey, kRoundingValue, 0);
    euroSymbol = ReadRegistryString(subkey, kSymbolValue);
    // Read as currency, which holds four decimals, so further digits of a stored rate do not
    // survive.
    rate = CurrencyToDouble(COleCurrency::ParseCurrency(ReadRegistryString(subkey, kRateValue)));
    rateSentence = ReadRegistryString(subkey, kSentenceValue);
}

// Clearing does not delete the values but overwrites them with empty texts and a zero.
bool _tagEURO_DUAL::WriteToRegistry(const CString& key, bool clear) const {
    const CString subkey = key + kSubkey;
    const auto write = [&](const char* name, const CString& text) {
        return WriteRegistryString(subkey, name, clear ? CString() : text);
    };
    const auto writeDate = [&](const DateValue& date) {
        return write(date.name, (this->*date.field).Format());
    };
    // Stops at the first write that fails. Values written before it stay, so false can mean a
    // partly updated key.
    return std::ranges::all_of(kDateValues, writeDate) &&
           WriteRegistryDword(subkey, kRoundingValue, clear ? 0 : rounding) &&
           write(kSymbolValue, euroSymbol) && write(kRateValue, FormatText("%f", rate)) &&
           write(kSentenceValue, rateSentence);
}

// A rate that is zero or negative counts as 1, so callers can divide by the result.
double GetEuroRate(const _tagEURO_DUAL& settings) {
    return settings.rate > 0 ? settings.rate : 1;
}

CString GetEuroRateText(const _tagEURO_DUAL& settings) {
    return FormatText("%.4f", GetEuroRate(settings));
}

CString GetEuroRateSentence(const _tagEURO_DUAL& settings) {
    return settings.rateSentence;
}

CString GetEuroSymbol(const _tagEURO_DUAL& settings, bool international) {
    return international || settings.euroSymbol.IsEmpty() ? "EUR" : settings.euroSymbol;
}

CString GetHomeCurrencySymbol(bool international) {
    return international ? CString("CZK") : CString(u8"Kč");
}

// The stored rounding has the opposite sign to the places: 1 gives -1. It is widened before the
// negation, so the lowest value cannot overflow, and the result is then limited to int.
int GetEuroDualPlaces(const _tagEURO_DUAL& settings) {
    return settings.IsEmpty() ? 2 : Saturate<int>(-std::int64_t{settings.rounding});
}

double EuroDualConvert(const _tagEURO_DUAL& settings, const COleCurrency& amount, int rounding, int places) {
    const double rate = settings.rate == 0 ? 1 : settings.rate;
    // Needs both dates valid and the first day strictly earlier. With a rate of 25, 100 then
    // becomes 4; in every other case it becomes 2500.
    const bool beforeChangeover = settings.firstDayOfAccounting.IsValid() && settings.changeover.IsValid() &&
                                  settings.firstDayOfAccounting < settings.changeover;
    const double value = beforeChangeover ? CurrencyToDouble(amount) / rate : CurrencyToDouble(amount) * rate;
    // Only the sign of `rounding` counts. With two places 2.341 gives 2.34 when negative, 2.35
    // when positive and 2.34 when zero, which rounds to the nearest.
    if (rounding < 0)
        return RoundTowardZero(value, places);
    return rounding > 0 ? RoundAwayFromZero(value, places) : RoundHalfAwayFromZero(value, places);
}

} // namespace kavina
