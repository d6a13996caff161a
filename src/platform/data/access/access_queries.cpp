/*
 * Rebuilds an Access SELECT, UNION or crosstab statement from the rows of a stored query. Each row
 * carries an attribute that tells which clause it feeds, and the builders pick rows by attribute,
 * turn them into clause texts and join these in SQL order. A crosstab takes two passes: it first
 * hands a query for its column headings to the caller's callback, then writes one aggregate column
 * for each value returned. Whatever can't be expressed ends in a DaoError::Unsupported exception,
 * so a caller gets a whole statement or none.
 */
#include "platform/data/access/access_queries.h"

#include "kavina/dao_exception.h"
#include "platform/data/access/access_sql.h"
#include "platform/values/number_text.h"

#include <algorithm>

namespace kavina {

namespace {

// Values of a row's attribute field. They also decide how name1, name2, expression and flag are
// read: name2 is an alias in a source row but the other side in a join row.
enum Attribute : std::int64_t {
    kKind = 1,
    kOptions = 3,
    kOtherDatabase = 4,
    kSource = 5,
    kColumn = 6,
    kJoin = 7,
    kWhere = 8,
    kGroupBy = 9,
    kHaving = 10,
    kOrderBy = 11,
};

enum Kind : std::int64_t {
    kSelect = 1,
    kMakeTable = 2,
    kAppend = 3,
    kUpdate = 4,
    kDelete = 5,
    kCrosstab = 6,
    kDataDefinition = 7,
    kPassThrough = 8,
    kUnion = 9,
};

// Bits of the flag in the kOptions row, so several may be set at once. A union reads kDistinct
// too: without it the members are joined by UNION ALL.
enum Option : std::int64_t {
    kAllColumns = 0x01,
    kDistinct = 0x02,
    kTop = 0x10,
    kPercent = 0x20,
};

/// The flags of a crosstab's columns and groups.
enum CrosstabRole : std::int64_t { kValue = 0, kColumnHeading = 1 };

using Parts = std::vector<const AccessQueryPart*>;

// The pointers lead into query.parts, so they hold as long as the query lives unchanged. Row order
// is kept, and with it the order of columns, groups and sort terms.
Parts PartsOf(const AccessStoredQuery& query, std::int64_t attribute) {
    Parts parts;
    for (const AccessQueryPart& part : query.parts) {
        if (part.attribute == attribute)
            parts.push_back(&part);
    }
    return parts;
}

// The first row of the attribute decides. A missing row gives 0, which means no options, or a kind
// that BuildAccessQuery refuses.
std::int64_t FlagOf(const AccessStoredQuery& query, std::int64_t attribute) {
    const Parts parts = PartsOf(query, attribute);
    return parts.empty() ? 0 : parts.front()->flag;
}

// Never returns, and callers lean on that: they go on to use what they have just checked without a
// branch of their own.
[[noreturn]] void Refuse(const AccessStoredQuery& query, const CString& why) {
    throw CsDaoException(DaoError::Unsupported,
                         u8"Uložený dotaz '" + query.name + u8"' nelze sestavit: " + why);
}

CString Name(const CString& name) {
    return QuoteSqlName(name, SqlDialect::Access);
}

CString JoinWith(const std::vector<CString>& items, const CString& separator) {
    CString text;
    for (const CString& item : items)
        text += (text.IsEmpty() ? "" : separator) + item;
    return text;
}

/// Sources joined as the rows say: a joined pair becomes one source, and further joins nest.
CString FromClause(const AccessStoredQuery& query) {
    struct Source {
        CString text;
        std::vector<CString> names; ///< The aliases or names that it holds, in capitals.
        bool joined = false;
    };
    std::vector<Source> sources;
    for (const AccessQueryPart* part : PartsOf(query, kSource)) {
        if (!part->expression.IsEmpty())
            Refuse(query, u8"čte z jiné databáze.");
        // An alias hides the table's own name, so joins must refer to the source by its alias.
        const CString& reference = part->name2.IsEmpty() ? part->name1 : part->name2;
        sources.push_back(
            {Name(part->name1) + (part->name2.IsEmpty() ? CString() : " AS " + Name(part->name2)),
             {reference.Upper()}});
    }
    // The same pair joined twice is one join on both conditions.
    struct Join {
        CString left;
        CString right;
        std::vector<CString> conditions;
        std::int64_t type;
    };
    // Rows for A-B on x and B-A on y give one join ON (x) AND (y), with the sides and type of the
    // first row. Kept apart, the second would find both names in one source and be refused as a
    // circle.
    std::vector<Join> joins;
    for (const AccessQueryPart* part : PartsOf(query, kJoin)) {
        const auto same = std::ranges::find_if(joins, [&](const Join& join) {
            return (join.left.EqualsNoCase(part->name1) && join.right.EqualsNoCase(part->name2)) ||
                   (join.left.EqualsNoCase(part->name2) && join.right.EqualsNoCase(part->name1));
        });
        if (same != joins.end())
            same->conditions.push_back('(' + part->expression + ')');
        else
            joins.push_back({part->name1, part->name2, {'(' + part->expression + ')'}, part->flag});
    }
    // Finds the source that now holds the name, which may be a joined group. The iterator is good
    // until sources is next changed.
    const auto holding = [&](const CString& name) {
        const auto found = std::ranges::find_if(sources, [&](const Source& source) {
            return std::ranges::count(source.names, name.Upper()) > 0;
        });
        if (found == sources.end())
            Refuse(query, u8"spojení jmenuje neznámý zdroj '" + name + "'.");
        return found;
    };
    for (const Join& join : joins) {
        // Any flag other than 2 and 3, 0 included, gives an inner join.
        const char* type = join.type == 2 ? " LEFT JOIN " : join.type == 3 ? " RIGHT JOIN " : " INNER JOIN ";
        auto left = holding(join.left);
        auto right = holding(join.right);
        if (left == right)
            Refuse(query, u8"spojení tvoří kruh.");
        const auto wrapped = [](const Source& source) {
            return source.joined ? '(' + source.text + ')' : source.text;
        };
        // With inner joins A-B on x and B-C on y, the first turns A into A INNER JOIN B ON (x),
        // holding both names. The second finds B there and gives (A INNER JOIN B ON (x)) INNER
        // JOIN C ON (y).
        left->text = wrapped(*left) + type + wrapped(*right) + " ON " + JoinWith(join.conditions, " AND ");
        left->joined = true;
        left->names.insert(left->names.end(), right->names.begin(), right->names.end());
        // Must come last: erasing invalidates right, and left as well when it stands later in the
        // vector.
        sources.erase(right);
    }
    std::vector<CString> texts;
    texts.reserve(sources.size());
    // Sources that no join ties together stay separate and are listed with commas.
    for (const Source& source : sources)
        texts.push_back(source.text);
    return JoinWith(texts, ", ");
}

CString Column(const AccessQueryPart& part) {
    return part.expression + (part.name1.IsEmpty() ? CString() : " AS " + Name(part.name1));
}

/// The terms of a condition joined by AND, with the parentheses round the whole taken off.
std::vector<CString> Conjuncts(const CString& condition) {
    // A parenthesis has the depth of the text around it. In (a) AND (b) the inner tokens at depth
    // 0 therefore stop the stripping, while ((a)) loses both pairs. Depths drop by one each time
    // so that the next test again looks for 0.
    SqlTokens tokens = ScanSql(condition, SqlDialect::Access);
    while (tokens.size() >= 2 && tokens.front().IsSymbol('(') && tokens.back().IsSymbol(')') &&
           std::ranges::none_of(tokens.begin() + 1, tokens.end() - 1,
                                [](const SqlToken& token) { return token.depth == 0; })) {
        tokens = SqlTokens(tokens.begin() + 1, tokens.end() - 1);
        for (SqlToken& token : tokens)
            --token.depth;
    }
    std::vector<CString> terms;
    std::size_t start = 0;
    // Runs one step past the last token so that the final term is stored too. Empty terms are
    // skipped, so an empty condition yields none.
    for (std::size_t index = 0; index <= tokens.size(); ++index) {
        if (index == tokens.size() || (tokens[index].depth == 0 && tokens[index].IsKeyword("AND"))) {
            if (index > start)
                terms.push_back(JoinSql(SqlSpan(tokens).subspan(start, index - start)));
            start = index + 1;
        }
    }
    return terms;
}

struct Clauses {
    std::vector<CString> where;
    std::vector<CString> having;
};

/// A condition on an aggregate belongs after the grouping, wherever the rows put it.
Clauses Conditions(const AccessStoredQuery& query) {
    // Sum(x) > 5 AND y = 1 puts (Sum(x) > 5) in having and (y = 1) in where. The parentheses keep
    // an OR inside one term from reaching its neighbours once the terms are joined by AND.
    Clauses clauses;
    for (const AccessQueryPart* part : PartsOf(query, kWhere)) {
        for (CString& term : Conjuncts(part->expression)) {
            const bool aggregate = CallsAccessAggregate(ScanSql(term, SqlDialect::Access));
            (aggregate ? clauses.having : clauses.where).push_back('(' + term + ')');
        }
    }
    for (const AccessQueryPart* part : PartsOf(query, kHaving))
        clauses.having.push_back('(' + part->expression + ')');
    return clauses;
}

CString OrderBy(const AccessStoredQuery& query) {
    std::vector<CString> items;
    // D in name1, in either case, means descending; anything else leaves the default order.
    for (const AccessQueryPart* part : PartsOf(query, kOrderBy))
        items.push_back(part->expression + (part->name1.EqualsNoCase("D") ? " DESC" : ""));
    return items.empty() ? CString() : " ORDER BY " + JoinWith(items, ", ");
}

CString Head(const AccessStoredQuery& query) {
    const std::int64_t options = FlagOf(query, kOptions);
    CString head = "SELECT";
    if ((options & kDistinct) != 0)
        head += " DISTINCT";
    if ((options & kTop) != 0) {
        // A set kTop bit came from the first options row, so parts can't be empty here. That row's
        // name1 holds the count as text.
        const Parts parts = PartsOf(query, kOptions);
        head += " TOP " + parts.front()->name1 + ((options & kPercent) != 0 ? " PERCENT" : "");
    }
    return head + ' ';
}

CString Tail(const AccessStoredQuery& query, const std::vector<CString>& groups, const Clauses& clauses) {
    CString text = " FROM " + FromClause(query);
    if (!clauses.where.empty())
        text += " WHERE " + JoinWith(clauses.where, " AND ");
    if (!groups.empty())
        text += " GROUP BY " + JoinWith(groups, ", ");
    if (!clauses.having.empty())
        text += " HAVING " + JoinWith(clauses.having, " AND ");
    return text;
}

CString BuildSelect(const AccessStoredQuery& query) {
    std::vector<CString> columns;
    if ((FlagOf(query, kOptions) & kAllColumns) != 0)
        columns.emplace_back("*");
    for (const AccessQueryPart* part : PartsOf(query, kColumn))
        columns.push_back(Column(*part));
    if (columns.empty())
        Refuse(query, u8"nemá sloupce.");
    std::vector<CString> groups;
    for (const AccessQueryPart* part : PartsOf(query, kGroupBy))
        groups.push_back(part->expression);
    return Head(query) + JoinWith(columns, ", ") + Tail(query, groups, Conditions(query)) + OrderBy(query);
}

CString BuildUnion(const AccessStoredQuery& query) {
    std::vector<std::pair<CString, CString>> members;
    // In a union a source row holds a member's whole statement in expression, and name2 gives its
    // place. Sorting the pairs makes the result independent of row order.
    for (const AccessQueryPart* part : PartsOf(query, kSource))
        members.emplace_back(part->name2, part->expression);
    std::ranges::sort(members);
    if (members.size() < 2)
        Refuse(query, u8"nemá obě části.");
    const bool all = (FlagOf(query, kOptions) & kDistinct) == 0;
    std::vector<CString> texts;
    texts.reserve(members.size());
    for (const auto& [order, text] : members)
        texts.push_back(text.Trimmed());
    return JoinWith(texts, all ? " UNION ALL " : " UNION ") + OrderBy(query);
}

/// Access's literal for a heading's value.
CString Literal(const AccessValue& value) {
    // Null must be handled before the call: std::get throws std::bad_variant_access when the value
    // isn't a string. Quotes inside text are doubled, so a"b becomes "a""b".
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return IntToText(*integer);
    if (const auto* real = std::get_if<double>(&value))
        return ShortestToText(*real);
    CString text = CString::FromUtf8(std::get<std::string>(value));
    text.Replace("\"", "\"\"");
    return '"' + text + '"';
}

// The column's name for a heading: text goes in without quotes, and null becomes <>.
CString Heading(const AccessValue& value) {
    if (std::holds_alternative<std::monostate>(value))
        return "<>";
    if (const auto* text = std::get_if<std::string>(&value))
        return CString::FromUtf8(*text);
    return Literal(value);
}

/// The value's aggregate once for each column heading that the data holds.
CString BuildCrosstab(const AccessStoredQuery& query, const PivotValues& pivotValues) {
    const AccessQueryPart* value = nullptr;
    const AccessQueryPart* pivot = nullptr;
    std::vector<CString> columns;
    // Flags other than 0 and 1 mark ordinary columns, which come before the pivoted ones. If
    // several rows share the value or heading role, the last one wins.
    for (const AccessQueryPart* part : PartsOf(query, kColumn)) {
        if (part->flag == kValue)
            value = part;
        else if (part->flag == kColumnHeading)
            pivot = part;
        else
            columns.push_back(Column(*part));
    }
    if (!value || !pivot)
        Refuse(query, u8"křížový dotaz nemá hodnotu nebo záhlaví sloupců.");
    const SqlTokens aggregate = ScanSql(value->expression, SqlDialect::Access);
    // Accepts a single call with an argument: just the name and its two parentheses may lie at
    // depth 0. Sum(a) + Sum(b) has seven tokens there and is refused.
    if (aggregate.size() < 4 || aggregate[0].kind != SqlToken::Kind::Word || !aggregate[1].IsSymbol('(') ||
        !aggregate.back().IsSymbol(')') || aggregate.back().depth != 0 ||
        std::ranges::count_if(aggregate, [](const SqlToken& token) { return token.depth == 0; }) != 3)
        Refuse(query, u8"hodnota křížového dotazu není souhrnná funkce.");
    const CString function = aggregate[0].text;
    // Sum(x * y) has six tokens; three from index 2 on give x * y.
    const CString argument = JoinSql(SqlSpan(aggregate).subspan(2, aggregate.size() - 3));

    std::vector<CString> groups;
    // The heading's own group is left out, since its values become columns; grouping by it would
    // split each result row by heading.
    for (const AccessQueryPart* part : PartsOf(query, kGroupBy)) {
        if (part->flag != kColumnHeading)
            groups.push_back(part->expression);
    }
    const Clauses clauses = Conditions(query);
    // The headings query has no grouping, so it takes the row conditions alone.
    Clauses headingClauses{clauses.where, {}};
    const CString headings =
        "SELECT DISTINCT " + pivot->expression + Tail(query, {}, headingClauses) + " ORDER BY 1";
    for (const AccessValue& heading : pivotValues(headings)) {
        // A comparison with Null is never true in SQL, so the null heading needs its own test.
        const CString test = std::holds_alternative<std::monostate>(heading)
                                 ? '(' + pivot->expression + ") Is Null"
                                 : '(' + pivot->expression + ") = " + Literal(heading);
        // For Sum(Amount) by Year, heading 2024 gives Sum(IIf((Year) = 2024, Amount, Null)).
        // Aggregates of a column skip nulls, so rows of other headings don't count.
        columns.push_back(function + "(IIf(" + test + ", " + argument + ", Null)) AS " +
                          Name(Heading(heading)));
    }
    // Reached when there are no ordinary columns and the data gave no headings.
    if (columns.empty())
        Refuse(query, u8"nemá sloupce.");
    return "SELECT " + JoinWith(columns, ", ") + Tail(query, groups, clauses) + OrderBy(query);
}

} // namespace

// An empty result doesn't prove that the query can be built: an unknown kind gives it too, and
// BuildAccessQuery then refuses it.
std::optional<CString> ActionQueryKind(const AccessStoredQuery& query) {
    switch (FlagOf(query, kKind)) {
    case kMakeTable: return CString(u8"vytvářecí");
    case kAppend: return CString(u8"přidávací");
    case kUpdate: return CString(u8"aktualizační");
    case kDelete: return CString(u8"odstraňovací");
    case kDataDefinition: return CString(u8"definiční");
    case kPassThrough: return CString(u8"předávací");
    default: return std::nullopt;
    }
}

// Calls pivotValues for a crosstab alone, and before the final statement exists. A kOtherDatabase
// row is refused by its mere presence, whatever it holds.
CString BuildAccessQuery(const AccessStoredQuery& query, const PivotValues& pivotValues) {
    if (!PartsOf(query, kOtherDatabase).empty())
        Refuse(query, u8"čte z jiné databáze.");
    switch (FlagOf(query, kKind)) {
    case kSelect: return BuildSelect(query);
    case kUnion: return BuildUnion(query);
    case kCrosstab: return BuildCrosstab(query, pivotValues);
    default: Refuse(query, u8"jeho druh není znám.");
    }
}

} // namespace kavina
