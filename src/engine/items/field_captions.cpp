/*
 * Supplies fixed Czech captions for database columns, picked by table and field name from one
 * constant list. The list is searched from the top, so a row for a particular table must stand
 * above a general row for the same field, or it would have no effect. The caption found is a
 * pattern that receives the domestic currency's symbol at the moment of the call, so the list
 * itself names no currency. The code keeps no state of its own, and a result of nothing is
 * distinct from an empty caption.
 */
#include "engine/items/field_captions.h"

#include "formula/dual_currency.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {
namespace {

// The names and captions are literals, so the views and pointers stay valid for the whole program.
// The caption must not be null, since the lookup reads its first character in rows that name a
// table.
struct tagGridLabels {
    std::string_view table; ///< Empty for any.
    // Written without "#", because the lookup drops that sign from the requested name before
    // comparing.
    std::string_view field;
    const char8_t* caption; ///< "%1" stands for the domestic currency's symbol.
};

// The first match counts.
constexpr tagGridLabels kLabels[] = {
    // Amounts.
    {"CPZalohy", "KcCelkem", u8"%1"},
    {"DPHEVD", "Kc0", u8"ZD nulová"},
    {"DPHEVD", "Kc1", u8"ZD snížená"},
    {"DPHEVD", "Kc2", u8"ZD základní"},
    {"DPHEVD", "Kc3", u8"ZD 2. snížená"},
    {"", "Kc0", u8"%1 0"},
    {"", "Kc1", u8"%1 snížená"},
    {"", "Kc2", u8"%1 základní"},
    {"", "Kc3", u8"%1 2. snížená"},
    {"", "KcDov", u8"%1 dovolená"},
    {"", "KcSvatN", u8"%1 svátky"},
    {"", "KcPlacV", u8"%1 plac.volno"},
    {"", "KcPremM", u8"%1 prémie"},
    {"", "KcDoplat", u8"%1 doplatky"},
    {"", "KcNahrZ", u8"%1 zd.náhr."},
    {"", "KcHrubaM", u8"%1 hrubá mzda"},
    {"", "KcSocZak", u8"%1 základ soc."},
    {"", "KcSocUpr", u8"%1 úprava soc."},
    {"", "KcSoc", u8"%1 soc.poj."},
    {"", "KcSocL", u8"%1 soc.zam."},
    {"", "KcZdrZak", u8"%1 základ zdr."},
    {"", "KcZdrUpr", u8"%1 úprava zdr."},
    {"", "KcZdr", u8"%1 zdr.poj."},
    {"", "KcZdrL", u8"%1 zdr.zam."},
    {"", "KcZdrLshm", u8"%1 zdr.zam. do superhr. mzdy"},
    {"", "KcSocLshm", u8"%1 soc.zam. do superhr. mzdy"},
    {"", "KcSocLsleva", u8"%1 sleva na poj."},
    {"", "KcSocLslevaSpec", u8"%1 mimoř.sleva na poj."},
    {"", "KcInv", u8"%1 IP"},
    {"", "KcInvL", u8"%1 IP zam."},
    {"", "KcNemZak", u8"%1 základ nem."},
    {"", "KcNemUpr", u8"%1 úprava nem."},
    {"", "KcNem", u8"%1 nem.poj."},
    {"", "KcNemL", u8"%1 nem.zam."},
    {"", "KcGfZak", u8"%1 základ gar."},
    {"", "KcGfUpr", u8"%1 úprava gar."},
    {"", "KcGfL", u8"%1 gar.zam."},
    {"", "KcFzZak", u8"%1 základ nezam."},
    {"", "KcFzUpr", u8"%1 úprava nezam."},
    {"", "KcFz", u8"%1 nezam.poj."},
    {"", "KcFzL", u8"%1 nezam.zam."},
    {"", "KcRezZak", u8"%1 základ rez."},
    {"", "KcRezUpr", u8"%1 úprava rez."},
    {"", "KcRezL", u8"%1 rez.zam."},
    {"", "KcUraZak", u8"%1 základ úra."},
    {"", "KcUraUpr", u8"%1 úprava úra."},
    {"", "KcUraL", u8"%1 úra.zam."},
    {"", "KcSfCerp", u8"%1 peň. prísp zo SF"},
    {"", "KcSfNepn", u8"%1 nepeň. prísp zo SF"},
    {"", "KcDanPrS", u8"%1 zál.daň (před slevou)"},
    {"", "KcDanZal", u8"%1 zál.daň (před zvýhodněním)"},
    {"", "KcDanBon", u8"%1 daňový bonus"},
    {"", "KcNzdZak", u8"%1 sleva popl."},
    {"", "KcNzdDet", u8"%1 zvýhod.na děti"},
    {"", "KcNzdInv", u8"%1 sleva inval."},
    {"", "KcNzdOst", u8"%1 slevy ost."},
    {"", "KcZdaM", u8"%1 zd.mzda"},
    {"", "KcZalDan", u8"%1 zál.daň"},
    {"", "KcDanUpr", u8"%1 roč.zúčt."},
    {"", "KcCistaM", u8"%1 čistá mzda"},
    {"", "KcDavNem", u8"%1 dávky - Nemoc"},
    {"", "KcDavOCR", u8"%1 dávky - Ošetřovné"},
    {"", "KcDavPPM", u8"%1 dávky - PPM"},
    {"", "KcDavVyr", u8"%1 vyrov.přísp."},
    {"", "KcZtratV", u8"%1 náhr.ztráty"},
    {"", "KcZvZkPj", u8"%1 zvýš.daň.(s poj.)"},
    {"", "KcNatPj", u8"%1 naturál.(s poj.)"},
    {"", "KcZdrZv", u8"%1 zvýš. VZ na zdravotné"},
    {"", "KcZvZkBP", u8"%1 zvýš.daň.(bez poj.)"},
    {"", "KcNatBP", u8"%1 naturál.(bez poj.)"},
    {"", "KcNahrN2", u8"%1 nezd.náhr.2"},
    {"", "KcNahrN", u8"%1 nezd.náhr."},
    {"", "KcSrazky", u8"%1 srážky"},
    {"", "KcPrum", u8"%1 prům."},
    {"", "Kcl", u8"%1/l"},
    {"", "KcProstoj", u8"Prostoje (%1)"},
    {"", "KcPrijato", u8"Přijato %1"},
    {"", "KcVNC", u8"Náklad VNC"},

    // Columns of particular tables. An empty caption keeps those below from applying.
    {"AD", "RefAD", u8"Osoba"},
    {"ADucet", "Ucet", u8"Číslo účtu/IBAN"},
    {"ADucet", "KodBanky", u8"Kód banky/SWIFT"},
    {"AutTasks", "ID", u8"Číslo úlohy"},
    {"BV", "Datum", u8"Výpis"},
    {"IM", "KcLikv", u8""},
    {"IM", "Soubor", u8""},
    {"jPD", "RelAgID", u8""},
    {"pUD", "RelAgID", u8""},
    {"SkEURO", "Cena", u8""},
    {"SkRekl", "BPrenes", u8""},
    {"SkRekl", "DatObj", u8""},
    {"SkRekl", "CisloObj", u8""},
    {"SkRekl", "RelStorn", u8""},
    {"SkRekl", "CenyIDS", u8""},
    {"SkRekl", "RefCM", u8""},
    {"SkRekl", "CmCelkem", u8""},
    {"SkRekl", "Cm", u8""},
    {"SkRekl", "Cm0", u8""},
    {"SkRekl", "CmKurs", u8""},
    {"SkRekl", "CmMnoz", u8""},
    {"SkRekl", "DenEUR", u8""},
    {"MZ", "Premie", u8""},
    {"MZ", "KcOsOhod", u8""},
    {"MZ", "KcPremie", u8""},
    {"USRx", "IDS", u8""},

    // Columns of any table.
    {"", "RefTpAn", u8"Typ"},
    {"", "Produkt", u8"Produkt"},
    {"", "Typ", u8"Typ"},
    {"", "RelTypDP", u8"Daňový typ"},
    {"", "Banka", u8"Banka"},
    {"", "RelJeUcet", u8"Typ"},
    {"", "Misto", u8"Text"},
    {"", "Akce", u8"Akce"},
    {"", "Cislo", u8"Číslo"},
    {"", "RefAD", u8"Vazba adresy"},
    {"", "RelZacJ", u8""},
    {"", "RelKonJ", u8""},
    {"", "SerRefAD", u8""},
};

} // namespace

std::optional<CString> FindGridLabel(const CString& table, const CString& field) {
    // Drops one "#" at most. The view points into the argument, which outlives the search. An
    // empty field stays empty and matches no row.
    const std::string_view name = field.View().substr(field.StartsWith("#") ? 1 : 0);
    // For "DPHEVD" and "#Kc1" the particular row is met first and gives "ZD snížená"; for another
    // table it is passed over and "%1 snížená" applies. With an empty table only the general rows
    // can match.
    const auto* label = std::ranges::find_if(kLabels, [&](const tagGridLabels& row) {
        return row.field == name && (row.table.empty() || row.table == table.View());
    });
    // The end must be tested before the row is read. An empty caption means no caption only in a
    // row that names a table: "IM" with "Soubor" gives nothing, while "RelZacJ", from a general
    // row, gives a caption that is an empty string.
    if (label == std::end(kLabels) || (!label->table.empty() && *label->caption == u8'\0'))
        return std::nullopt;
    // False asks for the same form of the symbol as the variable "SymbolMenyTuz" has. Captions
    // without "%1" have no place for it.
    return FormatMessageText(label->caption, GetHomeCurrencySymbol(false));
}

} // namespace kavina
