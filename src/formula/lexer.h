#pragma once

#include "formula/operator.h"
#include "kavina/cstring.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace kavina {

enum class TokenKind {
    End,
    Integer,
    Real,
    Text,
    Field,
    Null,
    If,
    Then,
    Else,
    Function,
    Aggregate,
    Operator,
    Open,
    Close,
    Comma,
    Semicolon,
    Invalid, ///< An unknown name, a stray character or an overlong token; no rule accepts it.
};

/// A row of the keyword table. Only functions have a number of arguments.
struct FormulaKeyword {
    std::string_view name;
    TokenKind kind = TokenKind::Invalid;
    FormulaOperator op = FormulaOperator::Constant;
    std::size_t leastArguments = 0;
    std::size_t mostArguments = 0;
};

struct FormulaToken {
    TokenKind kind = TokenKind::End;
    FormulaOperator op = FormulaOperator::Constant; ///< Of an operator, function or aggregate.
    const FormulaKeyword* keyword = nullptr;
    std::int32_t integer = 0;
    double real = 0;
    CString text;           ///< A text constant or a field's name.
    std::size_t offset = 0; ///< Where a text constant's text starts in the source.
};

/// Cuts the source of a formula into tokens. The source must outlive the lexer.
class CsFormulaLexer {
public:
    /// Is told of a comment, field name or text that the source does not close.
    using ErrorHandler = std::function<void(const CString& message)>;

    CsFormulaLexer(std::string_view source, ErrorHandler onError);

    FormulaToken Next();

    /// The line on which the last token ended, counted from 0.
    int GetLine() const { return m_line; }

private:
    char Peek(std::size_t ahead = 0) const;
    std::string_view Take(std::size_t count);
    bool TakeIf(std::string_view text);
    std::size_t CountWhile(bool (*belongs)(char), std::size_t ahead = 0) const;
    std::string_view TakeUntil(std::string_view closing, const char8_t* unclosedMessage);

    void SkipBlanksAndComments();
    FormulaToken ReadNumber();
    FormulaToken ReadName();
    FormulaToken ReadSymbol();

    std::string_view m_source;
    std::string_view m_rest;
    ErrorHandler m_onError;
    int m_line = 0;
};

} // namespace kavina
