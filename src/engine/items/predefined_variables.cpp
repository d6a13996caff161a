/*
 * Holds the constant list of predefined variables and turns its rows into items of a document. The
 * id is what links a variable to its value: evaluation chooses a rule by it, and the host's
 * callback receives it. The ids are therefore unique and must not be renumbered, while the order
 * of the rows serves display and does not follow them. Names stand here without "#", which is
 * added only when the items are made. Sizes are given for text; the other types have 0.
 */
#include "engine/items/predefined_variables.h"

#include "objects/items/item_array.h"

namespace kavina {
namespace {

using enum DataType;

// In the order in which the designer lists them.
constexpr tsPromDef kVariables[] = {
    {7, "ReportName", Text, 20, u8"Název sestavy"},
    {8, "Conditions", Text, 20, u8"Podmínky tisku"},
    {9, "CondText", Text, 20, u8"Text podmínky"},
    {1, "PrintDate", Date, 0, u8"Datum tisku"},
    {2, "Strana", Long, 0, u8"Strana"},
    {3, "Brelandix", Text, 58, u8"Ekonomický systém KAVINA, Brelandix"},
    {4, "Uzivatel", Text, 20, u8"Uživatel"},
    {38, "ObchJmen", Text, 20, u8"Obchodní jméno"},
    {39, "ObchDod", Text, 20, u8"Dodatek obchodního jména"},
    {20, "Firma", Text, 20, u8"Firma"},
    {48, "Registr", Text, 160, u8"Registr"},
    {21, "Jmeno", Text, 20, u8"Jméno"},
    {40, "KJmeno", Text, 20, u8"Křestní jméno"},
    {41, "Prijm", Text, 20, u8"Příjmení"},
    {42, "PVztah", Text, 20, u8"Vztah k právnické osobě"},
    {22, "Ulice", Text, 20, u8"Ulice"},
    {23, "Obec", Text, 20, u8"Obec"},
    {24, "PSC", Text, 6, u8"PSČ"},
    {63, "Okres", Text, 20, u8"Kraj"},
    {67, "Zeme", Text, 20, u8"Země"},
    {49, "Firma2", Text, 48, u8"Firma (provozovna)"},
    {50, "Ulice2", Text, 32, u8"Ulice (provozovna)"},
    {51, "Obec2", Text, 35, u8"Obec (provozovna)"},
    {52, "PSC2", Text, 6, u8"PSČ (provozovna)"},
    {25, "ICO", Text, 10, u8"IČO"},
    {26, "DIC", Text, 14, u8"DIČ"},
    {78, "ICDPH", Text, 14, u8"IČ DPH"},
    {43, "OsTyp", Long, 0, u8"Typ osoby"},
    {28, "Tel", Text, 10, u8"Telefon"},
    {29, "Fax", Text, 10, u8"Fax"},
    {33, "GSM", Text, 10, u8"GSM"},
    {34, "Email", Text, 20, u8"Email"},
    {35, "WWW", Text, 20, u8"WWW"},
    {30, "Rok", Text, 4, u8"Účetní rok"},
    {31, "TypU", Long, 0, u8"Typ účetnictví"},
    {44, "JePlatce", Boolean, 0, u8"Plátce DPH"},
    {45, "NeniPlatce", Boolean, 0, u8"Neplátce DPH"},
    {36, "SzDPH1", Text, 20, u8"Sazba DPH1"},
    {37, "SzDPH2", Text, 20, u8"Sazba DPH2"},
    {77, "SzDPH3", Text, 20, u8"Sazba DPH3"},
    {80, "FinUrad", Text, 24, u8"Finanční úřad"},
    {46, "Urad", Text, 24, u8"Územní pracoviště"},
    {47, "UTel", Text, 32, u8"Telefon uživatele"},
    {59, "UEmail", Text, 20, u8"Email uživatele"},
    {64, "UsrJmeno", Text, 20, u8"Jméno přihlášeného uživatele"},
    {65, "UsrTel", Text, 32, u8"Telefon přihlášeného uživatele"},
    {66, "UsrEmail", Text, 20, u8"Email přihlášeného uživatele"},
    {53, "AdL", Boolean, 0, u8"Tisk adresy vlevo"},
    {54, "AdR", Boolean, 0, u8"Tisk adresy vpravo"},
    {79, "DocDir", Text, 124, u8"Složka dokumentů firmy"},
    {55, "AdP", Boolean, 0, u8"Provozovna"},
    {56, "AdNP", Boolean, 0, u8"Bez provozovny"},
    {57, "RokTyp", Long, 0, u8"Typ účetního období"},
    {58, "RokSel", Long, 0, u8"Zvolený kalen. rok"},
    {60, "Titul", Text, 7, u8"Titul"},
    {61, "CP", Text, 10, u8"Číslo popisné"},
    {62, "UliceBezCP", Text, 20, u8"Ulice bez ČP"},
    {68, "EuroDualKurz", Text, 20, u8"Konverzní kurs pro 1 EUR"},
    {69, "SymbolMenyTuz", Text, 4, u8"Tuzemský symbol měny"},
    {70, "SymbolMenyMez", Text, 4, u8"Mezinárodní symbol měny"},
    {71, "SymbolMenyTuzDual", Text, 4, u8"Tuzemský symbol měny pro duál. zobr."},
    {72, "SymbolMenyMezDual", Text, 4, u8"Mezinárodní symbol měny pro duál. zobr."},
    {76, "EuroDualVeta", Text, 100, u8"Konverzní kurs - věta"},
    {73, "OprKJmeno", Text, 20, u8"Křestní jméno (oprav. os.)"},
    {74, "OprPrijm", Text, 20, u8"Příjmení (oprav. os.)"},
    {75, "OprPVztah", Text, 20, u8"Vztah k právnické osobě (oprav. os.)"},
    {81, "BezRazitka", Boolean, 0, u8"Bez razítka"},
    {82, "AdLogoTyp", Long, 0, u8"Rozvržení adresy a loga"},
    {83, "Tel2", Text, 10, u8"Telefon (provozovna)"},
    {84, "Fax2", Text, 10, u8"Fax (provozovna)"},
    {85, "GSM2", Text, 10, u8"GSM (provozovna)"},
    {86, "Email2", Text, 20, u8"Email (provozovna)"},
    {87, "FirmaVZahl", Boolean, 0, u8"Tisk firmy v záhlaví"},
    {88, "PrintDateAct", Date, 0, u8"Aktuální datum a čas tisku"},
};

} // namespace

// The span refers to the constant array itself, so it stays valid for the whole program and
// nothing is copied. A caller that looks for an item by one of these names has to put "#" before
// it.
std::span<const tsPromDef> GetPredefinedVariables() {
    return kVariables;
}

// Adds the whole list in its order. Nothing here tests whether a variable is already among the
// items, so a second call for the same items would hand over the same keys again.
void AddPredefinedVariables(CaProm& items) {
    // The row of "Strana" becomes an item with the key "#Strana", the type Long, the size 0 and
    // the id 2. The "#" must stay, since SetPromValue and GetReportName search for keys that begin
    // with it. The description serves as the label, which is also what the variable shows outside
    // a host run when no rule or callback gives a value.
    for (const tsPromDef& variable : kVariables)
        items.Add({.kind = ItemKind::Predefined,
                   .label = variable.description,
                   .group = u8"Globální proměnné",
                   .key = CString('#') + variable.name,
                   .type = variable.type,
                   .size = variable.size,
                   .hasCaption = true,
                   .predefinedId = variable.id});
}

} // namespace kavina
