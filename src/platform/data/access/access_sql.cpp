#include "platform/data/access/access_sql.h"

#include "kavina/dao_exception.h"
#include "platform/data/iso_date.h"
#include "platform/values/cp1250.h"
#include "platform/values/number_text.h"

#include <algorithm>
#include <functional>

namespace kavina {

namespace {

using Kind = SqlToken::Kind;
using Arguments = std::vector<CString>;

/// Deeper nesting than any firm writes; it keeps a hostile text from exhausting the stack.
constexpr int kMaxNesting = 200;
/// Some translations repeat an argument, so the text is bounded as well.
constexpr int kMaxLength = 1 << 20;

constexpr std::string_view kReserved[] = {
    "ALL",         "AND",   "AS",     "ASC",   "BETWEEN", "BY",         "DESC",    "DISTINCT",
    "DISTINCTROW", "EQV",   "EXISTS", "FROM",  "GROUP",   "HAVING",     "IMP",     "IN",
    "INNER",       "INTO",  "IS",     "JOIN",  "LEFT",    "LIKE",       "MOD",     "NOT",
    "ON",          "OR",    "ORDER",  "OUTER", "PIVOT",   "RIGHT",      "SELECT",  "TOP",
    "TRANSFORM",   "UNION", "WHERE",  "WITH",  "XOR",     "PARAMETERS", "PERCENT", "OWNERACCESS",
    "OPTION",      "NULL",  "TRUE",   "FALSE",
};

constexpr std::string_view kAggregates[] = {"COUNT", "SUM", "AVG", "MIN", "MAX"};

bool IsReserved(const SqlToken& token) {
    return std::ranges::any_of(kReserved, [&](std::string_view word) { return token.IsKeyword(word); });
}

bool IsAggregate(const SqlToken& token) {
    return std::ranges::any_of(kAggregates, [&](std::string_view word) { return token.IsKeyword(word); });
}

CString Parenthesized(const CString& text) {
    return '(' + text + ')';
}

CString StringLiteral(const CString& text) {
    return '\'' + QuoteSqlString(text) + '\'';
}

/// Access reads a date literal in the American order, or as ISO.
std::optional<CString> TranslateDate(const CString& inner) {
    CString text = inner.Trimmed();
    int parts[3] = {0, 0, 0};
    int count = 0;
    int at = 0;
    char separator = 0;
    const auto readNumber = [&](int& value) {
        const int start = at;
        while (at < text.GetLength() && cp1250::IsDigit(text[at]) && at - start < 4)
            value = value * 10 + (text[at++] - '0');
        return at > start;
    };
    int year = 1899;
    int month = 12;
    int day = 30;
    if (text.GetLength() > 0 && cp1250::IsDigit(text[0]) && text.FindOneOf("/-") > 0) {
        for (; count < 3; ++count) {
            if (!readNumber(parts[count]))
                return std::nullopt;
            if (count < 2) {
                if (at >= text.GetLength() || (separator != 0 && text[at] != separator) ||
                    (text[at] != '/' && text[at] != '-'))
                    return std::nullopt;
                separator = text[at++];
            }
        }
        const bool isoOrder = parts[0] > 31;
        year = isoOrder ? parts[0] : parts[2];
        month = isoOrder ? parts[1] : parts[0];
        day = isoOrder ? parts[2] : parts[1];
        if (!isoOrder && year < 100)
            year += year < 30 ? 2000 : 1900;
        while (at < text.GetLength() && text[at] == ' ')
            ++at;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (at < text.GetLength()) {
        if (!readNumber(hour) || at >= text.GetLength() || text[at++] != ':' || !readNumber(minute))
            return std::nullopt;
        if (at < text.GetLength() && text[at] == ':' && (++at, !readNumber(second)))
            return std::nullopt;
        const CString rest = text.Mid(at).Trimmed().Upper();
        if ((rest == "PM" || rest == "AM") && hour >= 1 && hour <= 12)
            hour = hour % 12 + (rest == "PM" ? 12 : 0);
        else if (!rest.IsEmpty())
            return std::nullopt;
    }
    const COleDateTime date(year, month, day, hour, minute, second);
    if (!date.IsValid())
        return std::nullopt;
    return FormatIsoDate(date);
}

class Translator {
public:
    explicit Translator(SqlSpan tokens) : m_tokens(tokens) {}

    CString Query() {
        CString text = Compound();
        if (m_at < m_tokens.size())
            Refuse(m_tokens[m_at].text);
        return text;
    }

private:
    class Nested {
    public:
        explicit Nested(Translator& translator) : m_translator(translator) {
            if (++m_translator.m_nesting > kMaxNesting)
                ThrowSqlSyntaxError(u8"Příkaz SQL je zanořen příliš hluboko.");
        }
        ~Nested() { --m_translator.m_nesting; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        Translator& m_translator;
    };

    [[noreturn]] static void Refuse(const CString& what) {
        throw CsDaoException(DaoError::Syntax,
                             u8"Část dotazu pro databázi Microsoft Access '" + what + u8"' nelze přeložit.");
    }

    const SqlToken* Peek(std::size_t ahead = 0) const {
        return m_at + ahead < m_tokens.size() ? &m_tokens[m_at + ahead] : nullptr;
    }

    bool AtKeyword(std::string_view keyword, std::size_t ahead = 0) const {
        const SqlToken* token = Peek(ahead);
        return token && token->IsKeyword(keyword);
    }

    bool AtSymbol(char symbol, std::size_t ahead = 0) const {
        const SqlToken* token = Peek(ahead);
        return token && token->IsSymbol(symbol);
    }

    bool TakeKeyword(std::string_view keyword) { return AtKeyword(keyword) && (++m_at, true); }

    bool TakeSymbol(char symbol) { return AtSymbol(symbol) && (++m_at, true); }

    /// A two-character operator is two symbols with nothing between them.
    bool TakeOperator(std::string_view symbols) {
        for (std::size_t index = 0; index < symbols.size(); ++index) {
            if (!AtSymbol(symbols[index], index) || (index > 0 && Peek(index)->afterSpace))
                return false;
        }
        // "<" must not be the start of "<>" or "<=".
        if (const SqlToken* next = Peek(symbols.size()); next && !next->afterSpace &&
                                                         (next->IsSymbol('=') || next->IsSymbol('>')) &&
                                                         (symbols == "<" || symbols == ">"))
            return false;
        m_at += symbols.size();
        return true;
    }

    void ExpectKeyword(std::string_view keyword) {
        if (!TakeKeyword(keyword))
            RefuseHere(keyword);
    }

    void ExpectSymbol(char symbol) {
        if (!TakeSymbol(symbol))
            RefuseHere(std::string_view(&symbol, 1));
    }

    [[noreturn]] void RefuseHere(std::string_view expected) const {
        if (const SqlToken* token = Peek())
            Refuse(token->text);
        ThrowSqlSyntaxError(u8"Příkaz SQL končí tam, kde čeká '" + CString(expected) + "'.");
    }

    static CString Checked(CString text) {
        if (text.GetLength() > kMaxLength)
            ThrowSqlSyntaxError(u8"Přeložený příkaz SQL je příliš dlouhý.");
        return text;
    }

    // Statements.

    CString Compound() {
        const Nested nested(*this);
        std::optional<CString> limit;
        CString text = Select(limit);
        bool compound = false;
        while (TakeKeyword("UNION")) {
            compound = true;
            text += TakeKeyword("ALL") ? " UNION ALL " : " UNION ";
            std::optional<CString> partLimit;
            text += Select(partLimit);
            if (partLimit)
                Refuse("TOP");
        }
        if (compound && limit)
            Refuse("TOP");
        if (AtKeyword("ORDER")) {
            ++m_at;
            ExpectKeyword("BY");
            text += " ORDER BY " + SortList();
        }
        if (TakeKeyword("WITH")) {
            ExpectKeyword("OWNERACCESS");
            ExpectKeyword("OPTION");
        }
        if (limit)
            text += " LIMIT " + *limit;
        return Checked(text);
    }

    /// One SELECT, or a compound query in parentheses.
    CString Select(std::optional<CString>& limit) {
        if (TakeSymbol('(')) {
            CString inner = Compound();
            ExpectSymbol(')');
            return "SELECT * FROM (" + inner + ')';
        }
        if (AtKeyword("TRANSFORM") || AtKeyword("PARAMETERS"))
            Refuse(Peek()->text);
        ExpectKeyword("SELECT");
        CString text = "SELECT";
        if (TakeKeyword("DISTINCT"))
            text += " DISTINCT";
        else if (!TakeKeyword("DISTINCTROW"))
            TakeKeyword("ALL");
        if (TakeKeyword("TOP")) {
            const SqlToken* count = Peek();
            if (!count || count->kind != Kind::Number || !ParseInt(count->text))
                RefuseHere("TOP");
            ++m_at;
            if (AtKeyword("PERCENT"))
                Refuse("TOP " + count->text + " PERCENT");
            limit = count->text;
        }
        text += ' ' + SelectList();
        if (TakeKeyword("INTO"))
            Refuse("INTO");
        if (TakeKeyword("FROM"))
            text += " FROM " + FromList();
        if (TakeKeyword("WHERE"))
            text += " WHERE " + Expression();
        if (AtKeyword("GROUP")) {
            ++m_at;
            ExpectKeyword("BY");
            text += " GROUP BY " + ExpressionList();
        }
        if (TakeKeyword("HAVING"))
            text += " HAVING " + Expression();
        return text;
    }

    CString SelectList() {
        CString text;
        do {
            if (!text.IsEmpty())
                text += ", ";
            if (TakeSymbol('*')) {
                text += '*';
                continue;
            }
            text += Expression();
            if (CString alias = Alias(); !alias.IsEmpty())
                text += " AS " + alias;
        } while (TakeSymbol(','));
        return text;
    }

    /// "AS name" or a bare name, quoted; empty when there is none.
    CString Alias() {
        const bool explicitly = TakeKeyword("AS");
        const SqlToken* name = Peek();
        if (name && name->IsName() && !IsReserved(*name) && name->kind != Kind::String) {
            ++m_at;
            return QuoteSqlName(name->Unquoted(), SqlDialect::Sqlite);
        }
        if (name && explicitly && name->kind == Kind::String) {
            ++m_at;
            return QuoteSqlName(name->Unquoted(), SqlDialect::Sqlite);
        }
        if (explicitly)
            RefuseHere("AS");
        return {};
    }

    CString FromList() {
        CString text;
        do {
            if (!text.IsEmpty())
                text += ", ";
            text += JoinedSource();
        } while (TakeSymbol(','));
        return text;
    }

    CString JoinedSource() {
        const Nested nested(*this);
        CString text = Source();
        while (true) {
            CString join;
            if (TakeKeyword("INNER"))
                join = " INNER JOIN ";
            else if (TakeKeyword("LEFT"))
                join = " LEFT JOIN ";
            else if (TakeKeyword("RIGHT"))
                join = " RIGHT JOIN ";
            else if (AtKeyword("JOIN"))
                Refuse("JOIN");
            else
                return text;
            if (join != " INNER JOIN ")
                TakeKeyword("OUTER");
            ExpectKeyword("JOIN");
            text += join + Source();
            ExpectKeyword("ON");
            text += " ON " + Expression();
        }
    }

    CString Source() {
        if (TakeSymbol('(')) {
            CString inner = AtKeyword("SELECT") ? Compound() : JoinedSource();
            ExpectSymbol(')');
            const bool query = inner.Left(7) == "SELECT ";
            CString text = '(' + inner + ')';
            if (CString alias = Alias(); !alias.IsEmpty())
                text += " AS " + alias;
            else if (query)
                text += " AS " + QuoteSqlName("subquery" + IntToText(++m_subqueries), SqlDialect::Sqlite);
            return text;
        }
        const SqlToken* name = Peek();
        if (!name || !name->IsName() || IsReserved(*name))
            RefuseHere("FROM");
        CString text = QualifiedName();
        if (AtKeyword("IN"))
            Refuse("IN");
        if (CString alias = Alias(); !alias.IsEmpty())
            text += " AS " + alias;
        return text;
    }

    CString SortList() {
        CString text;
        do {
            if (!text.IsEmpty())
                text += ", ";
            text += Expression();
            if (TakeKeyword("DESC"))
                text += " DESC";
            else
                TakeKeyword("ASC");
        } while (TakeSymbol(','));
        return text;
    }

    CString ExpressionList() {
        CString text = Expression();
        while (TakeSymbol(','))
            text += ", " + Expression();
        return text;
    }

    // Expressions, by Access's precedence. Each operation is parenthesized, so SQLite's own order of
    // operators never matters.

    CString Expression() {
        const Nested nested(*this);
        CString text = Conjunction();
        while (true) {
            if (TakeKeyword("OR"))
                text = Parenthesized(text + " OR " + Conjunction());
            else if (const SqlToken* token = Peek(); token && token->IsAnyKeyword({"XOR", "EQV", "IMP"}))
                Refuse(token->text);
            else
                return Checked(text);
        }
    }

    CString Conjunction() {
        CString text = Negation();
        while (TakeKeyword("AND"))
            text = Parenthesized(text + " AND " + Negation());
        return text;
    }

    CString Negation() {
        if (TakeKeyword("NOT")) {
            const Nested nested(*this);
            return Parenthesized("NOT " + Negation());
        }
        return Comparison();
    }

    CString Comparison() {
        CString text = Concatenation();
        while (true) {
            if (std::optional<CString> compared = Compared(text))
                text = *compared;
            else
                return text;
        }
    }

    /// The comparison of `left` with what follows, if something does.
    std::optional<CString> Compared(const CString& left) {
        for (const std::string_view symbols : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (TakeOperator(symbols))
                return Parenthesized(left + ' ' + CString(symbols) + ' ' + Concatenation());
        }
        if (TakeKeyword("IS")) {
            const bool negated = TakeKeyword("NOT");
            ExpectKeyword("NULL");
            return Parenthesized(left + (negated ? " IS NOT NULL" : " IS NULL"));
        }
        const bool negated =
            AtKeyword("NOT") && (AtKeyword("LIKE", 1) || AtKeyword("BETWEEN", 1) || AtKeyword("IN", 1));
        if (negated)
            ++m_at;
        const CString no = negated ? "NOT " : "";
        if (TakeKeyword("LIKE"))
            return Parenthesized(no + "kavina_like(" + left + ", " + Concatenation() + ')');
        if (TakeKeyword("BETWEEN")) {
            CString low = Concatenation();
            ExpectKeyword("AND");
            return Parenthesized(left + ' ' + no + "BETWEEN " + low + " AND " + Concatenation());
        }
        if (TakeKeyword("IN")) {
            ExpectSymbol('(');
            CString list = AtKeyword("SELECT") ? Compound() : ExpressionList();
            ExpectSymbol(')');
            return Parenthesized(left + ' ' + no + "IN (" + list + ')');
        }
        if (negated)
            RefuseHere("NOT");
        return std::nullopt;
    }

    CString Concatenation() {
        CString text = Sum();
        while (TakeSymbol('&'))
            text = "(IFNULL(kavina_text(" + text + "), '') || IFNULL(kavina_text(" + Sum() + "), ''))";
        return text;
    }

    CString Sum() {
        CString text = Modulo();
        while (true) {
            if (TakeSymbol('+'))
                text = Parenthesized(text + " + " + Modulo());
            else if (TakeSymbol('-'))
                text = Parenthesized(text + " - " + Modulo());
            else
                return text;
        }
    }

    CString Modulo() {
        CString text = IntegerQuotient();
        while (TakeKeyword("MOD"))
            text = Parenthesized(text + " % " + IntegerQuotient());
        return text;
    }

    CString IntegerQuotient() {
        CString text = Product();
        while (TakeSymbol('\\'))
            text = "(CAST(ROUND(" + text + ") AS INTEGER) / CAST(ROUND(" + Product() + ") AS INTEGER))";
        return text;
    }

    CString Product() {
        CString text = Signed();
        while (true) {
            if (TakeSymbol('*'))
                text = Parenthesized(text + " * " + Signed());
            else if (TakeSymbol('/'))
                // Access always divides as a real number: 7 / 2 is 3.5.
                text = "(CAST(" + text + " AS REAL) / " + Signed() + ')';
            else
                return text;
        }
    }

    CString Signed() {
        if (TakeSymbol('-')) {
            const Nested nested(*this);
            return Parenthesized("- " + Signed());
        }
        if (TakeSymbol('+')) {
            const Nested nested(*this);
            return Signed();
        }
        CString text = Primary();
        if (AtSymbol('^'))
            Refuse("^");
        return text;
    }

    CString Primary() {
        const SqlToken* token = Peek();
        if (!token)
            RefuseHere("?");
        switch (token->kind) {
        case Kind::String: ++m_at; return StringLiteral(token->Unquoted());
        case Kind::Number: ++m_at; return token->text;
        case Kind::Date: {
            ++m_at;
            const std::optional<CString> date = TranslateDate(token->Unquoted());
            if (!date)
                Refuse(token->text);
            return StringLiteral(*date);
        }
        case Kind::Symbol:
            // The parameter that a recordset puts in place of its filter's value.
            if (TakeSymbol('?'))
                return "?";
            if (TakeSymbol('(')) {
                CString inner = AtKeyword("SELECT") ? Compound() : Expression();
                ExpectSymbol(')');
                return Parenthesized(inner);
            }
            Refuse(token->text);
        default: break;
        }
        if (TakeKeyword("NULL"))
            return "NULL";
        if (TakeKeyword("TRUE"))
            return "1";
        if (TakeKeyword("FALSE"))
            return "0";
        if (TakeKeyword("EXISTS")) {
            ExpectSymbol('(');
            CString inner = Compound();
            ExpectSymbol(')');
            return "EXISTS (" + inner + ')';
        }
        // Left and Right are also the joins' words.
        if (token->kind == Kind::Word && AtSymbol('(', 1) &&
            (!IsReserved(*token) || token->IsAnyKeyword({"LEFT", "RIGHT"}))) {
            m_at += 2;
            return Call(*token);
        }
        if (IsReserved(*token))
            Refuse(token->text);
        return QualifiedName();
    }

    /// "a", "[a b].c", "a!b" and "a.*".
    CString QualifiedName() {
        CString text = QuoteSqlName(Peek()->Unquoted(), SqlDialect::Sqlite);
        ++m_at;
        while ((AtSymbol('.') || AtSymbol('!')) && Peek(1)) {
            ++m_at;
            if (TakeSymbol('*'))
                return text + ".*";
            const SqlToken* part = Peek();
            if (!part->IsName() || part->kind == Kind::String)
                Refuse(part->text);
            text += '.' + QuoteSqlName(part->Unquoted(), SqlDialect::Sqlite);
            ++m_at;
        }
        return text;
    }

    /// After "name(".
    CString Call(const SqlToken& function) {
        const Nested nested(*this);
        const CString name = function.text.Upper();
        Arguments arguments;
        if (name == "COUNT" && AtSymbol('*') && AtSymbol(')', 1)) {
            m_at += 2;
            return "COUNT(*)";
        }
        if (!TakeSymbol(')')) {
            arguments.push_back(Expression());
            while (TakeSymbol(','))
                arguments.push_back(Expression());
            ExpectSymbol(')');
        }
        if (std::optional<CString> text = Translated(name, arguments))
            return *text;
        throw CsDaoException(DaoError::Syntax, u8"Funkci '" + function.text +
                                                   u8"' v dotazu pro databázi Microsoft Access nelze "
                                                   u8"přeložit, nebo má jiný počet argumentů.");
    }

    static std::optional<CString> Translated(const CString& name, const Arguments& a) {
        const auto count = [&](std::size_t low, std::size_t high) {
            return a.size() >= low && a.size() <= high;
        };
        const auto call = [&](const CString& function) {
            CString list;
            for (const CString& argument : a)
                list += (list.IsEmpty() ? "" : ", ") + argument;
            return function + '(' + list + ')';
        };
        const auto part = [&](const char* pattern) {
            return "CAST(strftime('" + CString(pattern) + "', " + a[0] + ") AS INTEGER)";
        };
        if (IsAggregateName(name) && count(1, 1))
            return call(name);
        if (name == "IIF" && count(3, 3))
            return "(CASE WHEN " + a[0] + " THEN " + a[1] + " ELSE " + a[2] + " END)";
        if (name == "NZ" && count(1, 2))
            return "IFNULL(" + a[0] + ", " + (a.size() == 2 ? a[1] : CString("''")) + ')';
        if (name == "LEFT" && count(2, 2))
            return "SUBSTR(" + a[0] + ", 1, " + a[1] + ')';
        if (name == "RIGHT" && count(2, 2))
            return "SUBSTR(" + a[0] + ", - (" + a[1] + "), " + a[1] + ')';
        if (name == "MID" && count(2, 3))
            return call("SUBSTR");
        if (name == "LEN" && count(1, 1))
            return call("LENGTH");
        if ((name == "UCASE" || name == "LCASE") && count(1, 1))
            return call(name == "UCASE" ? "kavina_upper" : "kavina_lower");
        if ((name == "TRIM" || name == "LTRIM" || name == "RTRIM") && count(1, 1))
            return call(name);
        if (name == "INSTR" && count(2, 3))
            return "kavina_instr(" +
                   (a.size() == 3 ? a[0] + ", " + a[1] + ", " + a[2] : "1, " + a[0] + ", " + a[1]) + ')';
        if (name == "YEAR" && count(1, 1))
            return part("%Y");
        if (name == "MONTH" && count(1, 1))
            return part("%m");
        if (name == "DAY" && count(1, 1))
            return part("%d");
        if (name == "HOUR" && count(1, 1))
            return part("%H");
        if (name == "MINUTE" && count(1, 1))
            return part("%M");
        if (name == "SECOND" && count(1, 1))
            return part("%S");
        if (name == "DATESERIAL" && count(3, 3))
            return call("kavina_dateserial");
        if (name == "DATEADD" && count(3, 3))
            return call("kavina_dateadd");
        if (name == "FORMAT" && count(2, 2))
            return call("kavina_format");
        if (name == "CSTR" && count(1, 1))
            return call("kavina_text");
        if ((name == "CLNG" || name == "CINT") && count(1, 1))
            return "CAST(kavina_round(" + a[0] + ", 0) AS INTEGER)";
        if (name == "CDBL" && count(1, 1))
            return "CAST(" + a[0] + " AS REAL)";
        if (name == "CCUR" && count(1, 1))
            return "kavina_round(" + a[0] + ", 4)";
        if (name == "VAL" && count(1, 1))
            return "CAST(" + a[0] + " AS REAL)";
        if (name == "ABS" && count(1, 1))
            return call("ABS");
        if (name == "ROUND" && count(1, 2))
            return "kavina_round(" + a[0] + ", " + (a.size() == 2 ? a[1] : CString("0")) + ')';
        if (name == "NOW" && a.empty())
            return CString("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
        if (name == "DATE" && a.empty())
            return CString("date('now', 'localtime')");
        return std::nullopt;
    }

    static bool IsAggregateName(const CString& name) {
        return std::ranges::find(kAggregates, name.View()) != std::end(kAggregates);
    }

    SqlSpan m_tokens;
    std::size_t m_at = 0;
    int m_nesting = 0;
    int m_subqueries = 0;
};

} // namespace

CString TranslateAccessQuery(SqlSpan query) {
    return Translator(query).Query();
}

bool CallsAccessAggregate(SqlSpan expression) {
    for (std::size_t index = 0; index + 1 < expression.size(); ++index) {
        if (IsAggregate(expression[index]) && expression[index + 1].IsSymbol('('))
            return true;
        if (expression[index].IsKeyword("SELECT"))
            return false;
    }
    return false;
}

} // namespace kavina
