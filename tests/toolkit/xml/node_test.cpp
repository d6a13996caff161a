/*
 * Drives the XML node wrappers over small trees and reads the outcome back as markup or as single
 * nodes. The trees come from XmlFrom or LoadXml, and calls meant to fail are matched through
 * FailsWith by operation and, in places, by result. The first tests cover navigation and editing,
 * the middle ones keep wrappers while their tree is edited, reloaded or given up, and the last one
 * mixes such edits at random.
 */
#include "toolkit/support/xml.h"

#include <random>

namespace kavina::test {
namespace {

using namespace CsXml;
using Op = enOperation;

TEST(XmlNode, NavigationAndSelection) {
    const DocumentPtr document =
        XmlFrom("<a xmlns:p='urn:p' x='1' p:y='2'><b/>text<p:c><b/><!--note--></p:c></a>");
    const ElementPtr root = document->GetDocumentElement();
    const NodePtr last = root->GetLastChild();
    EXPECT_EQ(last->GetNodeName(), "p:c");
    EXPECT_EQ(last->GetPrefix(), "p");
    EXPECT_EQ(last->GetNamespaceURI(), "urn:p");
    EXPECT_EQ(last->GetPreviousSibling()->GetNodeName(), "#text");
    EXPECT_FALSE(last->GetNextSibling());
    EXPECT_TRUE(root->GetParentNode()->IsSameNode(*document));
    // The search covers descendants: one b lies directly in the root, the other inside p:c.
    EXPECT_EQ(root->GetElementsByTagName("b").size(), 2u);
    EXPECT_EQ(CsXmlNode::AsElement(last)->GetChildElements().size(), 1u);

    const CsXmlNamedNodeMap attributes = root->GetAttributes();
    // The xmlns:p declaration is not counted as an attribute, so x and p:y make two. Index 2 is
    // past the end and gives an empty pointer, not an exception.
    EXPECT_EQ(attributes.GetLength(), 2);
    EXPECT_EQ(attributes.GetItem(1)->GetXml(), "p:y=\"2\"");
    EXPECT_FALSE(attributes.GetItem(2));
    EXPECT_FALSE(attributes.GetNamedItem("x")->GetParentNode());
    EXPECT_FALSE(root->SelectSingleElement("@x"));

    // The comment inside p:c cannot be wrapped, so asking for the whole child list throws, while
    // GetChildElements above passes over it. Namespace nodes found by XPath are refused in the
    // same way.
    EXPECT_THAT([&] { last->GetChildNodes(); }, FailsWith(Op::WrapDomNode, enResult::Refused));
    EXPECT_THAT([&] { root->SelectNodes("namespace::*"); }, FailsWith(Op::WrapDomNode, enResult::Refused));
    // The root declares p, yet XPath is not given the prefix, so the query throws instead of
    // finding the child.
    EXPECT_THAT([&] { root->SelectNodes("p:c"); }, FailsWith(Op::SelectNodes));
    EXPECT_THAT([&] { CsXmlNode::AsElement(attributes.GetItem(0)); }, FailsWith(Op::Cast, enResult::Refused));
    EXPECT_THAT([&] { root->GetAttribute("z"); }, FailsWith(Op::GetAttribute));
    // A missing attribute throws from GetAttribute, but GetAttributeNode returns an empty pointer,
    // and the error comes only with the next call through it, as NoNode.
    EXPECT_THAT([&] { root->GetAttributeNode("z")->GetText(); }, FailsWith(Op::GetText, enResult::NoNode));
    EXPECT_THAT([&] { document->GetOwnerDocument()->GetUrl(); },
                FailsWith(Op::DocumentProperty, enResult::NoNode));
}

TEST(XmlNode, ChildrenAreInsertedReplacedAndRemoved) {
    const DocumentPtr document = XmlFrom("<a><b/><c/></a>");
    const ElementPtr root = document->GetDocumentElement();
    const NodePtr b = root->GetFirstChild();
    // Inserting a node that is already in the tree moves it: b, c becomes c, b. A null reference
    // node then means the end, giving c, b, d, and the text takes the place of b.
    root->InsertBefore(root->GetLastChild(), b);
    root->InsertBefore(document->CreateElement("d"), nullptr);
    EXPECT_TRUE(root->ReplaceChild(document->CreateTextNode("t"), b)->IsSameNode(*b));
    EXPECT_EQ(document->GetXml(), "<a><c/>t<d/></a>");

    // In turn: b is no longer a child, c would contain its own ancestor, a document takes one root
    // element, and a name cannot hold a space. The markup compared afterwards shows that a failed
    // edit changes nothing.
    EXPECT_THAT([&] { root->RemoveChild(b); }, FailsWith(Op::RemoveChild));
    EXPECT_THAT([&] { root->GetFirstChild()->AppendChild(root); }, FailsWith(Op::AppendChild));
    EXPECT_THAT([&] { document->AppendChildElement("second"); }, FailsWith(Op::AppendChildElement));
    EXPECT_THAT([&] { root->AppendChildElement("a b"); }, FailsWith(Op::AppendChildElement));
    EXPECT_EQ(document->GetXml(), "<a><c/>t<d/></a>");

    // The new root is taken out of the old one. The old root lives on through its pointer, now
    // without d.
    document->SetDocumentElement(root->SelectSingleElement("d"));
    EXPECT_EQ(document->GetXml(), "<d/>");
    EXPECT_EQ(root->GetXml(), "<a><c/>t</a>");
}

TEST(XmlNode, NodesOutliveWhateverHappensToTheirTree) {
    DocumentPtr document =
        XmlFrom("<a k='v'><removed>1</removed><overwritten><x/>2</overwritten><left>3</left></a>");
    const NodePtr removed =
        document->GetDocumentElement()->RemoveChild(document->SelectSingleNode("//removed"));
    // SetText on the parent discards x and the text 2, so this wrapper must be fetched first and
    // must then keep its node alive alone.
    const NodePtr overwritten = document->SelectSingleNode("//overwritten/text()");
    document->SelectSingleNode("//overwritten")->SetText("new");
    const NodePtr attribute = document->SelectSingleNode("//@k");
    document->GetDocumentElement()->RemoveAttribute("k");
    const NodePtr neverInserted = document->CreateElement("loose");
    const NodePtr first = removed->GetFirstChild();
    // The new text stands right beside the text 1 and must stay a node of its own. If the two were
    // merged, one of the wrappers would lose its node.
    const NodePtr adjacent = removed->AppendChild(document->CreateTextNode("+"));
    const NodePtr left = document->SelectSingleNode("//left");

    // Loading again cuts the old tree off: its root no longer has a parent, though its nodes still
    // name this document as their owner.
    ASSERT_TRUE(document->LoadXml("<next/>"));
    EXPECT_FALSE(left->GetParentNode()->GetParentNode());
    EXPECT_TRUE(left->GetOwnerDocument()->IsSameNode(*document));
    document.reset();

    EXPECT_EQ(removed->GetXml(), "<removed>1+</removed>");
    EXPECT_EQ(first->GetText() + '|' + adjacent->GetText(), "1|+");
    EXPECT_EQ(overwritten->GetText(), "2");
    EXPECT_EQ(attribute->GetText(), "v");
    neverInserted->AppendChild(left);
    EXPECT_EQ(neverInserted->GetXml(), "<loose><left>3</left></loose>");
}

TEST(XmlNode, AMovedNodeTakesItsNamespacesAndWrappersAlong) {
    DocumentPtr source =
        XmlFrom("<a xmlns:p='urn:p' p:top='0'><p:b xml:lang='cs' xml:id='i'><c p:d='1'/></p:b></a>");
    // The target binds both the default namespace and p to other names than the source does, so a
    // plain move of the nodes would change their meaning.
    const DocumentPtr target = XmlFrom("<t xmlns='urn:t' xmlns:p='urn:other'/>");
    const ElementPtr root = target->GetDocumentElement();
    const NodePtr inner = source->SelectSingleNode("//c");
    root->AppendChild(inner->GetParentNode());
    root->SetAttributeNode(source->GetDocumentElement()->RemoveAttributeNode(
        source->GetDocumentElement()->GetAttributeNode("p:top")));
    EXPECT_EQ(source->GetXml(), "<a xmlns:p=\"urn:p\"/>");
    source.reset();

    // The wrapper was made while the node belonged to the source, and it must follow the node to
    // its new owner.
    EXPECT_TRUE(inner->GetOwnerDocument()->IsSameNode(*target));
    inner->SetText("x");
    // The attribute needs a prefix for urn:p, but p is taken on t, so ns1 is made up. The element
    // p:b redeclares p for itself, and c, which had no namespace, gets an empty xmlns to shut out
    // urn:t.
    EXPECT_EQ(target->GetXml(),
              R"(<t xmlns="urn:t" xmlns:p="urn:other" xmlns:ns1="urn:p" ns1:top="0">)"
              R"(<p:b xmlns:p="urn:p" xml:lang="cs" xml:id="i"><c xmlns="" p:d="1">x</c></p:b></t>)");
}

TEST(XmlNode, AClonedNodeIsIndependent) {
    const DocumentPtr document = XmlFrom("<a xmlns:p='urn:p'><p:b k='&amp;'>1</p:b></a>");
    const NodePtr b = document->GetDocumentElement()->GetFirstChild();
    const NodePtr copies[] = {b->CloneNode(true), b->CloneNode(false),
                              b->SelectSingleNode("@k")->CloneNode(true), document->CloneNode(true)};
    // Changed only after the copies are taken, so a copy sharing content with b would show 2.
    // Copies of p:b must also carry the declaration of p, which stands on the parent.
    b->SetText("2");
    EXPECT_EQ(copies[0]->GetXml(), R"(<p:b xmlns:p="urn:p" k="&amp;">1</p:b>)");
    EXPECT_EQ(copies[1]->GetXml(), R"(<p:b xmlns:p="urn:p" k="&amp;"/>)");
    EXPECT_EQ(copies[2]->GetText(), "&");
    EXPECT_EQ(copies[3]->GetText(), "1");
}

/// The sanitizers are the judge here, and so is the parser: every tree must still be sound XML.
TEST(XmlNode, RandomEditsAcrossDocumentsCorruptNothing) {
    // Mixes what makes moving nodes hard: a declared and an undeclared entity, an ID attribute, a
    // prefix bound twice and a default namespace switched off.
    const CString text = "<!DOCTYPE a SYSTEM 'a.dtd' [<!ENTITY e '<i>e</i>'><!ATTLIST b id ID #IMPLIED>]>"
                         "<a xmlns='urn:a' xmlns:p='urn:p'><b id='x' p:k='1'>t&e;&unknown;</b>"
                         "<p:c xmlns:p='urn:q' p:k='2' xml:lang='cs'><d xmlns=''/>u<!--c--></p:c></a>";
    // The fixed seed repeats the same edits in each run, so a failure can be reproduced.
    std::mt19937 random(1);
    std::vector<NodePtr> nodes(24);
    // Returns a reference, so the same call picks a node or overwrites a slot. Overwriting drops a
    // wrapper at a random moment, which is part of the test.
    const auto any = [&]() -> NodePtr& { return nodes[random() % nodes.size()]; };
    const auto load = [&](const DocumentPtr& document) {
        document->SetPropertyBool("ProhibitDTD", false);
        ASSERT_TRUE(document->LoadXml(text));
        for (const NodePtr& node : document->SelectNodes("/ | //* | //@* | //text()"))
            any() = node;
    };
    while (std::ranges::count(nodes, nullptr) > 0)
        load(CsXmlDocument::Create());

    const auto element = CsXmlNode::AsElement;
    const std::function<void(NodePtr, NodePtr)> edits[] = {
        [](auto a, auto b) { a->AppendChild(b); },
        [&](auto a, auto b) { element(a)->InsertBefore(b, a->GetFirstChild()); },
        [&](auto a, auto b) { element(a)->ReplaceChild(b, a->GetLastChild()); },
        [](auto a, auto) { a->RemoveChild(a->GetFirstChild()); },
        [](auto a, auto) { a->SetText("s"); },
        [&](auto a, auto) { any() = a->CloneNode(true); },
        [&](auto a, auto b) { element(a)->SetAttributeNode(CsXmlNode::AsAttribute(b)); },
        [&](auto a, auto) { any() = element(a)->RemoveAttributeNode(element(a)->GetAttributeNode("p:k")); },
        [&](auto a, auto) { element(a)->SetAttribute(random() % 2 ? "xmlns:p" : "xmlns", "urn:n"); },
        [&](auto a, auto) { element(a)->RemoveAttribute(random() % 2 ? "xmlns:p" : "xmlns"); },
        [&](auto a, auto) { a->SelectNodes("id('x') | ancestor::*"); },
        [&](auto a, auto) { load(random() % 2 ? a->GetOwnerDocument() : CsXmlDocument::Create()); },
    };
    int done = 0;
    for (int step = 0; step < 5000; ++step) {
        // A copy, not a reference, because the edit may overwrite the slot this node came from.
        const NodePtr node = any();
        // Many random pairs are illegal, such as a text node used as an element or a node put
        // inside itself. Those must throw CsXmlException, and the loop goes on with the trees as
        // they are.
        try {
            edits[random() % std::size(edits)](node, any());
            ++done;
        } catch (const CsXmlException&) {
            continue;
        }
        if (node->GetNodeKind() == enNodeKind::Element) {
            // The markup of a single element carries no DTD, so a reference to an undeclared
            // entity would stop it from parsing.
            CString markup = node->GetXml();
            markup.Replace("&unknown;", "");
            ASSERT_EQ(XmlFrom(markup)->GetDocumentElement()->GetNamespaceURI(), node->GetNamespaceURI())
                << markup;
        }
    }
    // Guards against a run that passes only because nearly all edits were refused.
    EXPECT_GT(done, 1000);
}

} // namespace
} // namespace kavina::test
