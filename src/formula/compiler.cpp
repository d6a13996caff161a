// The grammar:
//
//   formula    = (expression ";")+
//   expression = operand (binary-operator operand)*
//   operand    = ("+" | "-" | "!") operand | "(" expression ")" | constant | field
//              | "if" expression "then" expression "else" expression
//              | function "(" expression ("," expression)* ")" | aggregate "(" field ")"

#include "formula/compiler.h"

#include "formula/lexer.h"
#include "formula/nodes.h"
#include "platform/storage/archive.h"
#include "toolkit/error_processor.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {
namespace {

using Op = FormulaOperator;

/// The grammar's states that may wait at once, the first state among them. Each symbol that is read or
/// made and still waits for the rest of its rule takes one: "(" and a pending "1 +" take one and two.
constexpr int kMaxWaitingStates = 150;

/// One mistake tends to cause others, so an error counts only after this many tokens were accepted.
constexpr int kTokensToRecover = 3;

/// Loosest first. Layouts rely on the logical operators binding tighter than the arithmetic ones.
enum class Precedence { None, Comparison, Sum, Product, Or, And };

Precedence PrecedenceOf(const FormulaToken& token) {
    if (token.kind != TokenKind::Operator)
        return Precedence::None;
    switch (token.op) {
    case Op::Add:
    case Op::Subtract: return Precedence::Sum;
    case Op::Multiply:
    case Op::Divide: return Precedence::Product;
    case Op::Or: return Precedence::Or;
    case Op::And: return Precedence::And;
    default: return IsComparison(token.op) ? Precedence::Comparison : Precedence::None;
    }
}

struct SyntaxError {};
struct TooDeep {};
/// More operations than a saved layout could read back, however flat.
struct TooLong {};

struct Tree {
    ExprPtr root;
    int depth = 1;
};

/// Collects the operands of a node that is yet to be made.
class Operands {
public:
    std::size_t GetCount() const { return m_roots.size(); }

    Operands& Add(Tree tree) {
        m_depth = std::max(m_depth, tree.depth);
        m_roots.push_back(std::move(tree.root));
        return *this;
    }

    Tree Apply(Op op) {
        if (m_depth >= kMaxTreeDepth)
            throw TooLong();
        return {MakeNode(op), m_depth + 1};
    }

private:
    ExprPtr MakeNode(Op op) {
        if (op == Op::If)
            return std::make_unique<CeIf>(std::move(m_roots));
        if (m_roots.size() == 1)
            return std::make_unique<CeUnary>(op, std::move(m_roots));
        if (m_roots.size() == 2)
            return std::make_unique<CeBinary>(op, std::move(m_roots));
        return std::make_unique<CeFce3Params>(op, std::move(m_roots));
    }

    std::vector<ExprPtr> m_roots;
    int m_depth = 0;
};

class Parser;

/// Symbols that wait while the rest of their rule is read.
class Waiting {
public:
    Waiting(Parser& parser, int symbols);
    ~Waiting();
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

private:
    Parser& m_parser;
    int m_symbols;
};

class Parser {
public:
    Parser(std::string_view source, std::span<const UnkeptCharacter> unkept)
        : m_lexer(source, [this](const CString& message) { AddError(message); }), m_unkept(unkept),
          m_sourceSize(source.size()) {}

    ClExpr ParseFormula();
    const CString& GetErrors() const { return m_errors; }

private:
    friend class Waiting;

    void AddError(const CString& message);
    void Recover();
    /// Checks that `symbols` more can wait, if only for a moment.
    void Need(int symbols) const;

    FormulaToken Accept();
    bool AcceptIf(TokenKind kind);
    FormulaToken Expect(TokenKind kind);

    Tree ParseExpression(Precedence tighterThan = Precedence::None);
    Tree ParseOperand();
    Tree ParsePrefixed();
    Tree ParseParenthesised();
    Tree ParseConditional();
    Tree ParseFunction();
    ExprPtr ParseAggregate();
    ExprPtr ParseLeaf();
    /// The first character that a text constant lost, or 0.
    char32_t FindUnkept(const FormulaToken& text) const;

    CsFormulaLexer m_lexer;
    std::span<const UnkeptCharacter> m_unkept;
    std::size_t m_sourceSize;
    FormulaToken m_token;
    CString m_errors;
    int m_tokensToRecover = 0;
    /// The first state, and once an expression was read the list of them.
    int m_waiting = 1;
};

Waiting::Waiting(Parser& parser, int symbols) : m_parser(parser), m_symbols(symbols) {
    m_parser.Need(symbols);
    m_parser.m_waiting += symbols;
}

Waiting::~Waiting() {
    m_parser.m_waiting -= m_symbols;
}

void Parser::Need(int symbols) const {
    if (m_waiting + symbols > kMaxWaitingStates)
        throw TooDeep();
}

ClExpr Parser::ParseFormula() {
    ClExpr trees;
    m_token = m_lexer.Next();
    do {
        try {
            Tree tree = ParseExpression();
            Need(2);
            Expect(TokenKind::Semicolon);
            trees.Add(std::move(tree.root));
        } catch (const SyntaxError&) {
            Recover();
        } catch (const TooDeep&) {
            AddError("yacc stack overflow");
            break;
        } catch (const TooLong&) {
            AddError(FormatText(u8"Výraz má víc než %d operací za sebou; rozdělte jej do více vzorců.",
                                kMaxTreeDepth - 1));
            break;
        }
        m_waiting = 2;
    } while (m_token.kind != TokenKind::End);
    return trees;
}

void Parser::AddError(const CString& message) {
    // Lines are counted from 0, as the messages have always said them.
    m_errors += FormatText(u8"Chyba na řádku %d: %s\n", m_lexer.GetLine(), message);
}

void Parser::Recover() {
    if (m_tokensToRecover == 0)
        AddError("syntax error");
    while (m_token.kind != TokenKind::Semicolon && m_token.kind != TokenKind::End)
        m_token = m_lexer.Next();
    m_tokensToRecover = kTokensToRecover;
    AcceptIf(TokenKind::Semicolon);
}

FormulaToken Parser::Accept() {
    m_tokensToRecover = std::max(m_tokensToRecover - 1, 0);
    return std::exchange(m_token, m_lexer.Next());
}

bool Parser::AcceptIf(TokenKind kind) {
    if (m_token.kind != kind)
        return false;
    Accept();
    return true;
}

FormulaToken Parser::Expect(TokenKind kind) {
    if (m_token.kind != kind)
        throw SyntaxError();
    return Accept();
}

Tree Parser::ParseExpression(Precedence tighterThan) {
    Tree left = ParseOperand();
    for (Precedence precedence; (precedence = PrecedenceOf(m_token)) > tighterThan;) {
        const Waiting leftAndOperator(*this, 2);
        const Op op = Accept().op;
        Tree right = ParseExpression(precedence);
        if (precedence == Precedence::Comparison && PrecedenceOf(m_token) == Precedence::Comparison)
            throw SyntaxError();
        left = Operands().Add(std::move(left)).Add(std::move(right)).Apply(op);
    }
    return left;
}

Tree Parser::ParseOperand() {
    switch (m_token.kind) {
    case TokenKind::Operator: return ParsePrefixed();
    case TokenKind::Open: return ParseParenthesised();
    case TokenKind::If: return ParseConditional();
    case TokenKind::Function: return ParseFunction();
    case TokenKind::Aggregate: return {ParseAggregate()};
    default: return {ParseLeaf()};
    }
}

Tree Parser::ParsePrefixed() {
    const Op op = m_token.op;
    if (op != Op::Add && op != Op::Subtract && op != Op::Not)
        throw SyntaxError();
    const Waiting prefix(*this, 1);
    Accept();
    Tree operand = ParseOperand();
    if (op == Op::Add)
        return operand;
    return Operands().Add(std::move(operand)).Apply(op == Op::Not ? Op::Not : Op::Negate);
}

Tree Parser::ParseParenthesised() {
    const Waiting open(*this, 1);
    Accept();
    Tree inner = ParseExpression();
    Need(2);
    Expect(TokenKind::Close);
    return inner;
}

Tree Parser::ParseConditional() {
    Operands operands;
    std::vector<std::unique_ptr<Waiting>> read;
    for (const TokenKind keyword : {TokenKind::If, TokenKind::Then, TokenKind::Else}) {
        // The keyword, and the expression before it.
        read.push_back(std::make_unique<Waiting>(*this, operands.GetCount() == 0 ? 1 : 2));
        Expect(keyword);
        operands.Add(ParseExpression());
    }
    return operands.Apply(Op::If);
}

Tree Parser::ParseFunction() {
    const Waiting nameAndOpen(*this, 2);
    const FormulaKeyword& function = *Accept().keyword;
    Expect(TokenKind::Open);
    Operands arguments;
    std::vector<std::unique_ptr<Waiting>> read;
    for (;;) {
        arguments.Add(ParseExpression());
        // The argument and the comma or the bracket after it.
        Need(2);
        if (arguments.GetCount() >= function.mostArguments || m_token.kind != TokenKind::Comma)
            break;
        read.push_back(std::make_unique<Waiting>(*this, 2));
        Accept();
    }
    if (arguments.GetCount() < function.leastArguments)
        throw SyntaxError();
    Expect(TokenKind::Close);
    return arguments.Apply(function.op);
}

ExprPtr Parser::ParseAggregate() {
    // Name, bracket, field and bracket.
    Need(4);
    const Op aggregate = Accept().op;
    Expect(TokenKind::Open);
    auto node = std::make_unique<CePol>(Expect(TokenKind::Field).text, aggregate);
    Expect(TokenKind::Close);
    return node;
}

ExprPtr Parser::ParseLeaf() {
    Need(1);
    switch (m_token.kind) {
    case TokenKind::Integer: return std::make_unique<CeConst>(Accept().integer);
    case TokenKind::Real: return std::make_unique<CeConst>(Accept().real);
    case TokenKind::Text: {
        const char32_t unkept = FindUnkept(m_token);
        return std::make_unique<CeConst>(Accept().text, unkept);
    }
    case TokenKind::Field: return std::make_unique<CePol>(Accept().text);
    default: Expect(TokenKind::Null); return std::make_unique<CeConst>();
    }
}

char32_t Parser::FindUnkept(const FormulaToken& text) const {
    const std::size_t end = text.offset + text.text.View().size();
    for (const UnkeptCharacter& unkept : m_unkept) {
        if (unkept.position >= text.offset && unkept.position < end)
            return unkept.code;
    }
    // A text that lost more characters than were placed ends its list with one at its end, and then any "?"
    // may be a character lost.
    if (!m_unkept.empty() && m_unkept.back().position >= m_sourceSize && text.text.Find('?') >= 0)
        return m_unkept.back().code;
    return 0;
}

} // namespace

bool CompileFormula(CiVzorec& formula, CompileErrors errors) {
    Parser parser(formula.GetText().View(), formula.GetUnkept());
    ClExpr trees = parser.ParseFormula();
    const bool compiled = parser.GetErrors().IsEmpty();
    formula.SetTrees(compiled ? std::move(trees) : ClExpr());
    formula.SetCompileErrors(parser.GetErrors());
    if (!compiled && errors == CompileErrors::Shown)
        GetErrorProcessor()->MessageByText(parser.GetErrors());
    return compiled;
}

std::optional<ClExpr> TryCompileText(const CString& text, std::span<const UnkeptCharacter> unkept) {
    Parser parser(text.View(), unkept);
    ClExpr trees = parser.ParseFormula();
    return parser.GetErrors().IsEmpty() ? std::optional(std::move(trees)) : std::nullopt;
}

} // namespace kavina
