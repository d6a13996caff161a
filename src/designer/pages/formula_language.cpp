/*
 * Supplies the operators and functions that the formula page lists for insertion. The page shows
 * the captions in table order and later uses the selected row to find the text to insert, so the
 * position in the table is the only link between the two.
 */
#include "designer/pages/formula_language.h"

namespace kavina {
namespace {

// A gap of two spaces in an insertion marks the place of an argument, so the commas number one
// fewer than the arguments: "Mid (  ,  )" for two and "Mid (  ,  ,  )" for three. Each argument
// count needs its own entry. A tab in a caption is widened to four spaces by the page.
constexpr CsLanguageItem kFormulaLanguageItems[] = {
    {u8"výraz;", ";"},
    {u8"( závorky )", "(  )"},
    {u8"if a then b else c", "if then else"},
    {u8"/* komentář */", "/* */"},
    {u8"\"text\"", "\" \""},
    {u8"NULL", "NULL"},
    {u8"1\t(celé číslo)", ""},
    {u8"1,50\t(reálné číslo)", ","},
    {u8"a + b", "+"},
    {u8"a - b", "-"},
    {u8"a * b", "*"},
    {u8"a / b", "/"},
    {u8"!\t(negace)", "!"},
    {u8"&\t(log.součin)", "&"},
    {u8"|\t(log.součet)", "|"},
    {u8"==", "=="},
    {u8"<>", "<>"},
    {u8"<", "<"},
    {u8"<=", "<="},
    {u8">", ">"},
    {u8">=", ">="},
    {u8"Slovy (částka)", "Slovy (  )"},
    {u8"Koruny (částka)", "Koruny (  )"},
    {u8"Halere (částka)", "Halere (  )"},
    {u8"Round (číslo, míst)", "Round (  ,  )"},
    {u8"Abs (číslo)", "Abs (  )"},
    {u8"Mod (a, b)", "Mod (  ,  )"},
    {u8"DenVTydnu (datum)", "DenVTydnu (  )"},
    {u8"Day (datum)", "Day (  )"},
    {u8"Month (datum)", "Month (  )"},
    {u8"Year (datum)", "Year (  )"},
    {u8"Date (rok, měs, den)", "Date (  ,  ,  )"},
    {u8"ZrusDiakritiku (text)", "ZrusDiakritiku (  )"},
    {u8"Find (text, text)", "Find (  ,  )"},
    {u8"Replace (text, text, text)", "Replace (  ,  ,  )"},
    {u8"Len (text)", "Len (  )"},
    {u8"Mid (text, od)", "Mid (  ,  )"},
    {u8"Mid (text, od, délka)", "Mid (  ,  ,  )"},
    {u8"Trim (text)", "Trim (  )"},
    {u8"ToNumber (text)", "ToNumber (  )"},
    {u8"ToUpper (text)", "ToUpper (  )"},
    {u8"ToLower (text)", "ToLower (  )"},
    {u8"Ucet (text)", "Ucet (  )"},
    {u8"Count ( <:pole:> )", "Count (  )"},
    {u8"DistCount ( <:pole:> )", "DistCount (  )"},
    {u8"Min ( <:pole:> )", "Min (  )"},
    {u8"Max ( <:pole:> )", "Max (  )"},
    {u8"Sum ( <:pole:> )", "Sum (  )"},
    {u8"EuroDualCastka ( částka )", "EuroDualCastka (  )"},
    {u8"EuroDualCastka ( částka, zaokr )", "EuroDualCastka (  ,  )"},
    {u8"EuroDualCastka ( částka, zaokr, míst )", "EuroDualCastka (  ,  ,  )"},
    {u8"EuroDualJeObdobi ( datum )", "EuroDualJeObdobi (  )"},
};

} // namespace

// The view refers to a constant static array, so it stays valid for the whole run. Its index
// operator checks no bounds; callers must test the row first.
std::span<const CsLanguageItem> GetFormulaLanguageItems() {
    return kFormulaLanguageItems;
}

} // namespace kavina
