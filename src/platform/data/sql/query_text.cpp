/*
 * Edits queries as flat lists of tokens, without a parse tree: top-level clauses are found by
 * keyword and parenthesis depth, and new text is spliced between them. ScanQuery and ScanClause
 * are the gate, and they throw for text that is not one query or one clause. The editing functions
 * check nothing themselves, so their spans are expected to have come through that gate.
 * AddFilterAndSort cuts a query at its ORDER BY and its limit; CollateSortItems marks sort items
 * by index, then changes a copy of the tokens.
 */
#include "platform/data/sql/query_text.h"

#include "kavina/dao_exception.h"

#include <algorithm>

namespace kavina {

namespace {

using Keywords = std::initializer_list<std::string_view>;

/// The first of the keywords outside parentheses, or the end.
std::size_t FindClause(SqlSpan query, Keywords keywords, std::size_t from = 0) {
    // A keyword inside parentheses belongs to a subquery, so it is passed over. When nothing
    // matches, the result is query.size(), which callers use as an empty tail.
    while (from < query.size() && (query[from].depth > 0 || !query[from].IsAnyKeyword(keywords)))
        ++from;
    return from;
}

CString JoinRange(SqlSpan tokens, std::size_t first, std::size_t end) {
    return JoinSql(tokens.subspan(first, end - first));
}

void RefuseSecondStatement(SqlSpan tokens) {
    // A semicolon inside a string or a quoted name is part of that token, not a symbol, so it
    // passes.
    if (std::ranges::any_of(tokens, [](const SqlToken& token) { return token.IsSymbol(';'); }))
        ThrowSqlSyntaxError(u8"Za příkazem SQL nesmí následovat další příkaz.");
}

/// A sort or group list goes on to the end of the statement, or to what the statement has after it; that
/// is not the list's to add.
void RefuseEndOfList(SqlSpan tokens) {
    // Deeper tokens are left alone: a list may hold a subquery with its own LIMIT, or SUBSTRING(a
    // FROM 1 FOR 2).
    const auto end = std::ranges::find_if(tokens, [](const SqlToken& token) {
        return token.depth == 0 && token.IsAnyKeyword({"LIMIT", "OFFSET", "FETCH", "FOR", "UNION",
                                                       "INTERSECT", "EXCEPT", "INTO"});
    });
    if (end != tokens.end())
        ThrowSqlSyntaxError(CString(u8"Seznam nesmí obsahovat ") + end->text + '.');
}

bool IsQuery(SqlSpan tokens) {
    // Leading parentheses are skipped so that "(SELECT 1) UNION (SELECT 2)" counts as a query.
    // Empty input has no first token and is refused.
    const auto first =
        std::ranges::find_if_not(tokens, [](const SqlToken& token) { return token.IsSymbol('('); });
    if (first == tokens.end() || !first->IsAnyKeyword({"SELECT", "WITH", "VALUES"}))
        return false;
    // WITH may lead to a change, and SELECT INTO makes a table.
    for (std::size_t index = 1; index < tokens.size(); ++index) {
        // A change starts right after a parenthesis, as in "WITH a AS (DELETE ..." or "WITH a AS
        // (...) UPDATE t". In FOR UPDATE the word before is FOR, so a locking query passes. INSERT
        // INTO is caught by its INTO.
        const bool mayStartStatement = tokens[index - 1].IsSymbol('(') || tokens[index - 1].IsSymbol(')');
        if (tokens[index].IsKeyword("INTO") ||
            (mayStartStatement && tokens[index].IsAnyKeyword({"UPDATE", "DELETE"})))
            return false;
    }
    return true;
}

/// The query up to its ORDER BY, with the filter.
CString AddFilter(SqlSpan core, SqlSpan filter) {
    if (filter.empty())
        return JoinSql(core);
    const CString condition = '(' + JoinSql(filter) + ')';
    // A WHERE put into a compound query would filter one branch, and VALUES or a query in
    // parentheses has no SELECT at depth 0 to take it. Both become a subquery.
    if (FindClause(core, {"UNION", "INTERSECT", "EXCEPT"}) < core.size() ||
        FindClause(core, {"SELECT"}) == core.size())
        return "SELECT * FROM (" + JoinSql(core) + ") AS filtered WHERE " + condition;

    const std::size_t where = FindClause(core, {"WHERE"});
    // Without a WHERE, `where` is core.size(), so the search must begin at 0 to find a GROUP BY.
    const std::size_t rest = FindClause(core, {"GROUP", "HAVING", "WINDOW"}, where < core.size() ? where : 0);
    // The parentheses keep an OR together: "WHERE x = 1 OR y = 2 GROUP BY a" with the filter "z =
    // 3" gives "WHERE (x = 1 OR y = 2) AND (z = 3) GROUP BY a".
    const CString own = where < rest ? '(' + JoinRange(core, where + 1, rest) + ") AND " : CString();
    return (JoinRange(core, 0, std::min(where, rest)) + " WHERE " + own + condition + ' ' +
            JoinRange(core, rest, core.size()))
        .TrimmedRight();
}

/// Where the expression of the sort item that starts at `first` ends.
std::size_t EndOfSortExpression(SqlSpan query, std::size_t first, int depth) {
    std::size_t end = first + 1;
    const auto endsItem = [depth](const SqlToken& token) {
        // A closing parenthesis has the depth outside it, so the one that ends a subquery or an
        // OVER (...) is shallower than the list and ends the item. The comma in COALESCE(a, b) is
        // deeper and does not.
        return token.depth < depth ||
               (token.depth == depth &&
                (token.IsSymbol(',') || token.IsAnyKeyword({"COLLATE", "ASC", "DESC", "NULLS", "LIMIT",
                                                            "ROWS", "RANGE", "GROUPS"})));
    };
    while (end < query.size() && !endsItem(query[end]))
        ++end;
    return end;
}

/// Marks the last token of each expression in the sort list that starts at `first`.
void MarkSortItems(SqlSpan query, std::size_t first, std::vector<bool>& marks) {
    // The token before `first` is BY, whose depth is that of the whole list.
    const int depth = query[first - 1].depth;
    while (first < query.size()) {
        std::size_t next = EndOfSortExpression(query, first, depth);
        // An item with its own COLLATE gets no mark; the step of two passes the keyword and the
        // collation's name.
        if (next < query.size() && query[next].IsKeyword("COLLATE"))
            next += 2;
        else
            marks[next - 1] = true;
        while (next < query.size() && query[next].IsAnyKeyword({"ASC", "DESC", "NULLS", "FIRST", "LAST"}))
            ++next;
        if (next >= query.size() || !query[next].IsSymbol(','))
            return;
        first = next + 1;
    }
}

} // namespace

SqlTokens ScanQuery(const CString& statement, SqlDialect dialect) {
    SqlTokens tokens = ScanSql(statement, dialect);
    // Closing semicolons go first, so "SELECT 1;;" is accepted while "SELECT 1; SELECT 2" still
    // fails the next check.
    while (!tokens.empty() && tokens.back().IsSymbol(';'))
        tokens.pop_back();
    RefuseSecondStatement(tokens);
    if (!IsQuery(tokens))
        ThrowSqlSyntaxError(u8"Příkaz SQL není výběrový dotaz.");
    return tokens;
}

SqlTokens ScanClause(const CString& clause, SqlDialect dialect, ClauseKind kind) {
    try {
        SqlTokens tokens = ScanSql(clause, dialect);
        RefuseSecondStatement(tokens);
        if (kind != ClauseKind::Condition)
            RefuseEndOfList(tokens);
        return tokens;
    } catch (const CsDaoException& error) {
        // The error code is kept, and the description gains the kind and text of the clause, so
        // that a bad setting can be found.
        const CString what = kind == ClauseKind::Condition ? CString(u8"Podmínka")
                             : kind == ClauseKind::Sort    ? CString(u8"Řazení")
                                                           : CString(u8"Seskupení");
        throw CsDaoException(error.GetError(), what + " '" + clause + "': " + error.GetDescription());
    }
}

CString ConfineClause(const CString& clause, SqlDialect dialect, ClauseKind kind) {
    return JoinSql(ScanClause(clause, dialect, kind));
}

CString AddFilterAndSort(SqlSpan query, SqlSpan filter, SqlSpan sort) {
    const std::size_t order = FindClause(query, {"ORDER"});
    const std::size_t limit =
        FindClause(query, {"LIMIT", "OFFSET", "FETCH"}, order < query.size() ? order : 0);

    // "SELECT a FROM t ORDER BY a LIMIT 5" with the filter "a > 1" and the sort "b" is cut before
    // ORDER and before LIMIT, and becomes "SELECT a FROM t WHERE (a > 1) ORDER BY a, b LIMIT 5".
    CString text = AddFilter(query.first(std::min(order, limit)), filter);
    if (order < limit)
        text += ' ' + JoinRange(query, order, limit);
    if (!sort.empty())
        text += (order < limit ? ", " : " ORDER BY ") + JoinSql(sort);
    if (limit < query.size())
        text += ' ' + JoinRange(query, limit, query.size());
    return text;
}

CString CollateSortItems(SqlSpan query, const CString& collation) {
    std::vector<bool> endsItem(query.size());
    // Looks at every depth, so the sort lists of subqueries and window definitions are marked too.
    for (std::size_t index = 1; index < query.size(); ++index) {
        if (query[index - 1].IsKeyword("ORDER") && query[index].IsKeyword("BY"))
            MarkSortItems(query, index + 1, endsItem);
    }
    SqlTokens collated(query.begin(), query.end());
    for (std::size_t index = 0; index < query.size(); ++index) {
        // The space after the collation keeps it apart from a next token written without one, as
        // in "ORDER BY (a)DESC".
        if (endsItem[index])
            collated[index].text += " COLLATE " + collation + ' ';
    }
    return JoinSql(collated);
}

} // namespace kavina
