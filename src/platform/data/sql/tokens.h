#pragma once

#include "kavina/cstring.h"

#include <initializer_list>
#include <span>
#include <vector>

/// SQL text as tokens, and SQL's quoting: the one scanner of statements and conditions (strings, names,
/// comments and parentheses, and no grammar), and the one place where a string or a name is quoted for a
/// dialect.
namespace kavina {

/// Access's own SQL differs from the others in its strings: "text" is one, and so is #date#.
enum class SqlDialect { Sqlite, Postgres, Access, Other };

struct SqlToken {
    enum class Kind {
        Word,        ///< A keyword or a bare name.
        QuotedName,  ///< "Name"
        BracketName, ///< [Name]
        String,
        Date, ///< #1/31/2025#, only in Access's dialect.
        Number,
        Symbol, ///< One character.
    };

    Kind kind;
    CString text;           ///< As written, with its quotes.
    bool afterSpace = true; ///< White space or a comment precedes it.
    bool afterDot = false;  ///< It is the second part of a qualified name, and so never a keyword.
    int depth = 0;          ///< Parentheses around it. A parenthesis lies outside itself.

    bool IsName() const {
        return kind == Kind::Word || kind == Kind::QuotedName || kind == Kind::BracketName;
    }
    bool IsSymbol(char symbol) const { return kind == Kind::Symbol && text[0] == symbol; }
    /// Keywords are given in capitals.
    bool IsKeyword(std::string_view keyword) const;
    bool IsAnyKeyword(std::initializer_list<std::string_view> keywords) const;

    /// A name or a plain string without its quotes.
    CString Unquoted() const;
};

using SqlTokens = std::vector<SqlToken>;
using SqlSpan = std::span<const SqlToken>;

/// Drops comments. Throws CsDaoException for an open string, name or comment, and for parentheses that do
/// not match; so a scanned text cannot reach beyond the place where it is put.
SqlTokens ScanSql(const CString& text, SqlDialect dialect);

CString JoinSql(SqlSpan tokens);

/// Doubles every apostrophe; the pair around the text is the caller's.
CString QuoteSqlString(const CString& text);
/// In the quotes that the dialect reads only as a name: backquotes for SQLite, which takes a double-quoted
/// name that names no column for a text, brackets for Access, or backquotes when the name holds a "]",
/// and double quotes for the others.
CString QuoteSqlName(const CString& name, SqlDialect dialect);
/// A table or column that a layout, a template or a configuration names, as a statement must hold it so that
/// it stays that one name whatever it says: each part of "schema.table" or "table.column" quoted. A part may
/// come bare or quoted by "", `` or []. Any other text, dots and all, is quoted whole as one name.
CString QuoteSqlReference(const CString& name, SqlDialect dialect);

/// Ignores case, and that PostgreSQL lists only the start of a long name.
bool IsSameSqlName(const CString& written, const CString& listed);

[[noreturn]] void ThrowSqlSyntaxError(const CString& description);

} // namespace kavina
