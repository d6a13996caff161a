/*
 * Translates a query in Access's SQL, given as tokens, into SQLite text in one forward pass, by
 * recursive descent. The statement methods run from the compound query down to selects, sources
 * and lists, and call the expression methods, which return to them for subqueries. Those
 * expression methods form a ladder from OR down to a single operand; they hand up pieces that
 * carry text, loosest operator, type and depth, so that the caller can decide on brackets,
 * collation and run-time functions. They share one cursor that moves forward, and what cannot be
 * translated ends in an exception rather than in partial text.
 */
#include "platform/data/access/access_sql.h"

#include "kavina/dao_exception.h"
#include "platform/data/iso_date.h"
#include "platform/data/sqlite/sqlite_handle.h"
#include "platform/values/cp1250.h"
#include "platform/values/number_text.h"

#include <algorithm>
#include <functional>

namespace kavina {

namespace {

using Kind = SqlToken::Kind;

/// What an expression gives, where the translator can tell; a column's type is known only from its values.
/// Logical is SQLite's 1 or 0 of a comparison, which is Access's -1 or 0 once it is used as a value.
enum class Type { Unknown, Number, Text, Date, Truth, Logical };

// SQLite's order of operators, from the loosest.
constexpr int kOr = 1;
constexpr int kAnd = 2;
constexpr int kNot = 3;
constexpr int kComparison = 4;
constexpr int kSum = 5;
constexpr int kProduct = 6;
constexpr int kSigned = 7;
// Literals, names and calls, which no operator can pull apart. TRUE is not among them: it is
// written as -1 and so has the level of a sign.
constexpr int kPrimary = 8;

/// Fewer than SQLite takes in one call; a longer chain is split.
constexpr std::size_t kMaxArguments = 100;

/// SQLite's parser keeps its own stack, which brackets, calls and CASE nested deeper than this exhaust.
constexpr int kMaxSqlDepth = 14;

/// An expression in its SQLite form: the loosest operator at its top, and how deep its brackets go.
struct Expr {
    CString text;
    int level = kPrimary;
    // Unknown is the cautious value: it makes a comparison carry the Czech collation and a sum go
    // through a function that looks at the values.
    Type type = Type::Unknown;
    int depth = 0;
    /// For a CASE, its arms, so that a chain of IIf stays one CASE.
    CString arms;
    /// A bare column, which compares by its own collation.
    bool column = false;
};

using Arguments = std::vector<Expr>;

/// `e` as an operand of an operator of `level`, bracketed when SQLite would read it otherwise.
CString Operand(const Expr& e, int level, int& depth) {
    // A caller passes its own level for a left operand and its level plus one for a right one. So
    // a - b - c stays flat, while a - (b - c) gets its brackets back: the right side is a sum (5)
    // and the operator asks for 6.
    const bool bracketed = e.level < level;
    // Several operands share one `depth`. Taking the maximum makes the result independent of the
    // order in which C++ evaluates the calls in one long `+` expression.
    depth = std::max(depth, e.depth + (bracketed ? 1 : 0));
    return bracketed ? '(' + e.text + ')' : e.text;
}

/// `e` where a value is wanted rather than a condition: a comparison gives Access's -1 for true.
Expr Valued(Expr e) {
    if (e.type != Type::Logical)
        return e;
    int depth = 0;
    // The space after the minus matters: without it a nested sign would give "--", which starts a
    // comment in SQLite. For a = b the result is "- (a = b)", since a comparison (4) is looser
    // than a sign (7).
    CString text = "- " + Operand(e, kSigned, depth);
    return {std::move(text), kSigned, Type::Truth, depth};
}

// Commas separate the items, so they need no brackets, whatever operator they have at the top.
CString JoinTexts(const std::vector<Expr>& list) {
    CString text;
    for (const Expr& e : list)
        text += (text.IsEmpty() ? "" : ", ") + e.text;
    return text;
}

// Gives 0 for an empty list, which suits a call without arguments.
int DeepestOf(const std::vector<Expr>& list) {
    int depth = 0;
    for (const Expr& e : list)
        depth = std::max(depth, e.depth);
    return depth;
}

/// `depth`, refused when SQLite could not read it.
int Called(int depth, const CString& construct) {
    // `depth` has to include the level that the construct itself adds, so callers pass one or more
    // above their deepest argument. Depth 14 is still accepted, 15 is refused.
    if (depth > kMaxSqlDepth)
        ThrowSqlSyntaxError(u8"Výraz s '" + construct +
                            u8"' je v dotazu pro databázi Microsoft Access zanořen příliš hluboko (nejvýše " +
                            IntToText(kMaxSqlDepth) + u8" úrovní závorek a funkcí).");
    return depth;
}

/// Deeper nesting than any firm writes; it keeps a hostile text from exhausting the stack.
constexpr int kMaxNesting = 200;
/// Some translations repeat an argument, so the text is bounded as well.
constexpr int kMaxLength = 1 << 20;

// These words cannot stand as bare names. Alias relies on this: in "FROM t WHERE", WHERE must not
// be taken for another name of t. A keyword added to the grammar belongs here too if it can follow
// a source or a column.
constexpr std::string_view kReserved[] = {
    "ALL",         "AND",   "AS",     "ASC",   "BETWEEN", "BY",         "DESC",    "DISTINCT",
    "DISTINCTROW", "EQV",   "EXISTS", "FROM",  "GROUP",   "HAVING",     "IMP",     "IN",
    "INNER",       "INTO",  "IS",     "JOIN",  "LEFT",    "LIKE",       "MOD",     "NOT",
    "ON",          "OR",    "ORDER",  "OUTER", "PIVOT",   "RIGHT",      "SELECT",  "TOP",
    "TRANSFORM",   "UNION", "WHERE",  "WITH",  "XOR",     "PARAMETERS", "PERCENT", "OWNERACCESS",
    "OPTION",      "NULL",  "TRUE",   "FALSE",
};

// In upper case because IsAggregateName compares exactly; Call raises the function's name to upper
// case first.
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
    // Reads one to four digits at `at` and moves past them. Without a digit it returns false, and
    // the caller gives up on the whole literal.
    const auto readNumber = [&](int& value) {
        const int start = at;
        while (at < text.GetLength() && cp1250::IsDigit(text[at]) && at - start < 4)
            value = value * 10 + (text[at++] - '0');
        return at > start;
    };
    // 30 December 1899 is day zero of Access's dates, so a literal with a time alone, such as
    // #14:30#, falls on that day.
    int year = 1899;
    int month = 12;
    int day = 30;
    // A separator has to come after the first character for this to be a date; "14:30" has none
    // and goes straight to the time below.
    if (text.GetLength() > 0 && cp1250::IsDigit(text[0]) && text.FindOneOf("/-") > 0) {
        for (; count < 3; ++count) {
            if (!readNumber(parts[count]))
                return std::nullopt;
            if (count < 2) {
                // Both separators must be the same character: 1/2/2020 and 1-2-2020 are read,
                // 1/2-2020 is not.
                if (at >= text.GetLength() || (separator != 0 && text[at] != separator) ||
                    (text[at] != '/' && text[at] != '-'))
                    return std::nullopt;
                separator = text[at++];
            }
        }
        // A first number above 31 can be neither a month nor a day, so it is the year: 2024-03-05
        // is 5 March 2024. In 3/5/2024 the first number is the month, which gives 5 March as well.
        const bool isoOrder = parts[0] > 31;
        year = isoOrder ? parts[0] : parts[2];
        month = isoOrder ? parts[1] : parts[0];
        day = isoOrder ? parts[2] : parts[1];
        if (!isoOrder)
            year = AccessFullYear(year);
        while (at < text.GetLength() && text[at] == ' ')
            ++at;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (at < text.GetLength()) {
        // The order of the conditions does the reading: hour, colon, minute. The length is tested
        // before text[at++], which also steps over the colon. An hour alone is refused.
        if (!readNumber(hour) || at >= text.GetLength() || text[at++] != ':' || !readNumber(minute))
            return std::nullopt;
        // Seconds may be left out, but a second colon has to be followed by a number.
        if (at < text.GetLength() && text[at] == ':' && (++at, !readNumber(second)))
            return std::nullopt;
        const CString rest = text.Mid(at).Trimmed().Upper();
        // On the 12-hour clock 12 stands for 0: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        // An hour outside 1 to 12 with AM or PM falls through to the refusal below.
        if ((rest == "PM" || rest == "AM") && hour >= 1 && hour <= 12)
            hour = hour % 12 + (rest == "PM" ? 12 : 0);
        else if (!rest.IsEmpty())
            return std::nullopt;
    }
    // The numbers have not been checked against the calendar yet; this rejects a 30 February or a
    // 13th month.
    const COleDateTime date(year, month, day, hour, minute, second);
    if (!date.IsValid())
        return std::nullopt;
    return FormatIsoDate(date);
}

class Translator {
public:
    explicit Translator(SqlSpan tokens) : m_tokens(tokens) {}

    // Tokens left after the statement are refused, so that no part of the query is dropped without
    // notice. The cursor is not reset, so one Translator serves one query.
    CString Query() {
        CString text = Compound();
        if (m_at < m_tokens.size())
            Refuse(m_tokens[m_at].text);
        return text;
    }

private:
    // Counts the recursion for as long as it lives, so every way out of a method, an exception
    // included, lowers the count again. The methods through which the grammar can re-enter itself
    // hold one: Compound, JoinedSource, Value, Negation, Signed and Call.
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

    // Returns null past the end of the tokens. The tests built on it are then false, so they can
    // look ahead without checking the length.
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

    // The cursor moves only on a match, so alternatives can be tried one after another without
    // going back.
    bool TakeKeyword(std::string_view keyword) { return AtKeyword(keyword) && (++m_at, true); }

    bool TakeSymbol(char symbol) { return AtSymbol(symbol) && (++m_at, true); }

    /// A two-character operator is two symbols with nothing between them.
    bool TakeOperator(std::string_view symbols) {
        // Checks all the symbols before it moves the cursor. "< >" with a space between is not
        // read as "<>".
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

    // Names the token that stands in the way. `expected` is used only when the query has ended and
    // there is no such token.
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
        // SQLite writes the row limit at the end of the statement, Access at the start. The limit
        // is therefore kept aside until the ORDER BY is written: SELECT TOP 5 ... ORDER BY ...
        // becomes SELECT ... ORDER BY ... LIMIT 5.
        std::optional<CString> limit;
        CString text = Select(limit);
        bool compound = false;
        while (TakeKeyword("UNION")) {
            compound = true;
            text += TakeKeyword("ALL") ? " UNION ALL " : " UNION ";
            std::optional<CString> partLimit;
            text += Select(partLimit);
            // A LIMIT at the end of a union cuts the whole result, so a TOP that belongs to one
            // part has no counterpart and is refused. The same holds for the first part, checked
            // after the loop.
            if (partLimit)
                Refuse("TOP");
        }
        if (compound && limit)
            Refuse("TOP");
        // The order is read here and not in Select, because after a union it applies to the joined
        // result.
        if (AtKeyword("ORDER")) {
            ++m_at;
            ExpectKeyword("BY");
            text += " ORDER BY " + SortList();
        }
        // This Access clause is read and leaves nothing in the SQLite text.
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
        // SQLite takes no parentheses around a part of a compound query, so the part is wrapped as
        // a source. It may then have an order and a limit of its own.
        if (TakeSymbol('(')) {
            CString inner = Compound();
            ExpectSymbol(')');
            return "SELECT * FROM (" + inner + ')';
        }
        if (AtKeyword("TRANSFORM") || AtKeyword("PARAMETERS"))
            Refuse(Peek()->text);
        ExpectKeyword("SELECT");
        CString text = "SELECT";
        // DISTINCTROW and ALL are read and leave nothing in the SQLite text.
        if (TakeKeyword("DISTINCT"))
            text += " DISTINCT";
        else if (!TakeKeyword("DISTINCTROW"))
            TakeKeyword("ALL");
        if (TakeKeyword("TOP")) {
            // The count must be a whole number written out, since it is copied into LIMIT as it
            // stands; a parameter or an expression is refused.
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
        // WHERE and HAVING take the expression without Valued: SQLite tests its own 1 or 0, and
        // the text keeps the plain comparison.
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
                // In a do loop `continue` goes on to the condition, so the comma after the star is
                // still taken and "*, a" works.
                continue;
            }
            // A comparison as an output column has to show Access's -1 for true, hence Valued.
            text += Valued(Value()).text;
            if (CString alias = Alias(); !alias.IsEmpty())
                text += " AS " + alias;
        } while (TakeSymbol(','));
        return text;
    }

    /// "AS name" or a bare name, quoted; empty when there is none.
    CString Alias() {
        // After AS a name is required and may also be a quoted text. Without AS a text or a
        // reserved word is not an alias, and the cursor stays where it is.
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

    // Reads a chain of joins from left to right. Joins that Access nests in parentheses come back
    // here through Source, which keeps the brackets.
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
            // OUTER is optional after LEFT and RIGHT. After INNER it is left standing, so the
            // check for JOIN refuses it.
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
            // An opening bracket holds either a subquery or a nested join. A second bracket goes
            // to JoinedSource, which reaches Source again and settles the question one level
            // further in.
            CString inner = AtKeyword("SELECT") ? Compound() : JoinedSource();
            ExpectSymbol(')');
            // An unnamed subquery gets a name of its own, numbered through the whole statement; a
            // bracketed join gets none, so its tables keep their own names.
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
        // IN after a table name points to another database in Access, which the translated
        // statement cannot reach.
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
            // Valued matters for the order as well: with -1 for true, true rows come before false
            // ones in an ascending sort, where SQLite's 1 would put them last.
            text += Valued(Value()).text;
            if (TakeKeyword("DESC"))
                text += " DESC";
            else
                TakeKeyword("ASC");
        } while (TakeSymbol(','));
        return text;
    }

    // Serves GROUP BY, where Valued is not needed: rows fall into the same groups whether true is
    // 1 or -1.
    CString ExpressionList() {
        CString text = Expression();
        while (TakeSymbol(','))
            text += ", " + Expression();
        return text;
    }

    // Expressions, by Access's precedence. Each part is bracketed only where SQLite's own order of
    // operators would read it otherwise, and chains of one operator stay flat, so that long conditions stay
    // within SQLite's parser.

    CString Expression() { return Value().text; }

    Expr Value() {
        const Nested nested(*this);
        Expr left = Conjunction();
        while (true) {
            if (TakeKeyword("OR")) {
                const Expr right = Conjunction();
                int depth = 0;
                // The left side may itself be an OR and stays flat. A bracketed OR on the right
                // keeps its brackets, because it is asked for one level more.
                CString text = Operand(left, kOr, depth) + " OR " + Operand(right, kOr + 1, depth);
                left = {std::move(text), kOr, Type::Logical, depth};
            } else if (const SqlToken* token = Peek(); token && token->IsAnyKeyword({"XOR", "EQV", "IMP"}))
                Refuse(token->text);
            else {
                // Checked here for its exception alone. Each bracketed part and argument passes
                // through Value, so text that grows by repeated arguments is stopped early and not
                // only at the end of the statement.
                Checked(left.text);
                return left;
            }
        }
    }

    Expr Conjunction() {
        Expr left = Negation();
        while (TakeKeyword("AND")) {
            const Expr right = Negation();
            int depth = 0;
            // An OR on either side is looser than AND and gets brackets; a NOT or a comparison
            // does not.
            CString text = Operand(left, kAnd, depth) + " AND " + Operand(right, kAnd + 1, depth);
            left = {std::move(text), kAnd, Type::Logical, depth};
        }
        return left;
    }

    Expr Negation() {
        if (TakeKeyword("NOT")) {
            const Nested nested(*this);
            const Expr operand = Negation();
            int depth = 0;
            // Asking for the level of a comparison leaves NOT a = b without brackets, but puts
            // them around AND, OR and another NOT.
            CString text = "NOT " + Operand(operand, kComparison, depth);
            return {std::move(text), kNot, Type::Logical, depth};
        }
        return Comparison();
    }

    // Each turn takes the previous comparison as the left side of the next. In a = b = c the first
    // result becomes a value, which gives "- (a = b) = c" and so compares Access's -1 or 0 with c.
    Expr Comparison() {
        Expr text = Concatenation();
        while (true) {
            if (std::optional<Expr> compared = Compared(text))
                text = *compared;
            else
                return text;
        }
    }

    // Tells whether the value is surely not a text. Unknown does not count, because a column may
    // turn out to hold texts.
    static bool Plain(const Expr& e) {
        return e.type == Type::Number || e.type == Type::Truth || e.type == Type::Date;
    }

    /// Access compares texts in the Czech order and without case, whatever their source; numbers and
    /// dates as they are.
    /// Between columns alone their own collation holds, which keeps a join on their indexes.
    static CString Collated(const Expr& left, bool plain, bool columns, int& depth) {
        if (plain || Plain(left) || columns)
            return Operand(left, kComparison + 1, depth);
        // COLLATE binds tighter than the other operators, so the left side must be a primary
        // expression or in brackets. Set on the left operand, it decides for the whole comparison,
        // for BETWEEN and for IN.
        return Operand(left, kPrimary, depth) + " COLLATE " + kCzechCollation;
    }

    /// The comparison of `left` with what follows, if something does.
    std::optional<Expr> Compared(const Expr& compared) {
        const Expr left = Valued(compared);
        int depth = 0;
        // The two-character operators come first, so that "<=" is not tried as "<" before it is
        // matched whole.
        for (const std::string_view symbols : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (TakeOperator(symbols)) {
                const Expr right = Valued(Concatenation());
                CString text = Collated(left, Plain(right), left.column && right.column, depth) + ' ' +
                               CString(symbols) + ' ' + Operand(right, kComparison + 1, depth);
                return Expr{std::move(text), kComparison, Type::Logical, depth};
            }
        }
        if (TakeKeyword("IS")) {
            const bool negated = TakeKeyword("NOT");
            ExpectKeyword("NULL");
            CString text = Operand(left, kComparison + 1, depth) + (negated ? " IS NOT NULL" : " IS NULL");
            return Expr{std::move(text), kComparison, Type::Logical, depth};
        }
        // After an operand, NOT belongs to the comparison only when LIKE, BETWEEN or IN follows,
        // so the next token is tested before this one is taken.
        const bool negated =
            AtKeyword("NOT") && (AtKeyword("LIKE", 1) || AtKeyword("BETWEEN", 1) || AtKeyword("IN", 1));
        if (negated)
            ++m_at;
        const CString no = negated ? "NOT " : "";
        if (TakeKeyword("LIKE")) {
            // NOT stands in front of the call here, not between the operands, so the result has
            // the level of NOT and gets brackets inside a tighter operator.
            const Expr pattern = Concatenation();
            return Expr{no + "kavina_like(" + left.text + ", " + pattern.text + ')',
                        negated ? kNot : kPrimary, Type::Logical,
                        Called(1 + std::max(left.depth, pattern.depth), "Like")};
        }
        if (TakeKeyword("BETWEEN")) {
            // The bounds are read by Concatenation, which stops before AND. Value would take that
            // AND and the upper bound as one condition.
            const Expr low = Valued(Concatenation());
            ExpectKeyword("AND");
            const Expr high = Valued(Concatenation());
            CString text =
                Collated(left, Plain(low) || Plain(high), left.column && low.column && high.column, depth) +
                ' ' + no + "BETWEEN " + Operand(low, kComparison + 1, depth) + " AND " +
                Operand(high, kComparison + 1, depth);
            return Expr{std::move(text), kComparison, Type::Logical, depth};
        }
        if (TakeKeyword("IN")) {
            ExpectSymbol('(');
            CString list;
            bool plain = false;
            // With a subquery there are no items to look at, so the left side decides alone: a
            // bare column keeps its own collation, and an expression of unknown type gets the
            // Czech one.
            bool columns = left.column;
            if (AtKeyword("SELECT"))
                list = Compound();
            else {
                std::vector<Expr> items{Valued(Value())};
                while (TakeSymbol(','))
                    items.push_back(Valued(Value()));
                list = JoinTexts(items);
                // One number or date among the items is enough to compare without a collation,
                // while one item that is not a bare column is enough to lose the columns' own.
                plain = std::ranges::any_of(items, Plain);
                columns = columns && std::ranges::all_of(items, &Expr::column);
                depth = DeepestOf(items);
            }
            ExpectSymbol(')');
            CString text = Collated(left, plain, columns, depth) + ' ' + no + "IN (" + list + ')';
            return Expr{std::move(text), kComparison, Type::Logical, Called(depth + 1, "In")};
        }
        if (negated)
            RefuseHere("NOT");
        return std::nullopt;
    }

    /// `&` joins the texts of any values, and gives Null only when all of them are Null.
    Expr Concatenation() {
        std::vector<Expr> parts{Sum()};
        while (TakeSymbol('&'))
            parts.push_back(Valued(Sum()));
        // A single part goes back untouched, so that a bracketed condition stays a condition on
        // its way up to WHERE or AND.
        if (parts.size() == 1)
            return parts.front();
        parts.front() = Valued(parts.front());
        // Splits from the left. With 150 parts the first 100 become one call; 99 are erased and
        // the call takes the place of the hundredth, which leaves 51 for the outer call. Nesting
        // keeps the rule for Null, as an inner call is Null only when all its parts are.
        while (parts.size() > kMaxArguments) {
            const std::vector<Expr> first(parts.begin(), parts.begin() + kMaxArguments);
            parts.erase(parts.begin(), parts.begin() + kMaxArguments - 1);
            parts.front() = Joined(first);
        }
        return Joined(parts);
    }

    static Expr Joined(const std::vector<Expr>& parts) {
        return {"kavina_concat(" + JoinTexts(parts) + ')', kPrimary, Type::Text,
                Called(1 + DeepestOf(parts), "&")};
    }

    /// `+` and `-` by the types of their operands: numbers add, a number of days moves a date, two dates
    /// differ by days and two texts join. When a type is known only from the values, a function decides.
    Expr Sum() {
        std::vector<Expr> operands{Modulo()};
        CString operators;
        while (true) {
            if (TakeSymbol('+'))
                operators += '+';
            else if (TakeSymbol('-'))
                operators += '-';
            else
                break;
            operands.push_back(Valued(Modulo()));
        }
        // As in Concatenation, a lone operand passes unchanged and is not turned into a value.
        if (operators.IsEmpty())
            return operands.front();
        operands.front() = Valued(operands.front());
        // Plain SQLite operators are used only when every operand is known to be a number. One
        // column among them sends the whole chain through the function, because it may hold dates
        // or texts.
        const bool numbers = std::ranges::all_of(
            operands, [](const Expr& e) { return e.type == Type::Number || e.type == Type::Truth; });
        if (numbers) {
            int depth = 0;
            CString text = Operand(operands.front(), kSum, depth);
            for (int index = 0; index < operators.GetLength(); ++index)
                text += CString(' ') + operators[index] + ' ' + Operand(operands[index + 1], kSum + 1, depth);
            return {std::move(text), kSum, Type::Number, depth};
        }
        while (operands.size() > kMaxArguments) {
            // One argument fewer than the limit, as the string of operators takes a place too.
            // With 150 operands, 99 of them and 98 operators go into the first call; 52 operands
            // and 51 operators remain. The order from left to right is kept, which subtraction
            // needs.
            const std::vector<Expr> first(operands.begin(), operands.begin() + kMaxArguments - 1);
            operands.erase(operands.begin(), operands.begin() + kMaxArguments - 2);
            operands.front() = Summed(first, operators.Left(kMaxArguments - 2));
            operators = operators.Mid(kMaxArguments - 2);
        }
        return Summed(operands, operators);
    }

    /// One call for the operands and the operators between them.
    static Expr Summed(const std::vector<Expr>& operands, const CString& operators) {
        // Works out the type from left to right, as the function is to calculate: a date minus a
        // date is a number, and adding 1 to it is a number again. Once it is Unknown it stays so.
        Type type = operands.front().type;
        for (int index = 0; index < operators.GetLength(); ++index)
            type = SumType(type, operators[index], operands[index + 1].type);
        // The string holds only plus and minus signs, one for each gap between operands, so it
        // needs no escaping.
        return {"kavina_arithmetic('" + operators + "', " + JoinTexts(operands) + ')', kPrimary, type,
                Called(1 + DeepestOf(operands), operators[0] == '+' ? "+" : "-")};
    }

    static Type SumType(Type left, char operation, Type right) {
        const auto number = [](Type type) { return type == Type::Number || type == Type::Truth; };
        if (number(left) && number(right))
            return Type::Number;
        // Only the difference of two dates is a number of days. A number may stand before a date
        // in a sum, but 5 minus a date has no known type.
        if (left == Type::Date && right == Type::Date)
            return operation == '-' ? Type::Number : Type::Date;
        if ((left == Type::Date && number(right)) ||
            (operation == '+' && number(left) && right == Type::Date))
            return Type::Date;
        if (operation == '+' && left == Type::Text && right == Type::Text)
            return Type::Text;
        return Type::Unknown;
    }

    Expr Modulo() {
        Expr left = IntegerQuotient();
        while (TakeKeyword("MOD")) {
            left = Valued(left);
            const Expr right = Valued(IntegerQuotient());
            int depth = 0;
            // In Access MOD is looser than the product, in SQLite % is its equal, so a product on
            // the right gets brackets: 20 MOD 3 * 2 becomes 20 % (3 * 2), which is 2, where the
            // flat form would give 4. A product on the left reads the same without them.
            CString text = Operand(left, kProduct, depth) + " % " + Operand(right, kProduct + 1, depth);
            left = {std::move(text), kProduct, Type::Number, depth};
        }
        return left;
    }

    Expr IntegerQuotient() {
        Expr left = Product();
        while (TakeSymbol('\\')) {
            left = Valued(left);
            const Expr right = Valued(Product());
            left = {"CAST(ROUND(" + left.text + ") AS INTEGER) / CAST(ROUND(" + right.text + ") AS INTEGER)",
                    kProduct, Type::Number, Called(2 + std::max(left.depth, right.depth), "\\")};
        }
        return left;
    }

    Expr Product() {
        Expr left = Signed();
        while (true) {
            int depth = 0;
            if (TakeSymbol('*')) {
                left = Valued(left);
                const Expr right = Valued(Signed());
                CString text = Operand(left, kProduct, depth) + " * " + Operand(right, kProduct + 1, depth);
                left = {std::move(text), kProduct, Type::Number, depth};
            } else if (TakeSymbol('/')) {
                // Access always divides as a real number: 7 / 2 is 3.5.
                left = Valued(left);
                const Expr right = Valued(Signed());
                // A further division puts the whole left side into another CAST, so a chain
                // deepens by one level with each step: 8 / 2 / 2 holds two CASTs, one inside the
                // other.
                depth = Called(left.depth + 1, "/");
                CString text = "CAST(" + left.text + " AS REAL) / " + Operand(right, kProduct + 1, depth);
                left = {std::move(text), kProduct, Type::Number, depth};
            } else
                return left;
        }
    }

    Expr Signed() {
        if (TakeSymbol('-')) {
            const Nested nested(*this);
            const Expr operand = Valued(Signed());
            int depth = 0;
            // The space keeps two signs apart: a minus before -5 gives "- - 5", where "--" would
            // start a comment.
            CString text = "- " + Operand(operand, kSigned, depth);
            return {std::move(text), kSigned, Type::Number, depth};
        }
        if (TakeSymbol('+')) {
            const Nested nested(*this);
            return Signed();
        }
        Expr text = Primary();
        // SQLite has no operator for powers, so the expression is refused here, with its own sign
        // in the message.
        if (AtSymbol('^'))
            Refuse("^");
        return text;
    }

    Expr Primary() {
        const SqlToken* token = Peek();
        if (!token)
            RefuseHere("?");
        switch (token->kind) {
        // The text is taken out of Access's quotes and quoted again for SQLite, as the two differ
        // in how they write it.
        case Kind::String: ++m_at; return {StringLiteral(token->Unquoted()), kPrimary, Type::Text};
        case Kind::Number: ++m_at; return {token->text, kPrimary, Type::Number};
        case Kind::Date: {
            ++m_at;
            const std::optional<CString> date = TranslateDate(token->Unquoted());
            if (!date)
                Refuse(token->text);
            return {StringLiteral(*date), kPrimary, Type::Date};
        }
        case Kind::Symbol:
            // The parameter that a recordset puts in place of its filter's value.
            if (TakeSymbol('?'))
                return {"?", kPrimary};
            if (TakeSymbol('(')) {
                if (AtKeyword("SELECT")) {
                    CString inner = Compound();
                    ExpectSymbol(')');
                    return {Parenthesized(inner), kPrimary, Type::Unknown, 1};
                }
                // The brackets themselves are dropped. The level of the inner expression stays
                // with it, and Operand puts them back where they are needed: (a + b) * c keeps
                // them, (a * b) + c loses them.
                Expr inner = Value();
                ExpectSymbol(')');
                return inner;
            }
            Refuse(token->text);
        default: break;
        }
        if (TakeKeyword("NULL"))
            return {"NULL", kPrimary};
        // Access's truth is -1, as the mirror keeps a Yes/No field.
        if (TakeKeyword("TRUE"))
            return {"-1", kSigned, Type::Truth};
        if (TakeKeyword("FALSE"))
            return {"0", kPrimary, Type::Truth};
        if (TakeKeyword("EXISTS")) {
            ExpectSymbol('(');
            CString inner = Compound();
            ExpectSymbol(')');
            return {"EXISTS (" + inner + ')', kPrimary, Type::Logical, 1};
        }
        // Left and Right are also the joins' words.
        if (token->kind == Kind::Word && AtSymbol('(', 1) &&
            (!IsReserved(*token) || token->IsAnyKeyword({"LEFT", "RIGHT"}))) {
            // Skips the name and its bracket. `token` points into the tokens and not at the
            // cursor, so it still names the function.
            m_at += 2;
            return Call(*token);
        }
        if (IsReserved(*token))
            Refuse(token->text);
        return {QualifiedName(), kPrimary, Type::Unknown, 0, {}, true};
    }

    /// "a", "[a b].c", "a!b" and "a.*".
    CString QualifiedName() {
        // The caller must have made sure that a name stands at the cursor; there is no test for
        // the end here.
        CString text = QuoteSqlName(Peek()->Unquoted(), SqlDialect::Sqlite);
        ++m_at;
        // A dot or exclamation mark is taken only when something follows, since the next token is
        // used without a test. One at the very end is left for the caller, which refuses it.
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
    Expr Call(const SqlToken& function) {
        const Nested nested(*this);
        const CString name = function.text.Upper();
        Arguments arguments;
        // A bare star is not an expression, so this form has to be recognised before the arguments
        // are read.
        if (name == "COUNT" && AtSymbol('*') && AtSymbol(')', 1)) {
            m_at += 2;
            return {"COUNT(*)", kPrimary, Type::Number, 1};
        }
        if (!TakeSymbol(')')) {
            // IIf's condition stays a condition; every other argument is a value.
            arguments.push_back(name == "IIF" ? Value() : Valued(Value()));
            while (TakeSymbol(','))
                arguments.push_back(Valued(Value()));
            ExpectSymbol(')');
        }
        // No result means an unknown function or a wrong number of arguments; the message below
        // covers both.
        if (std::optional<Expr> text = Translated(name, arguments)) {
            Called(text->depth, function.text);
            return *text;
        }
        throw CsDaoException(DaoError::Syntax, u8"Funkci '" + function.text +
                                                   u8"' v dotazu pro databázi Microsoft Access nelze "
                                                   u8"přeložit, nebo má jiný počet argumentů.");
    }

    // Expects the name in upper case and the arguments as values, except IIf's condition. The
    // helpers place arguments between commas or keywords, where they need no brackets. `levels` is
    // how many nested calls the result puts around its deepest argument.
    static std::optional<Expr> Translated(const CString& name, const Arguments& a) {
        const auto count = [&](std::size_t low, std::size_t high) {
            return a.size() >= low && a.size() <= high;
        };
        const auto made = [&](const CString& text, Type type, int levels = 1) {
            return Expr{text, kPrimary, type, levels + DeepestOf(a)};
        };
        const auto call = [&](const CString& function, Type type) {
            return made(function + '(' + JoinTexts(a) + ')', type);
        };
        const auto part = [&](const char* pattern) {
            // strftime gives a text such as "03"; the CAST makes it the number 3, so that it
            // compares and adds as one.
            return made("CAST(strftime('" + CString(pattern) + "', " + a[0].text + ") AS INTEGER)",
                        Type::Number, 2);
        };
        // A minimum or maximum has the type of what it is taken over, so the Max of a known date
        // still takes part in date arithmetic.
        if (IsAggregateName(name) && count(1, 1))
            return call(name, name == "SUM" || name == "AVG" ? Type::Number : a[0].type);
        if (name == "IIF" && count(3, 3)) {
            // A chain of IIf in the alternatives is one CASE.
            const Expr& otherwise = a[2];
            // IIf(a, 1, IIf(b, 2, 3)) takes over the inner "WHEN b THEN 2 ELSE 3" and gives one
            // CASE: WHEN a THEN 1 WHEN b THEN 2 ELSE 3. An operator around the inner IIf builds a
            // new expression without arms, so that one stays a CASE of its own.
            const CString arms = "WHEN " + a[0].text + " THEN " + a[1].text + ' ' +
                                 (otherwise.arms.IsEmpty() ? "ELSE " + otherwise.text : otherwise.arms);
            Expr text =
                made("CASE " + arms + " END", a[1].type == otherwise.type ? a[1].type : Type::Unknown);
            text.arms = arms;
            // Replaces the depth from `made`. The inner CASE has been merged, so its level is
            // taken off again: the example above has depth 1, and a long chain does not run into
            // the limit.
            text.depth =
                1 + std::max({a[0].depth, a[1].depth, otherwise.depth - (otherwise.arms.IsEmpty() ? 0 : 1)});
            return text;
        }
        // The type is known only when both arguments share it. Otherwise either may come out, and
        // the sum or comparison around it has to treat the result as unknown.
        if (name == "NZ" && count(1, 2))
            return made("IFNULL(" + a[0].text + ", " + (a.size() == 2 ? a[1].text : CString("''")) + ')',
                        a.size() == 2 && a[0].type == a[1].type ? a[0].type : Type::Unknown);
        if (name == "LEFT" && count(2, 2))
            return made("SUBSTR(" + a[0].text + ", 1, " + a[1].text + ')', Type::Text);
        // A negative start counts from the end: Right("abcd", 2) takes 2 characters from the
        // second last, "cd". The length is given as well so that Right(x, 0) is empty, because a
        // start of 0 alone would return the whole text. The second level allows for brackets
        // around the length.
        if (name == "RIGHT" && count(2, 2)) {
            int depth = 0;
            const CString length = Operand(a[1], kSigned, depth);
            return made("SUBSTR(" + a[0].text + ", - " + length + ", " + a[1].text + ')', Type::Text, 2);
        }
        if (name == "MID" && count(2, 3))
            return call("SUBSTR", Type::Text);
        if (name == "LEN" && count(1, 1))
            return call("LENGTH", Type::Number);
        if ((name == "UCASE" || name == "LCASE") && count(1, 1))
            return call(name == "UCASE" ? "kavina_upper" : "kavina_lower", Type::Text);
        if ((name == "TRIM" || name == "LTRIM" || name == "RTRIM") && count(1, 1))
            return call(name, Type::Text);
        // The start is Access's optional first argument, so with two arguments a 1 is put in front
        // and the function gets three in both cases.
        if (name == "INSTR" && count(2, 3))
            return made("kavina_instr(" +
                            (a.size() == 3 ? JoinTexts(a) : "1, " + a[0].text + ", " + a[1].text) + ')',
                        Type::Number);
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
            return call("kavina_dateserial", Type::Date);
        if (name == "DATEADD" && count(3, 3))
            return call("kavina_dateadd", Type::Date);
        if (name == "FORMAT" && count(2, 2))
            return call("kavina_format", Type::Text);
        if (name == "CSTR" && count(1, 1))
            return call("kavina_text", Type::Text);
        // The text is turned into a number, rounded to no decimals and only then cast, since a
        // CAST alone would cut the fraction off: 2.7 would become 2.
        if ((name == "CLNG" || name == "CINT") && count(1, 1))
            return made("CAST(kavina_round(kavina_number(" + a[0].text + "), 0) AS INTEGER)", Type::Number,
                        3);
        if (name == "CDBL" && count(1, 1))
            return call("kavina_number", Type::Number);
        // Currency keeps four decimals, so 1.23456 becomes 1.2346.
        if (name == "CCUR" && count(1, 1))
            return made("kavina_round(kavina_number(" + a[0].text + "), 4)", Type::Number, 2);
        if (name == "VAL" && count(1, 1))
            return call("kavina_val", Type::Number);
        if (name == "ABS" && count(1, 1))
            return call("ABS", Type::Number);
        if (name == "ROUND" && count(1, 2))
            return made("kavina_round(" + a[0].text + ", " + (a.size() == 2 ? a[1].text : CString("0")) + ')',
                        Type::Number);
        // SQLite's 'now' is in UTC; 'localtime' moves it to the local clock. The Date type sends
        // Now() - 1 through the arithmetic function, where SQLite's own minus would read the text
        // as a number.
        if (name == "NOW" && a.empty())
            return made("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')", Type::Date);
        if (name == "DATE" && a.empty())
            return made("date('now', 'localtime')", Type::Date);
        return std::nullopt;
    }
    static bool IsAggregateName(const CString& name) {
        return std::ranges::find(kAggregates, name.View()) != std::end(kAggregates);
    }

    // Peek gives out pointers into these tokens, so they must outlive the translation.
    SqlSpan m_tokens;
    // Moves forward only; the grammar decides by looking ahead and does not go back.
    std::size_t m_at = 0;
    int m_nesting = 0;
    // Shared by the whole statement, nested queries included, so that no two generated names are
    // the same.
    int m_subqueries = 0;
};

} // namespace

// Each call starts with a new cursor and new counters. Text that cannot be translated throws
// CsDaoException.
CString TranslateAccessQuery(SqlSpan query) {
    return Translator(query).Query();
}

bool CallsAccessAggregate(SqlSpan expression) {
    // Adding 1 to the index, rather than taking 1 from the size, keeps the loop from running on an
    // empty expression, where the unsigned size would wrap around.
    for (std::size_t index = 0; index + 1 < expression.size(); ++index) {
        // The bracket has to follow at once, so a column that is merely called Count is not an
        // aggregate.
        if (IsAggregate(expression[index]) && expression[index + 1].IsSymbol('('))
            return true;
        // An aggregate inside a subquery belongs to that subquery, so the search ends at its
        // SELECT.
        if (expression[index].IsKeyword("SELECT"))
            return false;
    }
    return false;
}

} // namespace kavina
