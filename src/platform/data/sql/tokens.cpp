/*
 * Splits SQL text into tokens by dialect, joins tokens back into text, and quotes strings and
 * names. ScanSql refuses null characters and hands the text to a Scanner, which alternates between
 * skipping space and comments and skipping one token, with the position and the parenthesis depth
 * as its shared state. Each token keeps its own text, so JoinSql changes nothing but the gaps
 * between tokens. QuoteSqlReference uses the same scanner to decide whether a name has several
 * parts.
 */
#include "platform/data/sql/tokens.h"

#include "kavina/dao_exception.h"
#include "platform/values/cp1250.h"

#include <algorithm>

namespace kavina {

namespace {

using Kind = SqlToken::Kind;

bool IsWordStart(char byte) {
    // Bytes from 0x80 up all count as letters, so accented names stay whole. The cast matters
    // where char is signed: such bytes would be negative there.
    return byte == '_' || static_cast<unsigned char>(byte) >= 0x80 || cp1250::IsLetter(byte);
}

bool IsWordByte(char byte) {
    return IsWordStart(byte) || cp1250::IsDigit(byte);
}

class Scanner {
public:
    // Keeps a reference to the text, which must outlive the scanner.
    Scanner(const CString& text, SqlDialect dialect) : m_text(text), m_dialect(dialect) {}

    SqlTokens ScanAll() {
        SqlTokens tokens;
        // `end` is where the previous token stopped, so a later `start` means that space or a
        // comment lay between.
        for (int end = 0; SkipSpace(); end = m_position) {
            const int start = m_position;
            const Kind kind = SkipToken();
            SqlToken token{kind, m_text.Mid(start, m_position - start), start > end,
                           !tokens.empty() && tokens.back().IsSymbol('.')};
            // The depth falls before a ")" is recorded and rises after a "(" is, so both carry the
            // outer depth: in "f(a)" the depths are 0, 0, 1, 0.
            m_depth -= token.IsSymbol(')');
            // Stopping at once leaves the depth at -1 for the check below. Otherwise ")(" would
            // come back to 0 and pass.
            if (m_depth < 0)
                break;
            token.depth = m_depth;
            m_depth += token.IsSymbol('(');
            tokens.push_back(std::move(token));
        }
        if (m_depth != 0)
            ThrowSqlSyntaxError(u8"Závorky v příkazu SQL si neodpovídají.");
        return tokens;
    }

private:
    // May be asked for the index GetLength(), as SkipQuoted does after a quote that closes the
    // text.
    char Peek(int ahead = 0) const { return m_text[m_position + ahead]; }
    bool AtEnd() const { return m_position >= m_text.GetLength(); }
    bool At(std::string_view bytes) const { return m_text.View().substr(m_position).starts_with(bytes); }
    bool IsPostgres() const { return m_dialect == SqlDialect::Postgres; }
    bool IsAccess() const { return m_dialect == SqlDialect::Access; }

    void SkipWhile(auto predicate) {
        while (!AtEnd() && predicate(Peek()))
            ++m_position;
    }

    void RequireMore() const {
        if (AtEnd())
            ThrowSqlSyntaxError(u8"Text, název nebo poznámka v příkazu SQL nemá konec.");
    }

    /// False at the end of the text.
    bool SkipSpace() {
        while (true) {
            SkipWhile(cp1250::IsSpace);
            // Access knows no comments: there "--1" is a number.
            if (IsAccess())
                return !AtEnd();
            if (At("--"))
                SkipWhile([](char byte) { return byte != '\n'; });
            else if (At("/*"))
                SkipBlockComment();
            else
                return !AtEnd();
        }
    }

    void SkipBlockComment() {
        int open = 0;
        do {
            RequireMore();
            const bool opens = At("/*") && (open == 0 || m_dialect != SqlDialect::Sqlite);
            const bool closes = At("*/");
            open += opens - closes;
            m_position += opens || closes ? 2 : 1;
        } while (open > 0);
    }

    Kind SkipToken() {
        const char first = Peek();
        if (first == '\'')
            return SkipQuoted('\'', Kind::String);
        if (first == '"' && IsAccess())
            return SkipQuoted('"', Kind::String);
        if (first == '#' && IsAccess())
            return SkipPast("#", Kind::Date);
        if (first == '"' || (first == '`' && !IsPostgres()))
            return SkipQuoted(first, Kind::QuotedName);
        if (first == '[' && !AtArraySubscript())
            return SkipPast("]", Kind::BracketName);
        // Must come before the word rule, which would take the E as a name and leave a string
        // whose backslashes mean nothing.
        if (IsPostgres() && (At("E'") || At("e'")))
            return SkipEscapeString();
        if (const CString tag = DollarTag(); !tag.IsEmpty())
            return SkipPast(tag, Kind::String, tag.GetLength());
        // Takes suffixes and exponents loosely. "1e+5" becomes three tokens, which join back
        // unchanged because no space lies between them.
        if (cp1250::IsDigit(first)) {
            SkipWhile([](char byte) { return IsWordByte(byte) || byte == '.'; });
            return Kind::Number;
        }
        ++m_position;
        if (!IsWordStart(first))
            return Kind::Symbol;
        // A "$" within a word stays in it, so "a$b$" does not open a dollar-quoted string.
        SkipWhile([](char byte) { return IsWordByte(byte) || byte == '$'; });
        return Kind::Word;
    }

    bool AtArraySubscript() const {
        // In PostgreSQL "a[1]", "a['x']" and "ARRAY[]" are subscripts or arrays, so their brackets
        // are scanned as symbols.
        return IsPostgres() && (cp1250::IsDigit(Peek(1)) || Peek(1) == '\'' || Peek(1) == ']');
    }

    /// The "$tag$" that opens a PostgreSQL string here, if one does.
    CString DollarTag() const {
        // A digit after the "$" makes it a parameter such as $1, not a tag.
        if (!IsPostgres() || Peek() != '$' || cp1250::IsDigit(Peek(1)))
            return {};
        int length = 1;
        while (IsWordByte(Peek(length)))
            ++length;
        return Peek(length) == '$' ? m_text.Mid(m_position, length + 1) : CString();
    }

    Kind SkipPast(const CString& closing, Kind kind, int openingLength = 1) {
        // The search starts behind the opening mark, or a "$tag$" would find itself as its own
        // end. If nothing is found, the position goes to the end of the text and RequireMore
        // throws.
        const int found = m_text.Find(closing, m_position + openingLength);
        m_position = found < 0 ? m_text.GetLength() : found;
        RequireMore();
        m_position += closing.GetLength();
        return kind;
    }

    Kind SkipQuoted(char quote, Kind kind) {
        // A doubled quote looks like one quoted piece right after another, so the loop joins them:
        // 'it''s' stops at 4, sees a quote there, and ends at 7 as one token.
        while (Peek() == quote)
            SkipPast(CString(quote), kind);
        return kind;
    }

    Kind SkipEscapeString() {
        for (m_position += 2; !At("'") || At("''");) {
            RequireMore();
            // A backslash takes the next byte with it, and a quote seen here is the first of a
            // pair. The limit keeps a backslash at the very end from moving past the text, where
            // substr would throw std::out_of_range instead of the syntax error.
            m_position =
                std::min(m_position + (Peek() == '\\' || Peek() == '\'' ? 2 : 1), m_text.GetLength());
        }
        ++m_position;
        return Kind::String;
    }

    const CString& m_text;
    SqlDialect m_dialect;
    int m_position = 0;
    int m_depth = 0;
};

CString Doubled(CString text, char quote) {
    text.Replace(CString(quote), CString(quote, 2));
    return text;
}

} // namespace

bool SqlToken::IsKeyword(std::string_view keyword) const {
    // Only the token's text is raised to upper case, so a keyword given in small letters would
    // never match. The column in "t.order" is no keyword, because it follows a dot.
    return kind == Kind::Word && !afterDot && std::ranges::equal(text, keyword, {}, cp1250::ToUpper);
}

bool SqlToken::IsAnyKeyword(std::initializer_list<std::string_view> keywords) const {
    return std::ranges::any_of(keywords, [this](std::string_view keyword) { return IsKeyword(keyword); });
}

CString SqlToken::Unquoted() const {
    if (kind == Kind::Word)
        return text;
    CString inner = text.Mid(1, text.GetLength() - 2);
    // Brackets have no doubled form to undo. For the others the first byte is the quote, so "a""b"
    // gives a"b.
    if (kind != Kind::BracketName)
        inner.Replace(CString(text[0], 2), CString(text[0]));
    return inner;
}

SqlTokens ScanSql(const CString& text, SqlDialect dialect) {
    // An engine would stop reading there.
    if (text.Contains('\0'))
        ThrowSqlSyntaxError(u8"Příkaz SQL obsahuje nulový znak.");
    return Scanner(text, dialect).ScanAll();
}

CString JoinSql(SqlSpan tokens) {
    CString text;
    for (const SqlToken& token : tokens) {
        if (token.afterSpace && !text.IsEmpty())
            text += ' ';
        text += token.text;
    }
    return text;
}

CString QuoteSqlString(const CString& text) {
    return Doubled(text, '\'');
}

CString QuoteSqlName(const CString& name, SqlDialect dialect) {
    if (dialect == SqlDialect::Access && !name.Contains(']'))
        return '[' + name + ']';
    const char quote = dialect == SqlDialect::Sqlite || dialect == SqlDialect::Access ? '`' : '"';
    return quote + Doubled(name, quote) + quote;
}

CString QuoteSqlReference(const CString& name, SqlDialect dialect) {
    const CString written = name.Trimmed();
    SqlTokens tokens;
    try {
        // Scanned as SQLite whatever the target dialect, since that reads "", `` and [] all as
        // names.
        tokens = ScanSql(written, SqlDialect::Sqlite);
    } catch (const CsDaoException&) {
        // An open quote or a null character: no name of several parts.
    }
    // Names and dots in turn, with nothing dropped between them.
    bool parts = !tokens.empty() && tokens.size() % 2 == 1 && JoinSql(tokens) == written;
    for (std::size_t index = 0; parts && index < tokens.size(); ++index)
        parts = index % 2 == 0 ? tokens[index].IsName() : tokens[index].IsSymbol('.');
    if (!parts)
        return QuoteSqlName(written, dialect);
    CString quoted;
    // Steps over the dots and quotes each part anew: for Access, "s.t" becomes [s].[t].
    for (std::size_t index = 0; index < tokens.size(); index += 2)
        quoted += (index == 0 ? "" : ".") + QuoteSqlName(tokens[index].Unquoted(), dialect);
    return quoted;
}

bool IsSameSqlName(const CString& written, const CString& listed) {
    constexpr int kLongestListed = 63;
    // The order of the arguments matters, as only the written name is cut: one of 70 characters
    // matches a listed name that holds its first 63.
    return written.EqualsNoCase(listed) || written.Left(kLongestListed).EqualsNoCase(listed);
}

void ThrowSqlSyntaxError(const CString& description) {
    throw CsDaoException(DaoError::Syntax, description);
}

} // namespace kavina
