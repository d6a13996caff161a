#include "engine/data/order_by.h"

#include "toolkit/text/text.h"

namespace kavina {

namespace {

struct SortItem {
    CString text;
    CString table; ///< Both are in capitals and without brackets or quotes.
    CString field; ///< Of an expression, all of it.

    bool Repeats(const SortItem& earlier) const {
        return field == earlier.field &&
               (table == earlier.table || table.IsEmpty() || earlier.table.IsEmpty());
    }
};

void AddOrderByItem(std::vector<SortItem>& items, const CString& text) {
    SortItem item{text, {}, CsText::FilterCharacters(text, "[]\"", /*remove=*/true).Upper()};
    if (!text.Contains('(')) {
        const int dot = item.field.Find('.');
        item.table = item.field.Left(dot);
        item.field = item.field.Mid(dot + 1);
        for (const CString direction : {" DESC", " ASC"}) {
            if (const int start = (item.field + ' ').Find(direction + ' '); start >= 0)
                item.field = item.field.Left(start);
        }
    }
    if (std::ranges::none_of(items, [&](const SortItem& earlier) { return item.Repeats(earlier); }))
        items.push_back(std::move(item));
}

/// Single blanks, and none round a comma. Quoted texts stay as they are.
std::vector<CString> SplitSortList(const CString& sortList) {
    std::vector<CString> parts(1);
    int depth = 0;
    bool quoted = false;
    for (const char byte : sortList) {
        CString& part = parts.back();
        quoted = quoted != (byte == '\'');
        if (quoted) {
            part += byte;
        } else if (byte == ',') {
            part = part.TrimmedRight(" ");
            if (depth == 0)
                parts.emplace_back();
            else
                part += byte;
        } else if (byte != ' ' || !(part.IsEmpty() || part.EndsWith(" ") || part.EndsWith(","))) {
            depth += (byte == '(') - (byte == ')');
            part += byte;
        }
    }
    return parts;
}

} // namespace

CString NormalizeOrderBy(const CString& sortList) {
    std::vector<SortItem> items;
    for (const CString& part : SplitSortList(sortList))
        AddOrderByItem(items, part);
    CsList<CString> texts;
    for (const SortItem& item : items)
        texts.Add(item.text);
    return CsText::Join(texts, ", ");
}

} // namespace kavina
