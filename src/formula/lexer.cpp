/*
 * Cuts the source text of a formula into tokens, one for each call of Next, until it returns End.
 * Next skips blanks and comments, then lets the first bytes decide between a field reference, a
 * text constant, a number, a name and a symbol. Everything is consumed through Take, which
 * shortens the remaining text and keeps the line number for error messages. Unclosed constructs
 * are reported to the handler, while unknown names and characters come back as Invalid tokens.
 */
#include "formula/lexer.h"

#include "toolkit/text/format.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace kavina {
namespace {

using Op = FormulaOperator;

// Bounds the characters of a number, its decimal comma included. A value of at most 199 digits
// also stays within the range of a double.
constexpr std::size_t kLongestToken = 199;

// The two numbers behind a function are the fewest and the most arguments it takes: Mid has 2 or
// 3. Names are compared whole, so unlike the symbols below their order does not matter.
constexpr FormulaKeyword FormulaKeywords[] = {
    {"NULL", TokenKind::Null},
    {"if", TokenKind::If},
    {"then", TokenKind::Then},
    {"else", TokenKind::Else},
    {"Count", TokenKind::Aggregate, Op::Count},
    {"DistCount", TokenKind::Aggregate, Op::DistCount},
    {"Sum", TokenKind::Aggregate, Op::Sum},
    {"Min", TokenKind::Aggregate, Op::Min},
    {"Max", TokenKind::Aggregate, Op::Max},
    {"Slovy", TokenKind::Function, Op::Slovy, 1, 1},
    {"Koruny", TokenKind::Function, Op::Koruny, 1, 1},
    {"Halere", TokenKind::Function, Op::Halere, 1, 1},
    {"DenVTydnu", TokenKind::Function, Op::DenVTydnu, 1, 1},
    {"Day", TokenKind::Function, Op::Day, 1, 1},
    {"Month", TokenKind::Function, Op::Month, 1, 1},
    {"Year", TokenKind::Function, Op::Year, 1, 1},
    {"Date", TokenKind::Function, Op::Date, 3, 3},
    {"Mid", TokenKind::Function, Op::Mid, 2, 3},
    {"Find", TokenKind::Function, Op::Find, 2, 2},
    {"Len", TokenKind::Function, Op::Len, 1, 1},
    {"ToNumber", TokenKind::Function, Op::ToNumber, 1, 1},
    {"Ucet", TokenKind::Function, Op::Ucet, 1, 1},
    {"Round", TokenKind::Function, Op::Round, 2, 2},
    {"Abs", TokenKind::Function, Op::Abs, 1, 1},
    {"EuroDualCastka", TokenKind::Function, Op::EuroDualCastka, 1, 3},
    {"EuroDualJeObdobi", TokenKind::Function, Op::EuroDualJeObdobi, 1, 1},
    {"Replace", TokenKind::Function, Op::Replace, 3, 3},
    {"ToUpper", TokenKind::Function, Op::ToUpper, 1, 1},
    {"ToLower", TokenKind::Function, Op::ToLower, 1, 1},
    {"ZrusDiakritiku", TokenKind::Function, Op::ZrusDiakritiku, 1, 1},
    {"Trim", TokenKind::Function, Op::Trim, 1, 1},
    {"Mod", TokenKind::Function, Op::Mod, 2, 2},
};

/// A symbol stands before those that begin it.
constexpr FormulaKeyword kSymbols[] = {
    {"<=", TokenKind::Operator, Op::LessOrEqual},
    {">=", TokenKind::Operator, Op::GreaterOrEqual},
    {"==", TokenKind::Operator, Op::Equal},
    {"<>", TokenKind::Operator, Op::NotEqual},
    {"<", TokenKind::Operator, Op::Less},
    {">", TokenKind::Operator, Op::Greater},
    {"+", TokenKind::Operator, Op::Add},
    {"-", TokenKind::Operator, Op::Subtract},
    {"*", TokenKind::Operator, Op::Multiply},
    {"/", TokenKind::Operator, Op::Divide},
    {"!", TokenKind::Operator, Op::Not},
    {"&", TokenKind::Operator, Op::And},
    {"|", TokenKind::Operator, Op::Or},
    {"(", TokenKind::Open},
    {")", TokenKind::Close},
    {",", TokenKind::Comma},
    {";", TokenKind::Semicolon},
};

bool IsDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

// Digits belong to a name, but none begins with one, because Next tests for a number first.
bool IsNameByte(char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '_' || IsDigit(byte);
}

/// Bytes outside ASCII, a no-break space for one, only separate tokens.
bool IsBlank(char byte) {
    // A carriage return is no blank; SkipBlanksAndComments accepts it only before a line feed. The
    // cast is needed because a plain char may be signed, and bytes above 0x7F would then be
    // negative.
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\f' ||
           static_cast<unsigned char>(byte) > 0x7F;
}

FormulaToken MakeToken(TokenKind kind, std::string_view text = {}) {
    FormulaToken token;
    token.kind = kind;
    token.text = CString(text);
    return token;
}

FormulaToken MakeToken(const FormulaKeyword& keyword) {
    FormulaToken token = MakeToken(keyword.kind);
    token.op = keyword.op;
    // Points into the constant tables, so the pointer stays valid however long the token lives.
    token.keyword = &keyword;
    return token;
}

} // namespace

// Both views refer to the caller's text, which must outlive the lexer.
CsFormulaLexer::CsFormulaLexer(std::string_view source, ErrorHandler onError)
    : m_source(source), m_rest(source), m_onError(std::move(onError)) {}

FormulaToken CsFormulaLexer::Next() {
    SkipBlanksAndComments();
    if (m_rest.empty())
        return MakeToken(TokenKind::End);
    // Must come before the symbols, or "<" would be taken for the operator.
    if (TakeIf("<:"))
        return MakeToken(TokenKind::Field,
                         TakeUntil(":>", u8"Políčko začínající na řádku %d není ukončeno."));
    if (TakeIf("\"")) {
        const std::string_view text =
            TakeUntil("\"", u8"Textová konstanta začínající na řádku %d není ukončena.");
        FormulaToken token = MakeToken(TokenKind::Text, text);
        // The offset is where the content starts in the source, behind the quote. An unclosed
        // constant returns a view that does not point into the source, so for empty content no
        // difference is formed.
        token.offset = text.empty() ? 0 : static_cast<std::size_t>(text.data() - m_source.data());
        return token;
    }
    if (IsDigit(Peek()))
        return ReadNumber();
    if (IsNameByte(Peek()))
        return ReadName();
    return ReadSymbol();
}

char CsFormulaLexer::Peek(std::size_t ahead) const {
    // The zero byte returned past the end is neither digit, name byte nor blank, so CountWhile
    // stops there by itself.
    return ahead < m_rest.size() ? m_rest[ahead] : '\0';
}

// A count beyond the end takes all that is left; TakeUntil relies on this when the closing text is
// not found.
std::string_view CsFormulaLexer::Take(std::size_t count) {
    const std::string_view taken = m_rest.substr(0, count);
    m_rest.remove_prefix(taken.size());
    m_line += static_cast<int>(std::ranges::count(taken, '\n'));
    return taken;
}

bool CsFormulaLexer::TakeIf(std::string_view text) {
    if (!m_rest.starts_with(text))
        return false;
    Take(text.size());
    return true;
}

std::size_t CsFormulaLexer::CountWhile(bool (*belongs)(char), std::size_t ahead) const {
    std::size_t count = 0;
    while (belongs(Peek(ahead + count)))
        ++count;
    return count;
}

std::string_view CsFormulaLexer::TakeUntil(std::string_view closing, const char8_t* unclosedMessage) {
    // Kept before Take moves the line on, so that the message names the line where the construct
    // began.
    const int firstLine = m_line;
    const std::string_view content = Take(m_rest.find(closing));
    if (TakeIf(closing))
        return content;
    m_onError(FormatText(unclosedMessage, firstLine));
    return {};
}

void CsFormulaLexer::SkipBlanksAndComments() {
    // Blanks, comments and line ends may alternate, so the loop runs until a pass finds neither a
    // comment nor a line end. An unclosed comment uses up the rest, and the next pass returns.
    for (;;) {
        Take(CountWhile(IsBlank));
        if (TakeIf("/*"))
            TakeUntil("*/", u8"Poznámka začínající na řádku %d není ukončena.");
        else if (!TakeIf("\r\n"))
            return;
    }
}

FormulaToken CsFormulaLexer::ReadNumber() {
    const std::size_t wholeDigits = CountWhile(IsDigit);
    // A comma is a decimal comma only if a digit follows directly: "1,5" is one real, while "1, 5"
    // is an integer, a comma and an integer. Numeric arguments therefore need a blank after the
    // comma.
    const std::size_t decimals = Peek(wholeDigits) == ',' ? CountWhile(IsDigit, wholeDigits + 1) : 0;
    std::string digits(Take(decimals > 0 ? wholeDigits + 1 + decimals : wholeDigits));
    if (digits.size() > kLongestToken)
        return MakeToken(TokenKind::Invalid);

    const char* end = digits.data() + digits.size();
    FormulaToken token = MakeToken(TokenKind::Integer);
    // A whole number too large for the integer falls through and is read again as a real.
    if (decimals == 0 && std::from_chars(digits.data(), end, token.integer).ec == std::errc{})
        return token;
    // from_chars accepts only a decimal point, whatever the locale.
    std::ranges::replace(digits, ',', '.');
    token.kind = TokenKind::Real;
    std::from_chars(digits.data(), end, token.real);
    return token;
}

FormulaToken CsFormulaLexer::ReadName() {
    const CString name(Take(CountWhile(IsNameByte)));
    for (const FormulaKeyword& keyword : FormulaKeywords) {
        // The whole name must match, in any case: "SUM" is the aggregate, but "Summary" is
        // Invalid.
        if (name.EqualsNoCase(CString(keyword.name)))
            return MakeToken(keyword);
    }
    return MakeToken(TokenKind::Invalid);
}

FormulaToken CsFormulaLexer::ReadSymbol() {
    for (const FormulaKeyword& symbol : kSymbols) {
        if (TakeIf(symbol.name))
            return MakeToken(symbol);
    }
    // Consumes the unknown character, as Next would otherwise return the same Invalid token
    // forever. A single "=" ends up here, since only "==" is a symbol.
    Take(1);
    return MakeToken(TokenKind::Invalid);
}

} // namespace kavina
