/*
 * Formulas are stored and loaded again, as archive bytes and as XML, to see that text, value and
 * aggregates survive and that damaged input ends in an exception. Stored turns the formulas of the
 * context into bytes, Loaded turns bytes into new formulas, and ValueOf evaluates the first of
 * these. Layouts that the program does not write itself, whether old, damaged or too new, are put
 * together by StoredFormula. Since a text that compiles replaces the stored trees, tests of the
 * trees use a text that does not.
 */
#include "formula/nodes.h"
#include "formula/support/fake_context.h"
#include "platform/storage/archive.h"
#include "platform/support/prompts.h"
#include "platform/values/text_watch.h"
#include "toolkit/error_processor.h"
#include "toolkit/xml/base_xml.h"
#include "toolkit/xml/document.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Has a node of every kind that the compiler makes.
const CString kEveryNode =
    u8"Sum(<:T.a:>);\r\nif !NULL then Mid(\"žluť\", 1, 2) + \"\" + -<:T.a:> + 2,5 + 0 else 0;";
// With T.a as 7 the parts are "lu", an empty text, "-7", "2,500000" and "0", joined from left to
// right. The Sum in front adds nothing, as only the last expression gives the value.
const COleVariant kEveryNodeValue = "lu-72,5000000";

// The smallest XML document for exchanging formulas. The text alone decides the direction: an
// empty one makes a document to write to, any other one is read.
class PlainXml final : public CsBaseXML {
public:
    explicit PlainXml(const CString& text = {}) {
        EXPECT_TRUE(LoadXml(text));
        SetStoring(text.IsEmpty());
    }
    using CsBaseXML::GetRoot;

private:
    CString GetNamespace() const override { return {}; }
    CString GetNamespaceDeclaration() const override { return {}; }
    // Starts from a bare root, and the texts that the tests read are built around the same r
    // element.
    void CreateEmptyDocument(CsXml::CsXmlDocument& document) const override {
        EXPECT_TRUE(document.LoadXml("<r/>"));
    }
    bool AcceptsRoot(const CsXml::CsXmlElement&) const override { return true; }
};

/// A text of the archive in UTF-16, as a program that wrote it so stored it.
std::string Utf16Text(std::u16string_view text) {
    // The marker is followed by the length in a single byte, so this serves short texts only. The
    // length counts UTF-16 units, which makes a character outside the basic plane count as two.
    std::string bytes = "\xFF\xFE\xFF" + std::string(1, static_cast<char>(text.size()));
    // Each unit goes low byte first.
    for (const char16_t unit : text)
        bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return bytes;
}

/// Writes an array of one formula by hand, up to its one tree.
class StoredFormula {
public:
    // The leading byte 0x0C is the length, 12 characters. This text does not compile, so the
    // formula keeps the tree that a test appends.
    StoredFormula() : StoredFormula("\x0Cnot compiled") {}
    /// `text` as the archive holds it.
    explicit StoredFormula(std::string_view text) {
        Word(0).archive.WriteDword(1);
        Object("CiVzorec").Word(0).Text("f").archive.WriteBytes(text);
        // Announces exactly one tree, which the caller must append; without it the archive ends
        // too early.
        Word(0).archive.WriteDword(1);
    }

    // Returns the object so that a record can be written as one chain. Sizes without a method of
    // their own go through the public archive in between.
    StoredFormula& Word(int value) {
        archive.WriteWord(value);
        return *this;
    }
    StoredFormula& Text(const CString& text) {
        archive.WriteString(text);
        return *this;
    }
    // The tag 0xFFFF introduces a class that the archive has not met before; its schema number,
    // the length of its name and the name follow. The class and the object then each take the next
    // index, which back references use.
    StoredFormula& Object(std::string_view name) {
        Word(0xFFFF).Word(0).Word(static_cast<int>(name.size())).archive.WriteBytes(name);
        return *this;
    }
    /// The class's version, then the common part without a next node.
    StoredFormula& Head(int version, int op) { return Word(version).Word(0).Word(op).Word(0); }
    // A constant node: after the common part comes the kind 0, then the 32-bit integer 5 as two
    // words, the low one first.
    StoredFormula& Five() { return Object("CeConst").Head(0, 1).Word(0).Word(5).Word(0); }

    CArchive archive = CArchive::ForStoring();
};

class FormulaPersistence : public testing::Test {
protected:
    FormulaPersistence() { context.SetValue("T.a", 7); }

    // Takes the formulas from the context, so a test has to add them there first.
    std::string Stored() {
        CArchive archive = CArchive::ForStoring();
        context.formulas.Serialize(archive, context);
        return archive.TakeBytes();
    }

    // Reads into a new array, so nothing of the original formulas can hide a loss. An exception
    // from a damaged archive passes through to the test.
    CaVzorec Loaded(std::string_view bytes) {
        CaVzorec formulas;
        CArchive archive = CArchive::ForLoading(bytes);
        formulas.Serialize(archive, context);
        // A reader that stops early may still deliver the right values; bytes left over give it
        // away.
        EXPECT_EQ(archive.GetBytesLeft(), 0u);
        return formulas;
    }

    COleVariant ValueOf(const StoredFormula& stored) {
        return Loaded(stored.archive.GetBytes())[0].Evaluate(context, nullptr);
    }

    // Expects that the original is the first formula of the context, because the last check
    // compares against it.
    void ExpectEveryNode(const CiVzorec& formula) {
        EXPECT_EQ(formula.GetName(), u8"Součet");
        EXPECT_EQ(formula.GetText(), kEveryNode);
        EXPECT_EQ(formula.Evaluate(context, nullptr), kEveryNodeValue);
        // Stops here when the number is wrong, as the lines below access the first element.
        ASSERT_EQ(formula.GetAggregates().size(), 1u);
        EXPECT_EQ(formula.GetAggregates()[0].aggregate, FormulaOperator::Sum);
        // A loaded aggregate gets an id of its own. With the same id, the original and the copy
        // could not be told apart.
        EXPECT_NE(formula.GetAggregates()[0].id, context.formulas[0].GetAggregates()[0].id);
    }

    RecordedPrompts prompts;
    FakeContext context;
};

TEST_F(FormulaPersistence, FormulasSurviveTheArchive) {
    context.AddFormula(u8"Součet", kEveryNode);
    ExpectEveryNode(Loaded(Stored())[0]);
}

TEST_F(FormulaPersistence, WritesTheAgreedBytes) {
    // SetText changes the text and leaves the compiled trees alone. The archive thus holds the
    // trees of the first text next to the second one.
    context.AddFormula("f", "5 - Max(<:T.a:>);").SetText("not compiled");
    StoredFormula expected;
    // Nodes are stored parent first, then the left and the right operand. CePol in version 1 has a
    // word before the name that version 0 lacks.
    expected.Object("CeBinary").Head(0, 6).Five().Object("CePol").Head(1, 0).Word(27).Text("T.a");
    EXPECT_EQ(Stored(), expected.archive.GetBytes());
}

TEST_F(FormulaPersistence, ATextThatCompilesOutweighsItsStoredTrees) {
    // The trees say 5, as the XML form, which keeps only the text, never could.
    context.AddFormula("f", "5;").SetText("<:T.a:> + Count(<:T.a:>) + 1;");
    const CaVzorec loaded = Loaded(Stored());
    // 7 from T.a and 1 from the constant; Count adds nothing without a source of aggregates. A 5
    // here would mean that the stored trees had won.
    EXPECT_EQ(loaded[0].Evaluate(context, nullptr), COleVariant(8));
    // The stored tree has no aggregate, so this one can only come from compiling the text.
    EXPECT_THAT(loaded[0].GetAggregates(), testing::SizeIs(1));
    EXPECT_THAT(prompts.messages, testing::IsEmpty());
}

/// Trees that a text no longer compiles to stand in for it; a formula that was saved when it did not compile
/// has none, and is then as wrong as its text, rather than compute nothing.
TEST_F(FormulaPersistence, AFormulaWithoutTreesKeepsWhatIsWrongWithItsText) {
    // The decimal sign of the formulas is a comma, so 7.5 is a syntax error. The tree of "5;"
    // stays with the formula and gives its value after loading.
    context.AddFormula("kept", "5;").SetText("5 / 7.5;");
    context.AddFormula("none", "5;").SetText("<:T.a:> / 7.5;");
    // Takes away the tree that compiling "5;" had left, so that nothing can stand in for the wrong
    // text.
    context.formulas[1].SetTrees({});
    const CaVzorec loaded = Loaded(Stored());
    EXPECT_EQ(loaded[0].Evaluate(context, nullptr), COleVariant(5));
    EXPECT_TRUE(loaded[0].GetCompileErrors().IsEmpty());
    EXPECT_THAT(loaded[1].GetCompileErrors().View(), HasSubstr("syntax error"));
    EXPECT_THAT(prompts.messages, testing::IsEmpty());
}

TEST_F(FormulaPersistence, ReadsOldAndUnusedNodes) {
    // Version 0 of the node goes straight from the common part to the name.
    EXPECT_EQ(ValueOf(StoredFormula().Object("CePol").Head(0, 0).Text("T.a")), COleVariant(7));
    // The call must be read to its last byte, which Loaded checks, and evaluates to the integer 0.
    EXPECT_EQ(
        ValueOf(StoredFormula().Object("CeCall").Head(0, 3).Object("CeVar").Word(0).Word(0).Word(2).Five()),
        COleVariant(0));
}

TEST_F(FormulaPersistence, LoadingRenamesReferencesToTheirItems) {
    // The first "<:" is inside a text constant and must survive, so the references cannot be
    // renamed by a plain search in the text. Gone.a has no item and keeps its name.
    context.AddFormula("f", "\"<:\" + <:Old.a:> + Sum(<:Old.a:>) + <:Gone.a:>;");
    // Added after the formula was compiled, so the stored text still has the old name and the
    // change can only happen on loading.
    context.AddAlias("Old.a", "T.a");
    const CaVzorec loaded = Loaded(Stored());
    EXPECT_EQ(loaded[0].GetText(), "\"<:\" + <:T.a:> + Sum(<:T.a:>) + <:Gone.a:>;");
    EXPECT_EQ(loaded[0].GetAggregates().at(0).name, "T.a");
}

TEST_F(FormulaPersistence, RefusesDamagedTrees) {
    // Indexes in the archive count classes and objects together from 1: the formula's class is 1,
    // the formula 2, CeBinary 3, its node 4, CeConst 5 and the first operand 6.
    constexpr int kBinaryNode = 4;
    constexpr int kFirstOperand = 6;
    // Gives back a reference to the temporary it was passed, which is valid only until the end of
    // the calling expression, so the result must not be kept.
    const auto binary = [](StoredFormula&& stored) -> StoredFormula& {
        return stored.Object("CeBinary").Head(0, 5);
    };
    EXPECT_THROW(ValueOf(StoredFormula().Word(0)), CArchiveException) << "no tree";
    EXPECT_THROW(ValueOf(binary({}).Five().Word(0)), CArchiveException) << "missing operand";
    // The second operand points back to the first. Accepting it would give one node two owners.
    EXPECT_THROW(ValueOf(binary({}).Five().Word(kFirstOperand)), CArchiveException) << "shared operand";
    // The operand refers to its own parent, which is still being read; a tree like this would have
    // no end.
    EXPECT_THROW(ValueOf(binary({}).Five().Word(kBinaryNode)), CArchiveException) << "cycle";
    EXPECT_THROW(ValueOf(binary({}).Five().Object("CiVzorec")), CArchiveException) << "no node";
    EXPECT_THROW(ValueOf(StoredFormula().Object("CeConst").Head(0, 1).Word(4)), CArchiveException)
        << "no kind";

    // The bit 0x8000 marks a known class and 3 is its index. CeUnary takes the place that CeBinary
    // has in the count above.
    constexpr int kUnaryClass = 0x8003;
    StoredFormula deep;
    deep.Object("CeUnary").Head(0, 10);
    // Each round adds one operator whose operand is the next one. A reader that recursed without a
    // limit would run out of stack here.
    for (int level = 0; level < 100'000; ++level)
        deep.Word(kUnaryClass).Head(0, 10);
    // The constant completes the tree, so its depth is all that can be refused.
    EXPECT_THROW(ValueOf(deep.Five()), CArchiveException);
}

// Each byte in turn is replaced by four values. Both outcomes are accepted, formulas that load and
// evaluate or a CsException; a crash or another kind of exception fails the test.
TEST_F(FormulaPersistence, NoChangedByteDoesHarm) {
    context.AddFormula("f", kEveryNode);
    const std::string intact = Stored();
    int refused = 0;
    for (std::size_t position = 0; position < intact.size(); ++position) {
        for (const char byte : {'\0', '\x03', '\x22', '\xFF'}) {
            std::string bytes = intact;
            bytes[position] = byte;
            try {
                CaVzorec formulas;
                CArchive archive = CArchive::ForLoading(bytes);
                formulas.Serialize(archive, context);
                for (const auto& formula : formulas)
                    formula->Evaluate(context, nullptr);
            } catch (const CsException&) {
                ++refused;
            }
        }
    }
    // Shows that the changes do reach the checks; without it the test would also pass if nothing
    // were ever refused.
    EXPECT_GT(refused, 0);
}

// The compiler and the archive have to agree on the greatest depth, or a formula could be saved
// and then not be opened again.
TEST_F(FormulaPersistence, TheDeepestFormulaThatCompilesLoadsAgain) {
    context.AddFormula("f", Repeated("1+", kMaxTreeDepth - 1) + "1;");
    EXPECT_EQ(Loaded(Stored())[0].Evaluate(context, nullptr), COleVariant(kMaxTreeDepth));
}

TEST_F(FormulaPersistence, RefusesANewerNode) {
    // Version 2 is one above the newest that is known. This is a user exception with a message,
    // unlike damage, which gives a CArchiveException.
    EXPECT_THROW(ValueOf(StoredFormula().Object("CePol").Head(2, 0).Word(0).Text("T.a")), CsUserException);
    EXPECT_THAT(prompts.messages, ElementsAre(LoadResString(StringId::NewerLayout)));
}

// A character that the code page lacks is "?" once the layout is read, but a text constant that held it keeps
// a note of it, which it tells to a watch whenever it is evaluated, as text from the data does; a "?" that
// the layout holds, or a character lost in a comment, is no such loss.
TEST_F(FormulaPersistence, ATextConstantTellsTheCharacterThatItLostAsTheLayoutWasRead) {
    // The text goes into an attribute in single quotes, so it may contain double quotes but no
    // apostrophe. Characters outside the code page are passed as references.
    const auto fromXml = [&](const std::string& text) {
        PlainXml xml(CString("<r><Vzorce><Vzorec Nazev=\"f\" Text='" + text + "'/></Vzorce></r>"));
        CaVzorec formulas;
        formulas.XmlExchange(xml, xml.GetRoot(), context);
        return formulas;
    };
    std::string arrows;
    // The comparison with <= makes one loss more than there are places, so the constant that
    // follows the comment comes after they are used up.
    for (std::size_t count = 0; count <= CsUnkeptTextWatch::kMostPlaced; ++count)
        arrows += "&#x2192;";
    const struct {
        const char* form;
        CaVzorec formulas;
        COleVariant value;
        // The first lost character that the watch must hear of, or 0 for none.
        char32_t told;
    } cases[] = {
        {"kept", fromXml("\"a?\" + \"b\"; /* &#x2192; */"), "a?b", 0},
        {"lost", fromXml("\"x\" + Mid(\"y&#x200B;z\", 1, 2);"), "x?z", 0x200B},
        {"astral", fromXml("\"&#x1F600;\" + \"\";"), "?", 0x1F600},
        {"past the places", fromXml("/*" + arrows + "*/ \"q&#x2192;\";"), "q?", 0x2192},
        // The CR that goes before each lone LF moves the constants, and the places of what they lost with
        // them.
        {"after lone line feeds", fromXml("/*&#10;&#10;*/ \"a\"&#13;&#10;+ \"b&#x2192;\";"), "ab?", 0x2192},
        {"archive's text", Loaded(StoredFormula(Utf16Text(u"\"a\u200B\";")).Five().archive.GetBytes()), "a?",
         0x200B},
    };
    for (const auto& [form, formulas, value, told] : cases) {
        // Must exist before the evaluation to hear anything, and is made anew for each row so that
        // no loss carries over from the one before.
        const CsUnkeptTextWatch watch;
        EXPECT_EQ(formulas[0].Evaluate(context, nullptr), value) << form;
        EXPECT_EQ(watch.GetFirst().value_or(0), told) << form;
    }
    StoredFormula tree;
    // The same loss in a constant that is read from a tree instead of a text. The character takes
    // two UTF-16 units but becomes a single "?".
    tree.Object("CeConst").Head(0, 1).Word(2).archive.WriteBytes(Utf16Text(u"b\U0001F600"));
    const CsUnkeptTextWatch watch;
    EXPECT_EQ(Loaded(tree.archive.GetBytes())[0].Evaluate(context, nullptr), COleVariant("b?"));
    EXPECT_EQ(watch.GetFirst(), U'\U0001F600');
    EXPECT_THAT(prompts.messages, testing::IsEmpty());
}

TEST_F(FormulaPersistence, XmlHoldsTheTextAndCompilesItAgain) {
    context.AddFormula(u8"Součet", kEveryNode);
    // SetText leaves the tree with the value 1. XML stores the text alone, so the loaded formula
    // has no tree to fall back on and evaluates to 0.
    context.AddFormula("broken", "1;").SetText("1 2;\n3 + * 4;");
    PlainXml written;
    context.formulas.XmlExchange(written, written.GetRoot(), context);
    EXPECT_THAT(written.GetXml().Bytes(), HasSubstr("<Vzorec Nazev=\"broken\" Text=\"1 2;"));

    // While this is in place, compile errors go to its log; the test then requires that no prompt
    // has appeared.
    const IErrorProcessor* background = UseBackgroundErrorProcessor();
    PlainXml read(written.GetXml());
    CaVzorec loaded;
    loaded.XmlExchange(read, read.GetRoot(), context);
    ResetErrorProcessor();

    ExpectEveryNode(loaded[0]);
    EXPECT_EQ(loaded[1].Evaluate(context, nullptr), COleVariant(0));
    // Lines count from 0, and the second error shows that the compiler goes on after the first.
    EXPECT_THAT(background->GetLog().ToUtf8(),
                HasSubstr("Chyba na řádku 0: syntax error\r\nChyba na řádku 1: syntax error"));
    EXPECT_THAT(prompts.messages, testing::IsEmpty());
}

TEST_F(FormulaPersistence, TreesHaveAnXmlFormOfTheirOwn) {
    const auto read = [](const CString& text) {
        PlainXml xml(text);
        ClExpr trees;
        trees.XmlExchange(xml, xml.GetRoot());
        return trees;
    };
    PlainXml written;
    for (const ExprPtr& tree : context.AddFormula("f", kEveryNode).GetTrees())
        tree->XmlExchange(written, written.GetRoot());
    CString text = written.GetXml();
    EXPECT_THAT(text.Bytes(), HasSubstr(R"(T="1" V="2.5000000000")")) << "a real number has ten decimals";
    // The trees were written directly below the root, while ClExpr looks for them inside an lExpr
    // element, so the wrapper is added to the text.
    text.Replace("<r>", "<r><lExpr>");
    text.Replace("</r>", "</lExpr></r>");

    CiVzorec formula;
    // No text is set, so the value can come only from the trees.
    formula.SetTrees(read(text));
    EXPECT_EQ(formula.Evaluate(context, nullptr), kEveryNodeValue);
    // The operand is an element that is no node, and reading must refuse it instead of leaving the
    // operand out.
    EXPECT_THROW(read("<r><lExpr><Unary><E op=\"10\"/><L><x/></L></Unary></lExpr></r>"), CsException);
}

} // namespace
} // namespace kavina::test
