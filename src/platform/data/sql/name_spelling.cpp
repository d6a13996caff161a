/*
 * Rewrites the names in a query to the spelling of the catalogue, for PostgreSQL, which folds
 * unquoted names to lower case and takes quoted ones literally. One pass over the tokens gives
 * each a role, judged from its neighbours and the clause it stands in, and collects the aliases on
 * the way. Only then does Spell look up each name in the lists that suit its role, so a name may
 * refer to an alias that is defined further on. Tokens without a role, such as keywords, functions
 * and types, stay as they are.
 */
#include "platform/data/sql/name_spelling.h"

#include <algorithm>
#include <optional>

namespace kavina {

namespace {

using Kind = SqlToken::Kind;
using Names = std::vector<CString>;

/// A keyword that stands for a value, or ends one.
bool IsValueKeyword(const SqlToken& token) {
    // These count as values in EndsValue, so a name right after one is an alias, as in "CASE ...
    // END total".
    return token.IsAnyKeyword({"CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_USER", "END",
                               "FALSE", "ISNULL", "LOCALTIME", "LOCALTIMESTAMP", "NOTNULL", "NULL", "TRUE"});
}

/// A word that is a keyword wherever it stands.
bool IsReserved(const SqlToken& token) {
    return IsValueKeyword(token) ||
           token.IsAnyKeyword({"ALL",      "AND",   "ANY",      "ARRAY",     "AS",      "ASC",    "BETWEEN",
                               "BOTH",     "BY",    "CASE",     "CAST",      "COLLATE", "CROSS",  "DESC",
                               "DISTINCT", "ELSE",  "ESCAPE",   "EXCEPT",    "FETCH",   "FOR",    "FROM",
                               "FULL",     "GROUP", "HAVING",   "ILIKE",     "IN",      "INNER",  "INTERSECT",
                               "IS",       "JOIN",  "LATERAL",  "LEADING",   "LEFT",    "LIKE",   "LIMIT",
                               "NATURAL",  "NOT",   "OFFSET",   "ON",        "ONLY",    "OR",     "ORDER",
                               "OUTER",    "OVER",  "OVERLAPS", "RECURSIVE", "RIGHT",   "SELECT", "SIMILAR",
                               "SOME",     "THEN",  "TO",       "TRAILING",  "UNION",   "USING",  "VALUES",
                               "WHEN",     "WHERE", "WINDOW",   "WITH"});
}

/// A word that may name a column, but is a keyword when it follows a value.
bool IsSoftKeyword(const SqlToken& token) {
    // RoleOf asks this only after a value: in "ORDER BY a NULLS LAST" neither of the last two
    // words is an alias, while "SELECT year" still names a column.
    return token.IsAnyKeyword({"AT",     "CURRENT", "DAY",    "FILTER", "FIRST", "FOLLOWING", "GROUPS",
                               "HOUR",   "LAST",    "MINUTE", "MONTH",  "NULLS", "PRECEDING", "PRECISION",
                               "RANGE",  "ROW",     "ROWS",   "SECOND", "TIME",  "UNBOUNDED", "VARYING",
                               "WITHIN", "WITHOUT", "YEAR",   "ZONE"});
}

/// Prefers the exact spelling.
std::optional<CString> FindName(const Names& names, const CString& name, bool exactly = false) {
    if (std::ranges::find(names, name) != names.end())
        return name;
    if (exactly)
        return std::nullopt;
    // Without an exact match, the first name that SQL regards as the same wins, so the order of
    // the list matters.
    const auto found =
        std::ranges::find_if(names, [&](const CString& other) { return IsSameSqlName(name, other); });
    return found == names.end() ? std::nullopt : std::optional(*found);
}

// Assigns the roles in the constructor and applies them in Spell. It keeps the query's span and a
// reference to the tables, so both must outlive it.
class Speller {
public:
    Speller(SqlSpan query, const std::vector<CatalogueTable>& tables) : m_query(query), m_tables(tables) {
        for (const CatalogueTable& table : tables) {
            m_tableNames.push_back(table.name);
            m_schemas.push_back(table.schema);
            m_columns.insert(m_columns.end(), table.columns.begin(), table.columns.end());
        }
        // One for the query and one for each parenthesis that is open.
        std::vector<Clause> clauses;
        for (int index = 0; index < std::ssize(query); ++index) {
            // A parenthesis has the depth of what surrounds it. In "a IN (SELECT b)" Advance adds
            // a second clause at "(", SELECT with depth 1 keeps both, and ")" with depth 0 drops
            // the inner one.
            clauses.resize(query[index].depth + 1);
            // The role is decided before Advance, so a token is judged by the clause in force
            // before it.
            m_roles.push_back(RoleOf(index, clauses.back()));
            if (m_roles.back() == Role::Alias)
                AddAlias(index);
            Advance(index, clauses);
        }
    }

    CString Spell() const {
        SqlTokens spelled(m_query.begin(), m_query.end());
        for (int index = 0; index < std::ssize(spelled); ++index) {
            SqlToken& token = spelled[index];
            // A quoted name stays as written where it names something in just that spelling.
            if (m_roles[index] == Role::None || (token.kind == Kind::QuotedName && Resolve(index, true)))
                continue;
            // An unknown plain word stays as written. A bracketed name is rewritten even when
            // unknown, since PostgreSQL has no such quoting.
            if (const std::optional<CString> name = Resolve(index); name || token.kind == Kind::BracketName)
                token.text = QuoteSqlName(name.value_or(token.Unquoted()), SqlDialect::Postgres);
        }
        return JoinSql(spelled);
    }

private:
    enum class Role { None, Alias, Table, Qualifier, Column, SortColumn };
    enum class Clause { Other, From, OrderBy, Cast, Extract, AliasList };

    const SqlToken& At(int index) const {
        // Stands in for a neighbour beyond either end. As a symbol it ends no value, so the first
        // name of a query is not taken for an alias.
        static const SqlToken kNothing{Kind::Symbol, ";"};
        return index >= 0 && index < std::ssize(m_query) ? m_query[index] : kNothing;
    }

    /// The parenthesis that matches the one at `index`.
    int Match(int index) const {
        const int step = At(index).IsSymbol('(') ? 1 : -1;
        int other = index + step;
        // Everything between the two is deeper, nested parentheses included, so the first token
        // that is not deeper is the partner.
        while (At(other).depth > At(index).depth)
            other += step;
        return other;
    }

    // Whether a value or a name ends at this token, so that a name right after it would be an
    // alias without AS.
    bool EndsValue(int index) const {
        const SqlToken& token = At(index);
        // The list of "DISTINCT ON (a) b" is no value, so b is a column and not an alias.
        if (token.IsSymbol(')'))
            return !At(Match(index) - 2).IsKeyword("DISTINCT") || !At(Match(index) - 1).IsKeyword("ON");
        // After AS even a keyword is just a name. ZONE ends no value, so in "t AT TIME ZONE z" the
        // z is a column.
        if (token.kind == Kind::Word && !At(index - 1).IsKeyword("AS"))
            return IsValueKeyword(token) || (!IsReserved(token) && !token.IsKeyword("ZONE"));
        return token.kind != Kind::Symbol || token.IsSymbol(']');
    }

    /// "name AS (" or "name (columns) AS (".
    bool StartsNamedQuery(int index) const {
        // Steps over a list of columns, if there is one, to where AS should stand.
        const int next = At(index + 1).IsSymbol('(') ? Match(index + 1) + 1 : index + 1;
        return At(next).IsKeyword("AS") &&
               (At(next + 1).IsSymbol('(') || At(next + 1).IsKeyword("MATERIALIZED"));
    }

    // The order of the tests matters: each one relies on the cases that the earlier ones have
    // taken out.
    Role RoleOf(int index, Clause clause) const {
        const SqlToken& token = At(index);
        const SqlToken& before = At(index - 1);
        const SqlToken& after = At(index + 1);
        // A name after a colon is the type of a "::" cast, and one after COLLATE is a collation;
        // neither is in the catalogue.
        if (!token.IsName() || before.IsSymbol(':') || before.IsKeyword("COLLATE") ||
            token.IsKeyword("MATERIALIZED"))
            return Role::None;
        // Comes before the test for reserved words, so any word after AS is an alias. Inside CAST
        // it is a type.
        if (before.IsKeyword("AS"))
            return clause == Clause::Cast ? Role::None : Role::Alias;
        if (IsReserved(token))
            return Role::None;
        // Comes before the test for functions, which would otherwise claim the t of "WITH t(a) AS
        // (".
        if (clause == Clause::AliasList || StartsNamedQuery(index))
            return Role::Alias;
        if (EndsValue(index - 1))
            return IsSoftKeyword(token) ? Role::None : Role::Alias;
        // A function, a typed literal, the unit of EXTRACT, a type or PARTITION BY.
        if (token.kind == Kind::Word &&
            (after.IsSymbol('(') || after.kind == Kind::String || after.IsAnyKeyword({"BY", "ZONE"}) ||
             (clause == Clause::Extract && before.IsSymbol('('))))
            return Role::None;
        if (after.IsSymbol('.'))
            return Role::Qualifier;
        // For a name after a dot, this is the token before its qualifier: in "FROM public.orders"
        // the lead of orders is FROM, which makes it a table.
        const SqlToken& lead = token.afterDot ? At(index - 3) : before;
        const bool startsItem =
            lead.IsSymbol(',') || lead.IsSymbol('(') || lead.IsAnyKeyword({"FROM", "JOIN", "BY"});
        if (clause == Clause::From && startsItem)
            return Role::Table;
        // Only a bare name that starts a sort item looks among the aliases first; in "ORDER BY a +
        // b" the b is an ordinary column.
        return clause == Clause::OrderBy && startsItem && !token.afterDot ? Role::SortColumn : Role::Column;
    }

    // ON changes nothing: the clause stays From, but names after ON start no item and so become
    // columns. The FROM of EXTRACT and of IS DISTINCT FROM introduces no table.
    void Advance(int index, std::vector<Clause>& clauses) const {
        const SqlToken& token = At(index);
        Clause& clause = clauses.back();
        if (token.IsSymbol('('))
            clauses.push_back(ClauseInside(index, clause));
        else if (token.IsKeyword("JOIN") || (token.IsKeyword("FROM") && clause != Clause::Extract &&
                                             !At(index - 1).IsKeyword("DISTINCT")))
            clause = Clause::From;
        else if (token.IsKeyword("ORDER"))
            clause = Clause::OrderBy;
        else if (token.IsAnyKeyword({"SELECT", "WHERE", "GROUP", "HAVING"}))
            clause = Clause::Other;
    }

    // The result is computed before the new clause is pushed, so it sees the roles up to the
    // parenthesis and the clause around it.
    Clause ClauseInside(int parenthesis, Clause outside) const {
        const SqlToken& before = At(parenthesis - 1);
        if (before.IsKeyword("CAST"))
            return Clause::Cast;
        if (before.IsKeyword("EXTRACT"))
            return Clause::Extract;
        // In "x AS t(a, b)" the names a and b are new column names, so they are aliases as well.
        if (parenthesis > 0 && m_roles[parenthesis - 1] == Role::Alias)
            return Clause::AliasList;
        const bool holdsJoin = before.IsSymbol('(') || before.IsAnyKeyword({"FROM", "JOIN"});
        // In "FROM (a JOIN b ...)" the a is still a table. For a subquery the SELECT that follows
        // changes the clause at once.
        return outside == Clause::From && holdsJoin ? Clause::From : Clause::Other;
    }

    void AddAlias(int index) {
        // For "orders AS o" the source is two tokens back, for "orders o" one.
        const int source = At(index - 1).IsKeyword("AS") ? index - 2 : index - 1;
        m_aliases.push_back(At(index).Unquoted());
        // Both lists grow together, so a position in one is valid in the other. An alias of a
        // value or a subquery goes only into m_aliases.
        if (source >= 0 && m_roles[source] == Role::Table) {
            m_tableAliases.push_back(m_aliases.back());
            m_aliasedTables.push_back(At(source).Unquoted());
        }
    }

    /// The table that a qualifier names directly or by an alias.
    const CatalogueTable* FindTable(CString name) const {
        // An alias hides a table of the same name, so it is tried first and replaced by the table
        // it stands for.
        if (const std::optional<CString> alias = FindName(m_tableAliases, name))
            name = m_aliasedTables[std::ranges::find(m_tableAliases, *alias) - m_tableAliases.begin()];
        const std::optional<CString> spelled = FindName(m_tableNames, name);
        // Null for a name outside the catalogue, such as that of a subquery or a WITH query.
        return spelled ? &*std::ranges::find(m_tables, *spelled, &CatalogueTable::name) : nullptr;
    }

    /// `exactly` looks only for the spelling as written.
    std::optional<CString> Resolve(int index, bool exactly = false) const {
        const CString name = At(index).Unquoted();
        // The lists are tried in the order given, and the first that knows the name decides its
        // spelling.
        const auto firstIn = [&](std::initializer_list<const Names*> lists) -> std::optional<CString> {
            for (const Names* names : lists) {
                if (std::optional<CString> found = FindName(*names, name, exactly))
                    return found;
            }
            return std::nullopt;
        };
        switch (m_roles[index]) {
        // An alias defines its own spelling, which the other roles then look up.
        case Role::Alias: return name;
        case Role::Table: return firstIn({&m_tableNames, &m_aliases, &m_columns});
        // Aliases of tables come first, as they hide table names; a schema is the last guess.
        case Role::Qualifier: return firstIn({&m_tableAliases, &m_tableNames, &m_aliases, &m_schemas});
        case Role::SortColumn: return firstIn({&m_aliases, &m_columns});
        default: break;
        }
        if (!At(index).afterDot)
            return firstIn({&m_columns, &m_aliases});
        const CatalogueTable* table = At(index - 2).IsName() ? FindTable(At(index - 2).Unquoted()) : nullptr;
        // A known table offers its own columns first. Otherwise the qualifier may be a subquery,
        // whose columns are often named by aliases, so these go before the columns of all tables.
        return table ? firstIn({&table->columns, &m_aliases}) : firstIn({&m_aliases, &m_columns});
    }

    SqlSpan m_query;
    const std::vector<CatalogueTable>& m_tables;
    Names m_schemas;
    Names m_tableNames;
    Names m_columns;
    Names m_aliases;
    Names m_tableAliases;  ///< Those of the aliases that stand for a table.
    Names m_aliasedTables; ///< For each of these, its table.
    std::vector<Role> m_roles;
};

} // namespace

CString QuoteNames(SqlSpan query, const std::vector<CatalogueTable>& tables) {
    return Speller(query, tables).Spell();
}

} // namespace kavina
