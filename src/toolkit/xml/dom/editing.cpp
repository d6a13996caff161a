/*
 * Changes the libxml2 tree while keeping three things in step: who owns a node, where its
 * namespaces point and which IDs the document knows. Inserting and replacing first check the
 * place, then detach the node from where it was, move it to the new tree, link it and reconcile
 * its namespaces. A detached node is not freed but becomes a loose node of its tree, because
 * wrappers may still refer to it.
 */
#include "toolkit/xml/dom/editing.h"

#include "toolkit/xml/dom/namespaces.h"

#include <libxml/valid.h>

namespace kavina::CsXml {

namespace {

/// The document's table of IDs points at attributes, and finds them only by their present value.
void ForgetId(xmlNode* node) {
    // `xmlAttr` and `xmlNode` begin with the same members, so the type can be read through either.
    // `atype` exists only in an attribute, hence the order of the tests below.
    auto* attribute = reinterpret_cast<xmlAttr*>(node);
    if (node->type == XML_ATTRIBUTE_NODE && attribute->atype == XML_ATTRIBUTE_ID)
        xmlRemoveID(attribute->doc, attribute);
}

void Link(xmlNode* parent, xmlNode* child, xmlNode* before) {
    // A new text child changes an attribute's value, so its ID has to go while the old value can
    // still be looked up.
    ForgetId(parent);
    child->parent = parent;
    child->next = before;
    // Inserting X before B in A, B gives X the neighbours A and B; without `before` it goes after
    // the last child. `xmlAddChild` would not do here: it can merge a text into its neighbour and
    // free it, although a wrapper still points to it.
    child->prev = before ? before->prev : parent->last;
    (child->prev ? child->prev->next : parent->children) = child;
    (before ? before->prev : parent->last) = child;
}

bool MayHold(const xmlNode* parent, const xmlNode* child, const xmlNode* leaving) {
    if (parent == nullptr)
        return false;
    // The walk begins at the parent itself, so a node can go neither into itself nor into its own
    // descendants, which would close a loop.
    for (const xmlNode* ancestor = parent; ancestor; ancestor = ancestor->parent)
        if (ancestor == child)
            return false;
    switch (parent->type) {
    case XML_ELEMENT_NODE: return child->type == XML_ELEMENT_NODE || child->type == XML_TEXT_NODE;
    case XML_ATTRIBUTE_NODE: return child->type == XML_TEXT_NODE;
    case XML_DOCUMENT_NODE: {
        const xmlNode* root = xmlDocGetRootElement(parent->doc);
        // One root at a time: a second element is refused unless the present root is the very node
        // being moved or the one about to leave.
        return child->type == XML_ELEMENT_NODE && (!root || root == child || root == leaving);
    }
    default: return false;
    }
}

void RequirePlace(const DomNode& parent, const DomNode& child, const xmlNode* leaving,
                  enOperation operation) {
    if (!MayHold(parent.Node(), child.Node(), leaving))
        Fail(operation, u8"Uzel nelze vložit na toto místo.");
}

/// Runs `link` once the node belongs to the tree of `parent`.
void Transfer(const DomNode& parent, DomNode& child, const std::function<void()>& link) {
    // The child's names may point into its old tree until they are reconciled.
    const std::shared_ptr<DomTree> oldTree = child.SharedTree();
    // The order matters: the old tree gives the node up before it changes trees, and namespaces
    // are reconciled last, when the new ancestors are in reach.
    oldTree->Disown(child.Node());
    child.MoveTo(parent);
    link();
    ReconcileNamespaces(child.Node());
}

void Place(DomNode& parent, DomNode& child, xmlNode* before) {
    DetachNode(child.Tree(), child.Node());
    Transfer(parent, child, [&] { Link(parent.Node(), child.Node(), before); });
}

} // namespace

void RequireChild(const DomNode& parent, const xmlNode* node, enOperation operation) {
    if (node->parent != parent.Node() || node->type == XML_ATTRIBUTE_NODE)
        Fail(operation, u8"Uzel není potomkem tohoto uzlu.");
}

void InsertNode(DomNode& parent, DomNode& child, xmlNode* before, enOperation operation) {
    if (before)
        RequireChild(parent, before, operation);
    RequirePlace(parent, child, nullptr, operation);
    // Inserting a node before itself changes nothing. Carried out, it would detach the node and
    // then link it to itself.
    if (child.Node() != before)
        Place(parent, child, before);
}

void ReplaceNode(DomNode& parent, DomNode& child, xmlNode* oldChild, enOperation operation) {
    RequireChild(parent, oldChild, operation);
    RequirePlace(parent, child, oldChild, operation);
    if (child.Node() == oldChild)
        return;
    // The old child marks the position, so it leaves last: replacing B by X in A, B, C passes
    // through A, X, B, C to A, X, C.
    Place(parent, child, oldChild);
    DetachNode(parent.Tree(), oldChild);
}

void DetachNode(DomTree& tree, xmlNode* node) {
    // A node without a parent is already loose, so callers may detach without asking first.
    if (!node->parent)
        return;
    // IDs are forgotten before the unlinking, while the values they are filed under are still in
    // place.
    ForgetId(node->parent);
    ForEachNode(node, ForgetId);
    tree.OwnLoose(node);
    xmlUnlinkNode(node);
    if (node->type == XML_ATTRIBUTE_NODE && node->ns)
        node->ns = tree.OwnCopy(*node->ns);
    ReconcileNamespaces(node);
}

void SetNodeText(DomTree& tree, xmlNode* node, const std::string& utf8, enOperation operation) {
    if (node->type == XML_DOCUMENT_NODE)
        Fail(operation, u8"Dokument nemůže obsahovat text.");
    if (node->type != XML_ELEMENT_NODE && node->type != XML_ATTRIBUTE_NODE) {
        xmlNodeSetContent(node, XmlChars(utf8));
        return;
    }
    // Children are detached one by one, as `xmlNodeSetContent` would free them under their
    // wrappers. Only a text without a wrapper, seen by its empty `_private`, is freed at once; the
    // rest stay as loose nodes.
    while (xmlNode* child = node->children) {
        DetachNode(tree, child);
        if (child->type == XML_TEXT_NODE && !child->_private) {
            tree.Disown(child);
            xmlFreeNode(child);
        }
    }
    // A text node takes the characters literally, so "a & b" needs no escaping. An empty string
    // leaves no child at all.
    if (!utf8.empty())
        Link(node, xmlNewDocText(tree.Doc(), XmlChars(utf8)), nullptr);
}

xmlNode* FindAttributeNode(const xmlNode* element, std::string_view name) {
    if (element->type != XML_ELEMENT_NODE)
        return nullptr;
    // An attribute in a namespace is found only under its full name: "xlink:href" matches, "href"
    // does not.
    for (xmlAttr* attribute = element->properties; attribute; attribute = attribute->next)
        if (attribute->ns ? QualifiedName(AsNode(attribute)) == name : View(attribute->name) == name)
            return AsNode(attribute);
    return nullptr;
}

void AttachAttribute(DomNode& element, DomNode& attribute) {
    Transfer(element, attribute, [&] {
        auto* added = reinterpret_cast<xmlAttr*>(attribute.Node());
        // `link` ends on the empty pointer after the last attribute, or on `properties` itself
        // when there is none, so both cases share one assignment. The attribute must not be
        // attached elsewhere, since nothing here detaches it.
        xmlAttr** link = &element.Node()->properties;
        for (; *link; link = &(*link)->next)
            added->prev = *link;
        *link = added;
        added->parent = element.Node();
    });
}

} // namespace kavina::CsXml
