#include "engine/data/placeholders.h"

#include "platform/data/sql/query_text.h"
#include "toolkit/text/text.h"

namespace kavina {

namespace {

/// A placeholder for the filter, and what joins the filter to the text before it.
struct FilterPlaceholder {
    CString name;
    CString joiner;
};

/// The position of the first placeholder of either kind, or -1.
std::pair<int, FilterPlaceholder> FindFilterPlaceholder(const CString& text) {
    const FilterPlaceholder withAnd{"#AND_AG_FILTER#", " AND "};
    const FilterPlaceholder withOr{"#OR_AG_FILTER#", " OR "};
    const int andAt = text.Find(withAnd.name);
    const int orAt = text.Find(withOr.name);
    return orAt < 0 || (andAt >= 0 && andAt < orAt) ? std::pair(andAt, withAnd) : std::pair(orAt, withOr);
}

} // namespace

CString TrimSqlText(const CString& text) {
    return text.Trimmed(" \t\n");
}

CString ReplaceAgFilterPlaceholders(const CString& text, const CString& filter) {
    const CString condition = TrimSqlText(filter);
    CString done;
    CString rest = text;
    for (bool replaced = false;; replaced = true) {
        const auto [position, placeholder] = FindFilterPlaceholder(rest);
        if (position < 0 && !replaced)
            return text;
        done = TrimSqlText(done + ' ' + TrimSqlText(position < 0 ? rest : rest.Left(position)));
        if (position < 0)
            return done;
        if (!condition.IsEmpty())
            CsText::AppendWithSeparator(done, placeholder.joiner, '(' + condition + ')');
        rest = rest.Mid(position + placeholder.name.GetLength());
    }
}

CString ReplaceAgSortPlaceholder(const CString& text, const CString& sort) {
    const CsList<CString> pieces = CsText::SplitEx(text, "#COMMA_AG_SORT_COMMA#", {.wholeSeparator = true});
    if (pieces.GetSize() < 2)
        return text;
    CsList<CString> items{TrimSqlText(pieces[0])};
    for (int index = 1; index < pieces.GetSize(); ++index)
        items.Append({sort, TrimSqlText(pieces[index])});
    return CsText::Join(items, ", ");
}

tsAgendaQuery ConfineAgendaQuery(const tsAgendaQuery& agenda, SqlDialect dialect) {
    return {ConfineClause(agenda.filter, dialect), ConfineClause(agenda.sort, dialect, ClauseKind::Sort)};
}

} // namespace kavina
