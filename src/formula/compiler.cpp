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
#include "platform/values/scope.h"
#include "toolkit/error_processor.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {
namespace {

using Op = FormulaOperator;

/// What compiles must load again, and in an archive the formula itself takes one level.
constexpr int kMaxTreeDepth = CArchive::kMaxDepth - 1;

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
            throw TooDeep();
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

class Parser {
public:
    explicit Parser(std::string_view source)
        : m_lexer(source, [this](const CString& message) { AddError(message); }) {}

    ClExpr ParseFormula();
    const CString& GetErrors() const { return m_errors; }

private:
    void AddError(const CString& message);
    void Recover();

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

    CsFormulaLexer m_lexer;
    FormulaToken m_token;
    CString m_errors;
    int m_tokensToRecover = 0;
    int m_nesting = 0;
};

ClExpr Parser::ParseFormula() {
    ClExpr trees;
    m_token = m_lexer.Next();
    do {
        try {
            Tree tree = ParseExpression();
            Expect(TokenKind::Semicolon);
            trees.Add(std::move(tree.root));
        } catch (const SyntaxError&) {
            Recover();
        } catch (const TooDeep&) {
            AddError("yacc stack overflow");
            break;
        }
    } while (m_token.kind != TokenKind::End);
    return trees;
}

void Parser::AddError(const CString& message) {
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
        const Op op = Accept().op;
        Tree right = ParseExpression(precedence);
        if (precedence == Precedence::Comparison && PrecedenceOf(m_token) == Precedence::Comparison)
            throw SyntaxError();
        left = Operands().Add(std::move(left)).Add(std::move(right)).Apply(op);
    }
    return left;
}

Tree Parser::ParseOperand() {
    const CsScopedValue nesting(m_nesting, m_nesting + 1);
    if (m_nesting > kMaxTreeDepth)
        throw TooDeep();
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
    Accept();
    Tree operand = ParseOperand();
    if (op == Op::Add)
        return operand;
    return Operands().Add(std::move(operand)).Apply(op == Op::Not ? Op::Not : Op::Negate);
}

Tree Parser::ParseParenthesised() {
    Accept();
    Tree inner = ParseExpression();
    Expect(TokenKind::Close);
    return inner;
}

Tree Parser::ParseConditional() {
    Operands operands;
    for (const TokenKind keyword : {TokenKind::If, TokenKind::Then, TokenKind::Else}) {
        Expect(keyword);
        operands.Add(ParseExpression());
    }
    return operands.Apply(Op::If);
}

Tree Parser::ParseFunction() {
    const FormulaKeyword& function = *Accept().keyword;
    Expect(TokenKind::Open);
    Operands arguments;
    do {
        arguments.Add(ParseExpression());
    } while (arguments.GetCount() < function.mostArguments && AcceptIf(TokenKind::Comma));
    if (arguments.GetCount() < function.leastArguments)
        throw SyntaxError();
    Expect(TokenKind::Close);
    return arguments.Apply(function.op);
}

ExprPtr Parser::ParseAggregate() {
    const Op aggregate = Accept().op;
    Expect(TokenKind::Open);
    auto node = std::make_unique<CePol>(Expect(TokenKind::Field).text, aggregate);
    Expect(TokenKind::Close);
    return node;
}

ExprPtr Parser::ParseLeaf() {
    switch (m_token.kind) {
    case TokenKind::Integer: return std::make_unique<CeConst>(Accept().integer);
    case TokenKind::Real: return std::make_unique<CeConst>(Accept().real);
    case TokenKind::Text: return std::make_unique<CeConst>(Accept().text);
    case TokenKind::Field: return std::make_unique<CePol>(Accept().text);
    default: Expect(TokenKind::Null); return std::make_unique<CeConst>();
    }
}

} // namespace

bool CompileFormula(CiVzorec& formula) {
    Parser parser(formula.GetText().View());
    ClExpr trees = parser.ParseFormula();
    const bool compiled = parser.GetErrors().IsEmpty();
    formula.SetTrees(compiled ? std::move(trees) : ClExpr());
    if (!compiled)
        GetErrorProcessor()->MessageByText(parser.GetErrors());
    return compiled;
}

} // namespace kavina
