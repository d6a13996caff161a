#pragma once

#include "kavina/currency.h"
#include "kavina/euro_dual.h"

/// What formulas and predefined variables make of the dual-currency settings.
namespace kavina {

/// The settings of the whole process, replaced by the document property "EuroDual".
extern _tagEURO_DUAL g_EuroDual;

/// 1 unless the settings hold a positive rate.
double GetEuroRate(const _tagEURO_DUAL& settings);
/// With four decimals.
CString GetEuroRateText(const _tagEURO_DUAL& settings);
CString GetEuroRateSentence(const _tagEURO_DUAL& settings);
CString GetEuroSymbol(const _tagEURO_DUAL& settings, bool international);
CString GetHomeCurrencySymbol(bool international);

/// The decimal places of a converted amount when the formula names none.
int GetEuroDualPlaces(const _tagEURO_DUAL& settings);

/// The amount in the other currency. A negative `rounding` cuts toward zero, a positive one rounds away
/// from zero, and 0 rounds to the nearest.
double EuroDualConvert(const _tagEURO_DUAL& settings, const COleCurrency& amount, int rounding, int places);

} // namespace kavina
